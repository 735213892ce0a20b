# The SPED runs over the installed schema, their files checked by the structural checker of fiscal/sped.
kivo_add_test(fiscal_documents_sped_tests SCHEMA SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SpedFiscalTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpedPisCofinsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpedMesTest.cpp
    LINKS kivo_fiscal_documents kivo_fiscal_sped)
target_compile_definitions(fiscal_documents_sped_tests PRIVATE
    KIVO_OFFICIAL_LISTS_DIR="${PROJECT_SOURCE_DIR}/official/lists")
find_package(Qt6 REQUIRED COMPONENTS Test)
kivo_add_test(fiscal_documents_sped_window_tests SCHEMA GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/SpedJanelasTest.cpp
    LINKS kivo_fiscal_documents_ui kivo_testing Qt6::Test)
