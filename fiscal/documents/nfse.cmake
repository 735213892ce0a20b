# NFS-e: the data module with the RPS road over the NFS-e component and its DANFSe, and the NFS-e windows with
# the company services.
list(APPEND KIVO_DOCUMENTOS_SOURCES nfse/unDMNFSe.cpp)
list(APPEND KIVO_DOCUMENTOS_LINKS kivo_fiscal_nfse kivo_fiscal_nfse_print)
list(APPEND KIVO_DOCUMENTOS_UI_SOURCES nfse/unServicoEmpresa.cpp nfse/unNFSeGerencial.cpp
     nfse/unNFSeGerencialNovo.cpp nfse/uJanelasNfse.cpp)
