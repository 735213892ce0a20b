find_package(Qt6 REQUIRED COMPONENTS Test)
kivo_add_test(scheduling_board_tests SCHEMA GUI SOURCES AgendaSemanalTest.cpp LINKS kivo_scheduling)
kivo_add_test(scheduling_board_window_tests SCHEMA GUI SOURCES AgendaSemanalJanelaTest.cpp
    LINKS kivo_scheduling_ui Qt6::Test)
kivo_add_test(scheduling_booking_tests SCHEMA GUI SOURCES AgendaCompromissoTest.cpp LINKS kivo_scheduling)
kivo_add_test(scheduling_calendar_tests SCHEMA GUI SOURCES AgendaCalendarioTest.cpp LINKS kivo_scheduling_ui Qt6::Test)
kivo_add_test(scheduling_checkin_tests SCHEMA GUI SOURCES AgendaCheckinTest.cpp LINKS kivo_scheduling)
kivo_add_test(scheduling_checkin_window_tests SCHEMA GUI SOURCES AgendaCheckinJanelaTest.cpp
    LINKS kivo_app kivo_scheduling_ui Qt6::Test)
kivo_add_test(scheduling_followup_tests SCHEMA GUI SOURCES AgendaAcompanhamentoTest.cpp
    LINKS kivo_app kivo_scheduling_ui)
kivo_add_test(scheduling_import_tests SCHEMA GUI SOURCES AgendaImportacaoTest.cpp LINKS kivo_scheduling_ui)
