# The schedule's windows (calendar, booking editor, weekly board) and the logic they keep apart from widgets.
list(APPEND KIVO_AGENDA_SOURCES uAgendaSemanal.cpp uAgendaCores.cpp uAgendaCompromisso.cpp uAgendaCheckin.cpp
    uAgendaAcompanhamento.cpp)
list(APPEND KIVO_AGENDA_UI_SOURCES uJanelasAgenda.cpp unAgendaSemanal.cpp uCalendarioAgenda.cpp unAgenda_NovoEditar.cpp
    unAgenda.cpp unAgendaCheckin.cpp unAgendaAcompanhamento.cpp)
list(APPEND KIVO_AGENDA_UI_LINKS kivo_people kivo_products)
