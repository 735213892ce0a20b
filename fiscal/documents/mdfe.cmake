# MDF-e: the data module (no widgets; KivoMonitor links it too).
list(APPEND KIVO_DOCUMENTOS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/unDmMDFE.cpp)
list(APPEND KIVO_DOCUMENTOS_LINKS kivo_fiscal_mdfe kivo_fiscal_issuing)

# The DAMDFE print and the module's routines on the monitor's queue.
if(TARGET kivo_monitor AND TARGET kivo_fiscal_damdfe)
    find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
    kivo_library(kivo_fiscal_documents_mdfe QT
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/uImpressaoMDFe.cpp
        LINKS kivo_fiscal_documents kivo_monitor kivo_fiscal_damdfe Qt6::PrintSupport)
    # KivoMonitor's wiring gets the module by injection: the monitor's folder comes before this one and links none
    # of it; the program itself takes this unit, which joins the module when the program starts.
    if(TARGET KivoMonitor)
        target_sources(KivoMonitor PRIVATE ${CMAKE_CURRENT_LIST_DIR}/uMonitorMDFe.cpp)
        target_link_libraries(KivoMonitor PRIVATE kivo_fiscal_documents_mdfe)
    endif()
endif()

# The vehicle and driver registers.
list(APPEND KIVO_DOCUMENTOS_UI_SOURCES ${CMAKE_CURRENT_LIST_DIR}/unVeiculo.cpp)
