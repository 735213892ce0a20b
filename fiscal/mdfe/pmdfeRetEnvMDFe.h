// pmdfeRetEnvMDFe.h - readers of the MDF-e's own answers: the batch reception retEnviMDFe and the situation
// answer retConsSitMDFe (also the synchronous reception's, its root renamed), with the protocol kept as received.
// Readers never raise: a missing group or a reading error is false, with what was read kept. Each reads its text
// through the XML parser first: a text that does not parse, or holds a comment or a CDATA section, is false and
// nothing of it is read; what they keep (the protocol) is cut from the parsed tree written out again.
#pragma once

#include <string>
#include <vector>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnLeitor.h"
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

// An element of a document's normal form as a tree: names are local (a prefix reads as none), attributes those of no
// namespace, the text its own text holds, trimmed.
struct TNoMDFe
{
    std::string nome;
    std::vector<std::pair<std::string, std::string>> atributos;
    std::string texto;
    std::vector<TNoMDFe> filhos;
    // The first child of that name; null when none.
    const TNoMDFe *Filho(std::string_view n) const;
    // The first element of that name below this one, in document order; null when none.
    const TNoMDFe *Descendente(std::string_view n) const;
    // The text of the element at that path of children ("infEvento/CNPJ"); "" when there is none.
    std::string Valor(std::string_view caminho) const;
    std::string Atributo(std::string_view n) const;
};
// The top element of a text read in its normal form; raises as FormaNormal.
TNoMDFe ArvoreNormal(const std::string &xml);

// The elements of that (local) name that hold no element of the same name, each in its normal form: the situation
// answer wraps its protocol and each processed event in an element of their own name; these are the inner ones.
// Raises as FormaNormal.
std::vector<std::string> ElementosInternos(const std::string &xml, const std::string &nome);
// The outermost elements of that (local) name, each in its normal form, one after another. Raises as FormaNormal.
std::string ElementosExternos(const std::string &xml, const std::string &nome);
// The answer text of the reader replaced by its normal form; false when it is no XML document.
bool LerRespostaRelida(TLeitor &l);
// A protMDFe element's infProt into a protocol record (dhRecbto with its offset and the infProt's Id).
void LerInfProt(TLeitor &l, TProcMDFe &p);

} // namespace pmdfe
