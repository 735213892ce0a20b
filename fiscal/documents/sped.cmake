# The monthly SPED runs (EFD ICMS/IPI and EFD-Contribuições) and their two windows.
list(APPEND KIVO_DOCUMENTOS_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/uSpedComum.cpp
    ${CMAKE_CURRENT_LIST_DIR}/uSpedCursor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/uGeracaoSpedFiscal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/uGeracaoSpedPisCofins.cpp)
list(APPEND KIVO_DOCUMENTOS_LINKS kivo_fiscal_sped)
list(APPEND KIVO_DOCUMENTOS_UI_SOURCES ${CMAKE_CURRENT_LIST_DIR}/unSpedJanelas.cpp)
