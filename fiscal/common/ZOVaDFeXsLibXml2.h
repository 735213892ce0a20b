// ZOVaDFeXsLibXml2.h
//   XML signature (enveloped XML-DSig, C14N 1.0) and XML Schema validation on libxml2.
//
// Every text is parsed without DTD loading, entity substitution or network access, and a document carrying
// a DOCTYPE is refused: answers and suppliers' files come from outside. The signed output is the text as it came
// with the signature put in before the top element's end tag (the serialised tree where that cannot be done, as
// when an old signature is replaced), so the bytes a verifier canonicalises are the bytes sent and stored.
// Verification digests the element that the Reference URI names (by its identifier attribute), never the
// first element of some name.
// Compiled schemas are kept for the life of the program, one per schema file (by its full path), shared by all
// threads, each thread validating with a context of its own; one is compiled again when the file or one it
// includes, imports or redefines changes its modification time or size. Canonical forms are libxml2's own
// (xmlC14NExecute).
// The tree of the last signed document is kept until the next signature, so validating exactly the text that was
// just signed (with or without the UTF-8 declaration in front) does not parse it again.
#pragma once

#include <memory>
#include <mutex>

#include <optional>

#include "fiscal/common/ZOVaDFeSSL.h"

struct _xmlDoc;
struct _xmlParserCtxt;
struct _xmlSchema;
struct _xmlSchemaValidCtxt;

// Makes a parser context stop at a DOCTYPE as soon as its name is read, before any of its declarations, whatever
// the text's encoding: the parse then fails, and ParouNoDoctype tells why.
void PararNoDoctype(_xmlParserCtxt *ctxt);
bool ParouNoDoctype(const _xmlParserCtxt *ctxt);

class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass
{
public:
    explicit TDFeSSLXmlSignLibXml2(TDFeSSL *ADFeSSL);
    const char *ClassName() const override { return "TDFeSSLXmlSignLibXml2"; }

    std::string Assinar(const std::string &ConteudoXML, const std::string &docElement, const std::string &infElement,
                        const std::string &SignatureNode, const std::string &SelectionNamespaces,
                        const std::string &IdSignature, const std::string &IdAttr) override;
    bool Validar(const std::string &ConteudoXML, const std::string &ArqSchema, std::string &MsgErro) override;
    bool VerificarAssinatura(const std::string &ConteudoXML, std::string &MsgErro, const std::string &infElement,
                             const std::string &SignatureNode, const std::string &SelectionNamespaces,
                             const std::string &IdSignature, const std::string &IdAttr) override;

protected:
    virtual void VerificarValoresPadrao(std::string &SignatureNode, std::string &SelectionNamespaces);

private:
    void InitLibXML2();
    // The validation context of a compiled schema for the calling thread, kept while the thread lives.
    static _xmlSchemaValidCtxt *ContextoDaThread(const std::shared_ptr<_xmlSchema> &Schema);
    bool FLibXml2Inicializada = false;

    struct TLiberarDoc
    {
        void operator()(_xmlDoc *d) const;
    };
    using TDocAssinado = std::unique_ptr<_xmlDoc, TLiberarDoc>;
    // The tree that was serialised into the text, or null when the text is not that last signed body.
    TDocAssinado TomarUltimoAssinado(const std::string &ConteudoXML);

    std::mutex FMutexUltimo;
    std::string FUltimoCorpo; // serialised body of the last signature, without a declaration
    TDocAssinado FUltimoDoc;
};
