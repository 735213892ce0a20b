# MDF-e: the data module (no widgets; KivoMonitor links it too).
list(APPEND KIVO_DOCUMENTOS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/unDmMDFE.cpp ${CMAKE_CURRENT_LIST_DIR}/unDmMdfeGerencial.cpp)
list(APPEND KIVO_DOCUMENTOS_LINKS kivo_fiscal_mdfe kivo_fiscal_issuing)

# An empty parameter 11 means Schemas/ beside the program: the MDF-e package goes there beside the NF-e one (its
# signature schema is the NF-e package's, the same text), for both programs that load manifests.
function(kivo_mdfe_schemas_ao_lado target)
    if(NOT TARGET ${target})
        return()
    endif()
    file(GLOB xsd CONFIGURE_DEPENDS "${KIVO_SCHEMAS_DIR}/mdfe/PL_MDFe_300b_NT012025_1.03/*.xsd")
    list(FILTER xsd EXCLUDE REGEX "xmldsig-core-schema")
    set(stamp ${CMAKE_BINARY_DIR}/${target}_schemas_mdfe.stamp)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/Schemas
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${xsd} $<TARGET_FILE_DIR:${target}>/Schemas
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${xsd}
        COMMENT "Schemas do MDF-e ao lado de ${target}"
        VERBATIM)
    add_custom_target(${target}_schemas_mdfe ALL DEPENDS ${stamp})
    add_dependencies(${target} ${target}_schemas_mdfe)
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL kivo_mdfe_schemas_ao_lado KivoZunt)
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL kivo_mdfe_schemas_ao_lado KivoMonitor)

# The DAMDFE print and the module's routines on the monitor's queue.
if(TARGET kivo_monitor AND TARGET kivo_fiscal_damdfe)
    find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
    kivo_library(kivo_fiscal_documents_mdfe QT
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/uImpressaoMDFe.cpp
        LINKS kivo_fiscal_documents kivo_monitor kivo_fiscal_damdfe Qt6::PrintSupport)
endif()

# The vehicle and driver registers and the MDF-e console.
list(APPEND KIVO_DOCUMENTOS_UI_SOURCES ${CMAKE_CURRENT_LIST_DIR}/unVeiculo.cpp ${CMAKE_CURRENT_LIST_DIR}/unMDFeGerencial.cpp
    ${CMAKE_CURRENT_LIST_DIR}/unMdfeGerencialAltera.cpp)
