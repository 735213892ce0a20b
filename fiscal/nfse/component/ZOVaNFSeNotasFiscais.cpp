// ZOVaNFSeNotasFiscais.cpp - the NFS-e document list.
#include "fiscal/nfse/component/ZOVaNFSeNotasFiscais.h"

#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeSSL.h"
#include "fiscal/nfse/component/ZOVaNFSe.h"
#include "fiscal/nfse/readers/pnfsNFSeR.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace
{
const std::string kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The signed element of an RPS: the information element of the layout.
std::string InfElementoRps(TVersaoNFSe v)
{
    return v == ve200 ? "InfDeclaracaoPrestacaoServico" : "InfRps";
}
} // namespace

namespace
{
// Left-padded with zeros to the width; a longer text keeps its first characters.
std::string Zeros(const std::string &t, size_t largura)
{
    return t.size() >= largura ? t.substr(0, largura) : std::string(largura - t.size(), '0') + t;
}

std::string Digitos(const std::string &t)
{
    std::string r;
    for (char c : t)
        if (c >= '0' && c <= '9')
            r += c;
    return r;
}

std::string Valor15(const Currency &v)
{
    return Zeros(Digitos(v.round(2).toText(2)), 15);
}

std::string IndicadorRetencao(TnfseSituacaoTributaria s)
{
    return s == stRetencao ? "S" : s == stNormal ? "N" : "";
}
} // namespace

std::string TextoAssinaturaAdicional(const TNFSe &N)
{
    std::string serie = N.IdentificacaoRps.Serie.substr(0, 5);
    serie.resize(5, ' ');
    std::string t = Zeros(Trim(N.Prestador.InscricaoMunicipal), 8) + serie +
                    Zeros(Trim(N.IdentificacaoRps.Numero), 12) + FormatDateTime("yyyymmdd", N.DataEmissao) +
                    TTributacaoRPSToStr(N.TipoTributacaoRPS) + (N.Status == srCancelado ? "C" : "N") +
                    IndicadorRetencao(N.Servico.Valores.IssRetido) + Valor15(N.Servico.Valores.ValorServicos) +
                    Valor15(N.Servico.Valores.ValorDeducoes) + Zeros(Digitos(N.Servico.ItemListaServico), 5);
    const std::string tomador = Digitos(N.Tomador.IdentificacaoTomador.CpfCnpj);
    t += (tomador.size() == 11 ? "1" : tomador.size() == 14 ? "2" : "3") + Zeros(tomador, 14);
    const std::string inter = Digitos(N.IntermediarioServico.CpfCnpj);
    if (inter.size() == 11 || inter.size() == 14)
        t += (inter.size() == 11 ? "1" : "2") + Zeros(inter, 14) + IndicadorRetencao(N.IntermediarioServico.IssRetido);
    return t;
}

std::string TextoAssinaturaCancelamento(const std::string &IM, const std::string &NumeroNFSe)
{
    return Zeros(Trim(IM), 8) + Zeros(Trim(NumeroNFSe), 12);
}

void NotaFiscal::AssinaturaAdicional()
{
    FNFSe->Assinatura =
        FOwner.ZOVaNFSe().SSL().CalcHash(UTF8ToCP1252(TextoAssinaturaAdicional(*FNFSe)), dgstSHA1, outBase64, true);
}

NotaFiscal::NotaFiscal(TNotasFiscais &AOwner) : FOwner(AOwner), FNFSe(std::make_unique<TNFSe>()) {}

std::string NotaFiscal::GerarXML()
{
    TZOVaNFSe &c = FOwner.ZOVaNFSe();
    const auto &g = c.Configuracoes().Geral();
    TNFSeW w(*FNFSe);
    w.setLayOutXML(ProvedorToLayoutXML(g.Provedor()));
    TNFSeWClass &e = w.NFSeWClass();
    e.Provedor = g.Provedor();
    e.Prefixo3 = g.ConfigGeral().Prefixo3;
    e.Prefixo4 = g.ConfigGeral().Prefixo4;
    e.Identificador = g.ConfigGeral().Identificador;
    // The namespace the batch will carry, so that the RPS's signature holds in it.
    e.URL = NameSpaceDoRps(g.Provedor(), c.Configuracoes().WebServices().Ambiente == taHomologacao, g.CodigoMunicipio(),
                           g.ConfigXML().NameSpace);
    bool ok = false;
    e.VersaoNFSe = StrToVersaoNFSe(ok, g.ConfigXML().VersaoXML);
    e.DefTipos = g.ConfigSchemas().DefTipos;
    e.ServicoEnviar = g.ConfigSchemas().ServicoEnviar;
    e.VersaoDados = g.ConfigXML().VersaoDados;
    e.QuebradeLinha = g.ConfigGeral().QuebradeLinha.empty() ? ";" : g.ConfigGeral().QuebradeLinha;
    e.Ambiente = c.Configuracoes().WebServices().Ambiente;
    e.Gerador.Opcoes.FormatoAlerta = g.FormatoAlerta();
    e.Gerador.Opcoes.RetirarAcentos = g.RetirarAcentos;
    e.Gerador.Opcoes.RetirarEspacos = g.RetirarEspacos;
    e.Gerador.Opcoes.IdentarXML = g.IdentarXML;
    w.GerarXml();
    XMLOriginal = e.Gerador.ArquivoFormatoXML;
    XMLAssinado.clear();
    Alertas = e.Gerador.ListaDeAlertas.Text();
    return XMLOriginal;
}

void NotaFiscal::Assinar(bool Assina)
{
    GerarXML();
    TZOVaNFSe &c = FOwner.ZOVaNFSe();
    if (Assina)
    {
        const auto &g = c.Configuracoes().Geral();
        // The issuer of the document must be the holder of the certificate, whatever its kind.
        c.SSL().ValidarCNPJCertificado(FNFSe->Prestador.Cnpj);
        bool ok = false;
        const TVersaoNFSe v = StrToVersaoNFSe(ok, g.ConfigXML().VersaoXML);
        const std::string p4 = g.ConfigGeral().Prefixo4;
        XMLAssinado = c.SSL().Assinar(XMLOriginal, p4 + "Rps", p4 + InfElementoRps(v), "", "", "",
                                      g.ConfigAssinar().URI ? g.ConfigGeral().Identificador : "");
    }
    else
        XMLAssinado = XMLOriginal;
    auto &a = c.Configuracoes().Arquivos();
    if (!a.Salvar || a.SalvarApenasNFSeProcessadas)
        return;
    if (NomeArqRps.empty())
    {
        const std::string pasta = a.GetPathRPS(FNFSe->DataEmissao, FNFSe->Prestador.Cnpj);
        const std::string nome = c.GetNumID(FNFSe.get()) + "-rps.xml";
        NomeArqRps = pasta.empty() ? nome : pasta + "/" + nome;
    }
    const size_t barra = NomeArqRps.find_last_of('/');
    const std::string pasta = barra == std::string::npos ? std::string() : NomeArqRps.substr(0, barra);
    c.Gravar(NomeArqRps.substr(barra == std::string::npos ? 0 : barra + 1), MascararSenhasRps(XMLAssinado), pasta,
             true);
}

bool NotaFiscal::GravarXML(const std::string &NomeArquivo, const std::string &PathArquivo)
{
    if (XMLOriginal.empty())
        GerarXML();
    TZOVaNFSe &c = FOwner.ZOVaNFSe();
    std::string nome = NomeArquivo;
    std::string pasta = PathArquivo;
    if (nome.empty())
        nome = c.GetNumID(FNFSe.get()) + "-rps.xml";
    if (pasta.empty())
        pasta = c.Configuracoes().Arquivos().GetPathRPS(FNFSe->DataEmissao, FNFSe->Prestador.Cnpj);
    NomeArq = pasta.empty() ? nome : pasta + "/" + nome;
    return c.Gravar(nome, MascararSenhasRps(XMLAssinado.empty() ? XMLOriginal : XMLAssinado), pasta, true);
}

bool NotaFiscal::GravarStream(std::ostream &AStream)
{
    if (XMLOriginal.empty())
        GerarXML();
    AStream << MascararSenhasRps(XMLOriginal);
    return true;
}

void NotaFiscal::EnviarEmail(const std::string &sPara, const std::string &sAssunto,
                             const std::vector<std::string> *sMensagem, bool EnviaPDF,
                             const std::vector<std::string> *sCC, const std::vector<std::string> *Anexos,
                             const std::vector<std::string> *sReplyTo, bool ManterPDFSalvo)
{
    TZOVaNFSe &c = FOwner.ZOVaNFSe();
    if (!c.MAIL())
        throw EZOVaNFSeException("Componente ZOVaMail não associado");
    std::vector<std::string> anexos = Anexos ? *Anexos : std::vector<std::string>();
    std::stringstream xml;
    GravarStream(xml);
    std::string pdf;
    // A PDF asked for and not made is refused rather than left out of the mail.
    if (EnviaPDF)
    {
        if (!c.DANFSE() || !c.ImprimirPelaDANFSe)
            throw EZOVaNFSeException("Componente DANFSE não associado.");
        pdf = c.ImprimirPelaDANFSe(*c.DANFSE(), this, true);
        if (!pdf.empty())
            anexos.push_back(pdf);
    }
    struct Apagar
    {
        const std::string &arquivo;
        bool manter;
        ~Apagar()
        {
            if (!manter && !arquivo.empty())
                std::remove(arquivo.c_str());
        }
    } apagar{pdf, ManterPDFSalvo};
    c.EnviarEmail(sPara, sAssunto, sMensagem, sCC, &anexos, &xml, c.GetNumID(FNFSe.get()) + "-nfse.xml", sReplyTo);
}

std::string MascararSenhasRps(const std::string &XML)
{
    std::string r = XML;
    for (const char *nome : {"Senha", "pass", "FraseSecreta", "chavePrivada"})
    {
        const std::string n = nome;
        size_t p = 0;
        while ((p = r.find(n, p)) != std::string::npos)
        {
            // The element's own start tag: "<Senha" or "<prefix:Senha", then ">" or attributes.
            const bool inicio = p > 0 && (r[p - 1] == '<' || (r[p - 1] == ':' && r.rfind('<', p) != std::string::npos &&
                                                              r.find_first_of(" >/", r.rfind('<', p)) > p));
            const size_t depois = p + n.size();
            if (!inicio || depois >= r.size() || (r[depois] != '>' && r[depois] != ' ') ||
                r[r.rfind('<', p) + 1] == '/')
            {
                p = depois;
                continue;
            }
            const size_t gt = r.find('>', depois);
            if (gt == std::string::npos || r[gt - 1] == '/')
            {
                p = depois;
                continue;
            }
            const size_t fim = r.find('<', gt + 1);
            if (fim == std::string::npos)
                break;
            for (size_t i = gt + 1; i < fim; ++i)
                r[i] = '*';
            p = fim;
        }
    }
    return r;
}

void NotaFiscal::Imprimir()
{
    TZOVaNFSe &c = FOwner.ZOVaNFSe();
    if (!c.DANFSE() || !c.ImprimirPelaDANFSe)
        throw EZOVaNFSeException("Componente DANFSE não associado.");
    c.ImprimirPelaDANFSe(*c.DANFSE(), this, false);
}

void NotaFiscal::ImprimirPDF()
{
    TZOVaNFSe &c = FOwner.ZOVaNFSe();
    if (!c.DANFSE() || !c.ImprimirPelaDANFSe)
        throw EZOVaNFSeException("Componente DANFSE não associado.");
    c.ImprimirPelaDANFSe(*c.DANFSE(), this, true);
}

NotaFiscal &TNotasFiscais::Add()
{
    FItens.push_back(std::make_unique<NotaFiscal>(*this));
    return *FItens.back();
}

void TNotasFiscais::Assinar(bool Assina)
{
    const TnfseProvedor p = FZOVaNFSe.Configuracoes().Geral().Provedor();
    for (auto &n : FItens)
    {
        // The SP family signs a text of the RPS besides the XML.
        if (ProvedorToLayoutXML(p) == loSP)
            n->AssinaturaAdicional();
        n->Assinar(Assina);
    }
}

std::string TNotasFiscais::AssinarLote(const std::string &XMLLote, const std::string &docElemento,
                                       const std::string &infElemento, bool Assina, const std::string &SignatureNode,
                                       const std::string &SelectionNamespaces, const std::string &IdSignature)
{
    std::string xml = IsUTF8(XMLLote) ? XMLLote : CP1252ToUTF8(XMLLote);
    if (!DFeSSLUtil::DeclaraUTF8(xml))
        xml = kDeclaracao + xml;
    if (!Assina)
        return xml;
    const auto &g = FZOVaNFSe.Configuracoes().Geral();
    return FZOVaNFSe.SSL().Assinar(xml, docElemento, infElemento, SignatureNode, SelectionNamespaces, IdSignature,
                                   g.ConfigAssinar().URI ? g.ConfigGeral().Identificador : "");
}

void TNotasFiscais::ValidarLote(const std::string &XMLLote, const std::string &NomeArqSchema)
{
    std::string erro;
    if (FZOVaNFSe.SSL().Validar(XMLLote, NomeArqSchema, erro))
    {
        ErroValidacao.clear();
        ErroValidacaoCompleto.clear();
        return;
    }
    std::string alertas;
    for (auto &n : FItens)
        alertas += n->Alertas;
    ErroValidacao = "Falha na validação dos dados do lote: " + NumeroLote + "\r\n" + alertas;
    ErroValidacaoCompleto = ErroValidacao + "\r\n" + erro;
    throw EZOVaNFSeException(FZOVaNFSe.Configuracoes().Geral().ExibirErroSchema ? ErroValidacaoCompleto
                                                                                : ErroValidacao);
}

bool TNotasFiscais::LoadFromString(const std::string &AXMLString)
{
    NotaFiscal &n = Add();
    TNFSeR leitor(n.NFSe());
    const auto &cfg = FZOVaNFSe.Configuracoes();
    leitor.Provedor = leitor.ProvedorConf = cfg.Geral().Provedor();
    leitor.PathIniCidades = cfg.Geral().PathIniCidades;
    leitor.TabServicosExt = cfg.Arquivos().TabServicosExt;
    // A note loaded in homologation prints as one: the environment, not the file, says which it is.
    leitor.Producao = cfg.WebServices().Ambiente == taProducao ? snSim : snNao;
    leitor.Leitor.Arquivo = AXMLString;
    const bool ok = leitor.LerXml();
    ErroLeitura = leitor.Erro;
    if (!ok)
    {
        FItens.pop_back();
        return false;
    }
    n.XMLOriginal = AXMLString;
    return true;
}

bool TNotasFiscais::LoadFromFile(const std::string &CaminhoArquivo)
{
    std::ifstream f(CaminhoArquivo, std::ios::binary);
    if (!f)
        return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    return LoadFromString(ss.str());
}

bool TNotasFiscais::GravarXML(const std::string &PathNomeArquivo)
{
    bool ok = true;
    for (size_t i = 0; i < FItens.size(); ++i)
    {
        NotaFiscal &n = *FItens[i];
        if (PathNomeArquivo.empty())
        {
            ok = n.GravarXML() && ok;
            continue;
        }
        // One file per document: with several, the given name gets the document's identifier in front.
        const size_t barra = PathNomeArquivo.find_last_of('/');
        const std::string pasta = barra == std::string::npos ? "" : PathNomeArquivo.substr(0, barra);
        std::string nome = barra == std::string::npos ? PathNomeArquivo : PathNomeArquivo.substr(barra + 1);
        if (FItens.size() > 1)
            nome = FZOVaNFSe.GetNumID(&n.NFSe()) + "-" + nome;
        ok = n.GravarXML(nome, pasta) && ok;
    }
    return ok;
}

void TNotasFiscais::Imprimir()
{
    if (!FZOVaNFSe.DANFSE() || !FZOVaNFSe.ImprimirPelaDANFSe)
        throw EZOVaNFSeException("Componente DANFSE não associado.");
    FZOVaNFSe.ImprimirPelaDANFSe(*FZOVaNFSe.DANFSE(), nullptr, false);
}

void TNotasFiscais::ImprimirPDF()
{
    if (!FZOVaNFSe.DANFSE() || !FZOVaNFSe.ImprimirPelaDANFSe)
        throw EZOVaNFSeException("Componente DANFSE não associado.");
    FZOVaNFSe.ImprimirPelaDANFSe(*FZOVaNFSe.DANFSE(), nullptr, true);
}
