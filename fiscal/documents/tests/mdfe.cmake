kivo_add_test(fiscal_documents_mdfe_tests SCHEMA GUI
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DmMdfeTest.cpp ${PROJECT_SOURCE_DIR}/fiscal/mdfe/tests/MDFeTesteSupport.cpp
    LINKS kivo_fiscal_documents kivo_fiscal_documents_ui kivo_fiscal_documents_mdfe kivo_fiscal_issuing kivo_testing_sefaz)
target_compile_definitions(fiscal_documents_mdfe_tests PRIVATE KIVO_SCHEMAS_DIR="${KIVO_SCHEMAS_DIR}"
    KIVO_RELATORIOS_DIR="${PROJECT_SOURCE_DIR}/printing/relatorios")
kivo_add_test(fiscal_documents_mdfe_ui_tests SCHEMA GUI
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/VeiculoTest.cpp ${CMAKE_CURRENT_LIST_DIR}/MDFeGerencialTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/MdfeEditorTest.cpp
    LINKS kivo_fiscal_documents_ui Qt6::Test)
if(TARGET kivo_monitor_programa)
    kivo_add_test(fiscal_documents_mdfe_monitor_tests SCHEMA GUI
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/MonitorMDFeTest.cpp
        LINKS kivo_monitor_programa kivo_fiscal_documents_mdfe)
endif()
