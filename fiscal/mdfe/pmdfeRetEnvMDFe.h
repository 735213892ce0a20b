// pmdfeRetEnvMDFe.h - readers of the MDF-e's own answers: the batch reception retEnviMDFe and the situation
// answer retConsSitMDFe (also the synchronous reception's, its root renamed), with the protocol kept as received.
// Readers never raise: a missing group or a reading error is false, with what was read kept. Each reads its text
// through the XML parser first: a text that does not parse, or holds a comment or a CDATA section, is false and
// nothing of it is read; what they keep (the protocol) is cut from the parsed tree written out again.
#pragma once

#include <string>
#include <vector>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnConsStatServ.h"
#include "fiscal/common/pcnLeitor.h"
#include "fiscal/common/pcnSignature.h"
#include "fiscal/mdfe/pmdfeEventoMDFe.h"
#include "fiscal/mdfe/pmdfeProcMDFe.h"

namespace pmdfe
{

struct TInfREC
{
    std::string nRec;
    TDateTime dhRecbto;
    int tMed = 0;
};

class TretEnvMDFe
{
public:
    TLeitor Leitor;
    std::string versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    TInfREC infRec;
    bool LerXml();
};

// Each item owns its event answer, made and freed with it.
struct TRetEventoMDFeCollectionItem
{
    TRetEventoMDFe RetEventoMDFe;
};
using TRetEventoMDFeCollection = TZOVaObjectList<TRetEventoMDFeCollectionItem>;

class TRetConsSitMDFe
{
public:
    TLeitor Leitor;
    std::string versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    std::string chMDFe;
    TProcMDFe protMDFe;
    // Every processed event of the answer, each read from its own group.
    TRetEventoMDFeCollection procEventoMDFe;
    std::string XMLprotMDFe;
    // The answer's own element: the synchronous reception answers the same group as retMDFe.
    std::string Raiz = "retConsSitMDFe";
    bool LerXml();
};

// The batch result answer retConsReciMDFe read into the shared receipt-query answer, from its Leitor's text, on the
// tree of its normal form: the protocols only for 104 (batch processed), a second read appending. False, as that
// reader, when the answer is no document, has no retConsReciMDFe of the MDF-e's namespace or holds a value that
// cannot be read.
bool LerRetConsReciMDFe(TRetConsReciDFe &r);

// The service status answer retConsStatServMDFe read the same way into the shared status answer.
bool LerRetConsStatServMDFe(TRetConsStatServ &r);

struct TRetInfMDFeCollectionItem
{
    std::string chMDFe, nProt;
};
using TRetInfMDFeCollection = TZOVaObjectList<TRetInfMDFeCollectionItem>;

// The answer of the query of manifests not yet closed: each infMDFe's key and protocol.
class TRetConsMDFeNaoEnc
{
public:
    TLeitor Leitor;
    std::string versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    TRetInfMDFeCollection InfMDFe;
    bool LerXml();
};

// An element of a document's normal form as a tree: its namespace URI ("" for none) and local name (a prefix reads
// as none), attributes those of no namespace, the text its own text holds, trimmed.
struct TNoMDFe
{
    std::string ns;
    std::string nome;
    std::vector<std::pair<std::string, std::string>> atributos;
    std::string texto;
    std::vector<TNoMDFe> filhos;
    // The element in its normal form, declaring the namespaces in scope: kept only for the names ArvoreNormal was
    // asked to keep.
    std::string xml;
    // The first child of that name; null when none.
    const TNoMDFe *Filho(std::string_view n) const;
    // The first element of that name below this one, in document order; null when none.
    const TNoMDFe *Descendente(std::string_view n) const;
    // The text of the element at that path of children ("infEvento/CNPJ"); "" when there is none.
    std::string Valor(std::string_view caminho) const;
    std::string Atributo(std::string_view n) const;
    // This element is the MDF-e's own element of that name (its namespace and local name).
    bool DoMDFe(std::string_view n) const;
    // The same by the MDF-e's namespace: the first child, every child, this element or the first below it.
    const TNoMDFe *Elemento(std::string_view n) const;
    std::vector<const TNoMDFe *> Elementos(std::string_view n) const;
    const TNoMDFe *EsteOuAbaixo(std::string_view n) const;
    // The outermost elements of that name below this one, in document order.
    std::vector<const TNoMDFe *> Abaixo(std::string_view n) const;
};
// The top element of a text read in its normal form, each element named in `comXml` keeping its own; raises as
// FormaNormal.
TNoMDFe ArvoreNormal(const std::string &xml, const std::vector<std::string> &comXml = {});

// A child of the XML signature's namespace by its local name (Signature, SignedInfo, ...); null when none or no node.
const TNoMDFe *DaAssinatura(const TNoMDFe *no, std::string_view nome);
// The values of a Signature element: the Reference URI, DigestValue, SignatureValue and X509Certificate.
void LerAssinatura(const TNoMDFe &assinatura, TSignature &s);

// Typed values of an element's children of the MDF-e namespace. An absent element reads as "", 0, the zero date or
// production; one present that is not of its type (a number with a letter, a date that is none, an environment
// outside the table) raises EZOVaLeitorException with its path: the answer holding it is not read.
class TValoresMDFe
{
public:
    TValoresMDFe(const TNoMDFe &no, std::string caminho) : fNo(no), fCaminho(std::move(caminho)) {}
    std::string Texto(std::string_view tag) const;
    int Inteiro(std::string_view tag) const;
    TDateTime DataHora(std::string_view tag) const;
    TpcnTipoAmbiente Ambiente(std::string_view tag = "tpAmb") const;
    // The time-zone offset ("-03:00") a date-time was written with; "" without one.
    std::string Fuso(std::string_view tag) const;

private:
    [[noreturn]] void Recusar(std::string_view tag, const std::string &texto) const;
    const TNoMDFe &fNo;
    std::string fCaminho;
};

// The elements of that (local) name that hold no element of the same name, each in its normal form: the situation
// answer wraps its protocol and each processed event in an element of their own name; these are the inner ones.
// Raises as FormaNormal.
std::vector<std::string> ElementosInternos(const std::string &xml, const std::string &nome);
// The outermost elements of that (local) name, each in its normal form, one after another. Raises as FormaNormal.
std::string ElementosExternos(const std::string &xml, const std::string &nome);
// The answer text of the reader replaced by its normal form; false when it is no XML document.
bool LerRespostaRelida(TLeitor &l);
// A protMDFe element's infProt into a protocol record (dhRecbto with its offset and the infProt's Id); cMsg and
// xMsg from its infFisco when infProt holds none. Raises as TValoresMDFe.
void LerInfProt(const TNoMDFe &protMDFe, TProcMDFe &p);

} // namespace pmdfe
