// pnfsNomes.h - link names of the NFS-e classes that share their names with classes of the NF-e engine.
//
// KivoZunt links both engines into one program: two classes TNotasFiscais (or NotaFiscal, TWebServices,
// TEndereco) would give one symbol two definitions, and their inline members would be merged silently. The code
// keeps the names; every unit that sees the NFS-e model (this header comes first in pnfsNFSe.h) links under
// these. No unit sees both models.
#pragma once

#define NotaFiscal NotaFiscalNFSe
#define TNotasFiscais TNotasFiscaisNFSe
#define TWebServices TWebServicesNFSe
#define TEndereco TEnderecoNFSe
