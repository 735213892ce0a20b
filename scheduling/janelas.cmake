# The schedule's windows (calendar, booking editor, weekly board) and the logic they keep apart from widgets.
list(APPEND KIVO_AGENDA_SOURCES uAgendaSemanal.cpp uAgendaCores.cpp uAgendaCompromisso.cpp uAgendaCheckin.cpp
    uAgendaAcompanhamento.cpp uAgendaImportacao.cpp)
find_package(Qt6 REQUIRED COMPONENTS Sql)
list(APPEND KIVO_AGENDA_LINKS Qt6::Sql kivo_people)
list(APPEND KIVO_AGENDA_UI_SOURCES uJanelasAgenda.cpp unAgendaSemanal.cpp uCalendarioAgenda.cpp unAgenda_NovoEditar.cpp
    unAgenda.cpp unAgendaCheckin.cpp unAgendaAcompanhamento.cpp uAgendaRelatorios.cpp
    unAgendaTrocarHorario.cpp)
list(APPEND KIVO_AGENDA_UI_LINKS kivo_people kivo_products)
file(GLOB KIVO_AGENDA_UI_REPORTS CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/relatorios/*.fr3)
