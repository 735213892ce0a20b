# The schedule's rules: pure functions without a database (the rules on the installed schema, through
# the program's wiring, are tested in app/tests).
kivo_add_test(scheduling_rules_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/AgendaRegrasTest.cpp LINKS kivo_scheduling)
find_package(Qt6 REQUIRED COMPONENTS Test)
kivo_add_test(scheduling_window_tests SCHEMA GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/AgendaJanelasTest.cpp
    LINKS kivo_scheduling_ui Qt6::Test)
