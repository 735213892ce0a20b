find_package(Qt6 REQUIRED COMPONENTS Test)
kivo_add_test(fiscal_documents_nfse_tests
    SOURCES nfse/DmNfseTest.cpp
    LINKS kivo_fiscal_documents kivo_testing
    SCHEMA GUI)
target_compile_definitions(fiscal_documents_nfse_tests PRIVATE
    KIVO_NFSE_DATA_DIR="${PROJECT_SOURCE_DIR}/fiscal/nfse/data"
    KIVO_NFSE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/fiscal/nfse/tests/data")
kivo_add_test(fiscal_documents_nfse_ui_tests
    SOURCES nfse/ServicosEmpresaTest.cpp nfse/NFSeGerencialTest.cpp
    LINKS kivo_fiscal_documents_ui kivo_testing Qt6::Test
    SCHEMA GUI)
target_compile_definitions(fiscal_documents_nfse_ui_tests PRIVATE
    KIVO_NFSE_DATA_DIR="${PROJECT_SOURCE_DIR}/fiscal/nfse/data"
    KIVO_NFSE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/fiscal/nfse/tests/data")
