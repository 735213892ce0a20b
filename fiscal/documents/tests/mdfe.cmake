kivo_add_test(fiscal_documents_mdfe_tests SCHEMA GUI
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DmMdfeTest.cpp
    LINKS kivo_fiscal_documents kivo_fiscal_issuing kivo_testing_sefaz)
kivo_copy_schemas(fiscal_documents_mdfe_tests)
