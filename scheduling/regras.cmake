# The schedule's rules and pure functions (no widgets), and the package side's windows.
list(APPEND KIVO_AGENDA_SOURCES ${CMAKE_CURRENT_LIST_DIR}/uAgendaRegras.cpp ${CMAKE_CURRENT_LIST_DIR}/uAgendaRegras.h)
