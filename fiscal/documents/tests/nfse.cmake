kivo_add_test(fiscal_documents_nfse_tests
    SOURCES nfse/DmNfseTest.cpp
    LINKS kivo_fiscal_documents kivo_testing
    SCHEMA GUI)
target_compile_definitions(fiscal_documents_nfse_tests PRIVATE
    KIVO_NFSE_DATA_DIR="${PROJECT_SOURCE_DIR}/fiscal/nfse/data"
    KIVO_NFSE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/fiscal/nfse/tests/data")
