# NFS-e: the data module with the RPS road over the NFS-e component and its DANFSe, and the NFS-e windows with
# the company services.
list(APPEND KIVO_DOCUMENTOS_SOURCES nfse/unDMNFSe.cpp)
list(APPEND KIVO_DOCUMENTOS_LINKS kivo_fiscal_nfse kivo_fiscal_nfse_print)
list(APPEND KIVO_DOCUMENTOS_UI_SOURCES nfse/unServicoEmpresa.cpp nfse/unNFSeGerencial.cpp
     nfse/unNFSeGerencialNovo.cpp nfse/unNFSeGerencialAltera.cpp nfse/uJanelasNfse.cpp)

# What the RPS road reads beside the main program: the ABRASF schemas in Schemas/nfse/ABRASF (the folder an empty
# parameter 22 means) and the national providers' files. Cidades.ini names the workstation's own cities.
function(kivo_nfse_ao_lado target)
    if(NOT TARGET ${target})
        return()
    endif()
    file(GLOB xsd CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/official/schemas/nfse/ABRASF/*.xsd")
    file(GLOB ini CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/fiscal/nfse/data/*.ini")
    set(stamp ${CMAKE_BINARY_DIR}/${target}_nfse.stamp)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/Schemas/nfse/ABRASF
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${xsd} $<TARGET_FILE_DIR:${target}>/Schemas/nfse/ABRASF
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ini} $<TARGET_FILE_DIR:${target}>
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${xsd} ${ini}
        COMMENT "Esquemas e provedores da NFS-e ao lado de ${target}"
        VERBATIM)
    add_custom_target(${target}_nfse ALL DEPENDS ${stamp})
    add_dependencies(${target} ${target}_nfse)
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL kivo_nfse_ao_lado KivoZunt)
