# MDF-e: the data module (no widgets; KivoMonitor links it too).
list(APPEND KIVO_DOCUMENTOS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/unDmMDFE.cpp)
list(APPEND KIVO_DOCUMENTOS_LINKS kivo_fiscal_mdfe kivo_fiscal_issuing)
