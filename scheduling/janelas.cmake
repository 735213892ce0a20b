# The schedule's windows (calendar, booking editor, weekly board) and the logic they keep apart from widgets.
list(APPEND KIVO_AGENDA_SOURCES uAgendaSemanal.cpp uAgendaCores.cpp)
