# The schedule's rules and pure functions (no widgets), and the slot and package side's windows.
list(APPEND KIVO_AGENDA_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/uAgendaRegras.cpp ${CMAKE_CURRENT_LIST_DIR}/uAgendaRegras.h
    ${CMAKE_CURRENT_LIST_DIR}/uAgendaServicos.cpp ${CMAKE_CURRENT_LIST_DIR}/uAgendaServicos.h
    ${CMAKE_CURRENT_LIST_DIR}/uVinculoPacote.cpp ${CMAKE_CURRENT_LIST_DIR}/uVinculoPacote.h
    ${CMAKE_CURRENT_LIST_DIR}/uAgendaReservas.cpp ${CMAKE_CURRENT_LIST_DIR}/uAgendaReservas.h)
list(APPEND KIVO_AGENDA_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/uAgendaPacotesJanelas.cpp ${CMAKE_CURRENT_LIST_DIR}/uAgendaPacotesJanelas.h
    ${CMAKE_CURRENT_LIST_DIR}/unAgendaServicos.cpp ${CMAKE_CURRENT_LIST_DIR}/unAgendaServicos.h
    ${CMAKE_CURRENT_LIST_DIR}/unAgendaCriacaoHorarios.cpp ${CMAKE_CURRENT_LIST_DIR}/unAgendaCriacaoHorarios.h
    ${CMAKE_CURRENT_LIST_DIR}/unVinculaProdutoAgenda.cpp ${CMAKE_CURRENT_LIST_DIR}/unVinculaProdutoAgenda.h
    ${CMAKE_CURRENT_LIST_DIR}/unAgendaDocumentosSemLancamento.cpp
    ${CMAKE_CURRENT_LIST_DIR}/unAgendaDocumentosSemLancamento.h
    ${CMAKE_CURRENT_LIST_DIR}/unLancamentoAvulsoHorario.cpp ${CMAKE_CURRENT_LIST_DIR}/unLancamentoAvulsoHorario.h
    ${CMAKE_CURRENT_LIST_DIR}/unAgendaControleDeReservas.cpp ${CMAKE_CURRENT_LIST_DIR}/unAgendaControleDeReservas.h)
list(APPEND KIVO_AGENDA_UI_LINKS kivo_people)
