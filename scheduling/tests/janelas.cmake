find_package(Qt6 REQUIRED COMPONENTS Test)
kivo_add_test(scheduling_board_tests SCHEMA GUI SOURCES AgendaSemanalTest.cpp LINKS kivo_scheduling)
