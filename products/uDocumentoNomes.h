// uDocumentoNomes: the names of the commercial document's types for a header that only mentions them
// (uDocumento.h defines them), and the namespace they live in.
//
// A build with columns of a test's own (KIVO_DOC_COLUNAS_EXTRA, see uDocumentoColunas.inc) puts them in a namespace
// of its own: an object compiled without those columns that calls into such a build does not link, rather than
// handing over rows of another layout.
#pragma once

#ifdef KIVO_DOC_COLUNAS_EXTRA
#define KIVO_DOC_NAMESPACE_INICIO                                                                                      \
    inline namespace colunas_extras                                                                                    \
    {
#define KIVO_DOC_NAMESPACE_FIM }
#else
#define KIVO_DOC_NAMESPACE_INICIO
#define KIVO_DOC_NAMESPACE_FIM
#endif

KIVO_DOC_NAMESPACE_INICIO
struct TDocumento;
struct TRegMovimento;
KIVO_DOC_NAMESPACE_FIM
