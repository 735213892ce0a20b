# The schedule's rules: pure functions without a database, and the rules on the installed schema.
kivo_add_test(scheduling_rules_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/AgendaRegrasTest.cpp LINKS kivo_scheduling)
kivo_add_test(scheduling_database_tests SCHEMA GUI TIMEOUT 300
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/AgendaBancoTest.cpp LINKS kivo_app kivo_scheduling)
find_package(Qt6 REQUIRED COMPONENTS Test)
kivo_add_test(scheduling_window_tests SCHEMA GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/AgendaJanelasTest.cpp
    LINKS kivo_scheduling_ui Qt6::Test)
