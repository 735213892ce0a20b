// uDisponibilidade: the WSDL checks of the monitor's availability page.
#include "monitor/uDisponibilidade.h"

#include "core/uParametro.h"
#include "fiscal/common/pcnLeitor.h"
#include "fiscal/nfe/ZOVaNFe.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>

namespace
{
// One row ties a service number to its caption, its name in each layout version and the layout
// code that the engine's address lookup takes.
struct TServico
{
    int numero;
    const char *legenda;
    const char *nome400;
    const char *nome310;
    TLayOut layout;
};

constexpr TServico kServicos[] = {
    {sdStatus, "Status Serviço", "NfeStatusServico4", "NfeStatusServico2", LayNfeStatusServico},
    {sdCadastro, "Cons. Cadastro", "CadConsultaCadastro4", "CadConsultaCadastro2", LayNfeCadastro},
    {sdEvento, "Recep. Eventos", "RecepcaoEvento4", "RecepcaoEvento", LayNFeEvento},
    {sdProtocolo, "Cons. Protocolo", "NfeConsulta4", "NfeConsulta2", LayNfeConsulta},
    {sdInutilizacao, "Inutilização", "NfeInutilizacao4", "NfeInutilizacao2", LayNfeInutilizacao},
};

// Returns null for a number outside the table; callers test for it before using the row.
const TServico *servico(int numero)
{
    for (const TServico &s : kServicos)
        if (s.numero == numero)
            return &s;
    return nullptr;
}

// The element each check looks for: its name and, for layout 4.00, the attribute beside it.
struct TElemento
{
    const char *nome;
    // A null attribute name means no condition, so the 3.10 entries, which give only the element
    // name, leave both pairs unset.
    const char *atributo = nullptr;
    const char *valor = nullptr;
    const char *atributo2 = nullptr;
    const char *valor2 = nullptr;
};

// In 3.10 each service has its own result element, while in 4.00 all but the registry query share
// one. The default branch stands for inutilisation, because WsdlDeclaraElemento has already turned
// away unknown numbers.
TElemento esperado(int numero, bool v310)
{
    if (v310)
    {
        switch (numero)
        {
        case sdStatus: return {"nfeStatusServicoNF2Result"};
        case sdCadastro: return {"consultaCadastro2Result"};
        case sdEvento: return {"nfeRecepcaoEventoResult"};
        case sdProtocolo: return {"nfeConsultaNF2Result"};
        default: return {"nfeInutilizacaoNF2Result"};
        }
    }
    if (numero == sdCadastro)
        return {"nfeDadosMsg", "maxOccurs", "1", "minOccurs", "0"};
    return {"nfeResultMsg", "nillable", "true"};
}

constexpr const char *kXmlSchema = "http://www.w3.org/2001/XMLSchema";

// Compares the namespace address and not the prefix, so xs:element and xsd:element both match. The
// node type is tested first, as text and comment nodes carry no namespace.
bool ehDoEsquema(const xmlNode *n, const char *nome)
{
    return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char *>(n->name), nome) == 0 && n->ns &&
           n->ns->href && std::strcmp(reinterpret_cast<const char *>(n->ns->href), kXmlSchema) == 0;
}

bool atributoIgual(const xmlNode *n, const char *nome, const char *valor)
{
    if (!nome)
        return true;
    // xmlGetProp hands back an allocated copy that must be released with xmlFree. It is null when
    // the attribute is absent, which counts as a mismatch even where the schema default would
    // equal the expected value.
    std::unique_ptr<xmlChar, decltype(xmlFree)> v(xmlGetProp(n, reinterpret_cast<const xmlChar *>(nome)), xmlFree);
    return v && std::strcmp(reinterpret_cast<const char *>(v.get()), valor) == 0;
}

// Skips the whitespace text and comments that an indented WSDL has before its first real child.
const xmlNode *primeiroFilho(const xmlNode *n)
{
    for (const xmlNode *f = n->children; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE)
            return f;
    return nullptr;
}

// Walks the siblings in the loop and the children by recursion, so the call depth follows the
// nesting and not the length of the document. An element with the right name but without a mixed
// complexType as first child does not end the search; a later one may still match.
bool procura(const xmlNode *n, const TElemento &e)
{
    for (; n; n = n->next)
    {
        if (ehDoEsquema(n, "element") && atributoIgual(n, "name", e.nome) && atributoIgual(n, e.atributo, e.valor) &&
            atributoIgual(n, e.atributo2, e.valor2))
        {
            const xmlNode *tipo = primeiroFilho(n);
            if (tipo && ehDoEsquema(tipo, "complexType") && atributoIgual(tipo, "mixed", "true"))
                return true;
        }
        if (procura(n->children, e))
            return true;
    }
    return false;
}

// Builds the settings key: NF-e, homologation, 3.10 and sdEvento give "NFe_H_3.10_RecepcaoEvento".
// Changing any part orphans addresses already configured under the old key.
QString chaveEndereco(int numero, bool nfce, bool producao, bool v310)
{
    const TServico *s = servico(numero);
    return QStringLiteral("%1_%2_%3_%4")
        .arg(nfce ? QStringLiteral("NFCe") : QStringLiteral("NFe"),
             producao ? QStringLiteral("P") : QStringLiteral("H"),
             v310 ? QStringLiteral("3.10") : QStringLiteral("4.00"),
             QString::fromLatin1(s ? (v310 ? s->nome310 : s->nome400) : ""));
}

const QString kSecao = QStringLiteral("Disponibilidade");
} // namespace

QString LegendaServico(int numero)
{
    const TServico *s = servico(numero);
    // The captions hold accented letters and need UTF-8; the service names are plain ASCII.
    return s ? QString::fromUtf8(s->legenda) : QString();
}

QString NomeServicoWsdl(int numero, bool v310)
{
    const TServico *s = servico(numero);
    return s ? QString::fromLatin1(v310 ? s->nome310 : s->nome400) : QString();
}

bool WsdlDeclaraElemento(const QByteArray &wsdl, int numero, bool v310)
{
    // These refusals come before the parser runs, so a document flagged by TemDoctype never
    // reaches libxml2.
    if (!servico(numero) || wsdl.isEmpty() || TemDoctype(std::string_view(wsdl.constData(), size_t(wsdl.size()))))
        return false;
    // XML_PARSE_NONET keeps the parser from fetching anything over the network. Malformed input
    // gives a null document, reported as not declared.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(wsdl.constData(), int(wsdl.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
    if (!doc)
        return false;
    return procura(xmlDocGetRootElement(doc.get()), esperado(numero, v310));
}

// NF-e starts status, then registry query; NFC-e jumps from status straight to events. Later steps
// add 1, so the service constants must stay consecutive in the order of the checks. The last
// service and unknown numbers end the sequence.
int ProximoServico(int numero, bool nfce)
{
    switch (numero)
    {
    case sdStatus: return nfce ? sdEvento : sdCadastro;
    case sdCadastro:
    case sdEvento:
    case sdProtocolo: return numero + 1;
    default: return sdNenhum;
    }
}

QString EnderecoWsdl(int numero, bool nfce, bool producao, bool v310, const QString &uf)
{
    const TServico *s = servico(numero);
    if (!s)
        return QString();
    const QString configurado = TParametro().lerChave(kSecao, chaveEndereco(numero, nfce, producao, v310)).trimmed();
    // A configured address wins and is returned as written, without "?wsdl" being added. A blank
    // setting counts as none, and without a state there is nothing to look up.
    if (!configurado.isEmpty() || uf.isEmpty())
        return configurado;
    try
    {
        // A local engine takes the state, environment, model and version, so the lookup leaves the
        // configuration of the engine that issues documents untouched.
        TZOVaNFe nfe;
        nfe.Configuracoes().WebServices().setUF(uf.toStdString());
        nfe.Configuracoes().WebServices().Ambiente = producao ? taProducao : taHomologacao;
        nfe.Configuracoes().Geral().setModeloDF(nfce ? moNFCe : moNFe);
        nfe.Configuracoes().Geral().setVersaoDF(v310 ? ve310 : ve400);
        double versao = v310 ? 3.10 : 4.00;
        std::string url, nome, acao;
        nfe.LerServicoDeParams(s->layout, versao, url, nome, acao);
        return url.empty() ? QString() : QString::fromStdString(url) + QStringLiteral("?wsdl");
    }
    catch (const std::exception &)
    {
        return QString(); // a state or service the table does not serve
    }
}

// Each environment has its own key, and the matching public portal page goes along as the value to
// fall back on.
QString EnderecoDisponibilidadeNFe(bool producao)
{
    return TParametro().lerChave(kSecao, producao ? QStringLiteral("PortalNFe_P") : QStringLiteral("PortalNFe_H"),
                                 producao
                                     ? QStringLiteral("https://www.nfe.fazenda.gov.br/portal/disponibilidade.aspx")
                                     : QStringLiteral("https://hom.nfe.fazenda.gov.br/portal/disponibilidade.aspx"));
}

// Unlike the NF-e page, no address is built in here: it has to come from the settings.
QString EnderecoMonitoramentoNFCe()
{
    return TParametro().lerChave(kSecao, QStringLiteral("MonitorNFCe"));
}
