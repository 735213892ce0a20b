// unDmNfeConfiguracao: the NF-e engine set up for a company or a document from the company's row, the
// document's rows and the numbered parameters.
#include "issuing/unDmNFE.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"

#include "core/uRotinas.h"
#include "core/uSenhaCertificado.h"
#include "fiscal/nfe/ZOVaNFe.h"

#include <QDir>
#include <QRegularExpression>

#include <functional>
#include <optional>

#include "issuing/uNomesSSL.h"

namespace
{

// A parameter of the company being configured, by its number.
using TParametroNfe = std::function<QString(int)>;

constexpr TNomeMembro<TpcnVersaoQrCode> kVersaoQRCode[] = {
    {"veqr000", veqr000}, {"veqr100", veqr100}, {"veqr200", veqr200}};

// The Windows back-ends the security parameters may name (their former defaults among them) and the ones that
// do their work here.
struct TSubstitutoWindows
{
    int parametro;
    const char *windows;
    const char *substituto;
};
constexpr TSubstitutoWindows kSubstitutosWindows[] = {
    {PAR_FISCAL_NFE_SSLLIB_EMP, "libWinCrypt", "libOpenSSL"},
    {PAR_FISCAL_NFE_SSLLIB_EMP, "libCapicom", "libOpenSSL"},
    {PAR_FISCAL_NFE_SSLLIB_EMP, "libCapicomDelphiSoap", "libOpenSSL"},
    {PAR_FISCAL_NFE_SSLCRYPTLIB_EMP, "cryWinCrypt", "cryOpenSSL"},
    {PAR_FISCAL_NFE_SSLCRYPTLIB_EMP, "cryCapicom", "cryOpenSSL"},
    {PAR_FISCAL_NFE_SSLHTTPLIB_EMP, "httpWinHttp", "httpOpenSSL"},
    {PAR_FISCAL_NFE_SSLHTTPLIB_EMP, "httpWinINet", "httpOpenSSL"},
    {PAR_FISCAL_NFE_SSLXMLSIGNLIB_EMP, "xsMsXml", "xsLibXml2"},
    {PAR_FISCAL_NFE_SSLXMLSIGNLIB_EMP, "xsMsXmlCapicom", "xsLibXml2"}};

std::optional<TpcnTipoAmbiente> ambiente(const QString &t)
{
    if (t == QLatin1String("1"))
        return taProducao;
    if (t == QLatin1String("2"))
        return taHomologacao;
    return std::nullopt;
}

QString nomeAmbiente(TpcnTipoAmbiente a)
{
    return a == taProducao ? QStringLiteral("Produção") : QStringLiteral("Homologação");
}

void CriaPasta(const QString &pasta)
{
    // A folder that cannot be made shows up at the first schema read, with the engine's own message.
    QDir().mkdir(pasta);
}

// The company's row, or the document's with its company's, with the company's state.
TDBResult LeEmpresaOuDocumento(TDBConnection &c, int id_nfe, int empresa)
{
    if (empresa < 0)
        return c.exec(
            QStringLiteral("SELECT e.*, n.id_operacao, i.mod, i.tpamb, i.tpemis, i.id AS id_ide, u.uf_sigla "
                           "FROM nfe n JOIN empresa e ON e.id = n.id_empresa JOIN nfe_ide i ON i.id_nfe = n.id "
                           "JOIN cidade ci ON ci.id = e.id_cidade JOIN uf u ON u.id = ci.id_uf WHERE n.id = :id"),
            {{QStringLiteral("id"), id_nfe}});
    return c.exec(QStringLiteral("SELECT e.*, u.uf_sigla FROM empresa e JOIN cidade ci ON ci.id = e.id_cidade "
                                 "JOIN uf u ON u.id = ci.id_uf WHERE e.id = :id"),
                  {{QStringLiteral("id"), empresa}});
}

// An expired or undated certificate is told; the rest of the set-up goes on, so that the engine is complete.
bool CertificadoNoPrazo(TPerguntaNfe &p, const QDate &vencimento)
{
    if (vencimento.isValid() && SERVIDOR_DATA() <= vencimento)
        return true;
    p.Mensagem(QStringLiteral("Certificado Vencido!"),
               QStringLiteral("Certificado venceu em ") +
                   (vencimento.isValid() ? vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString()) +
                   QStringLiteral(" !"),
               TPerguntaNfe::tmInformacao);
    return false;
}

void AjustesGerais(TGeralConfNFe &geral)
{
    geral.ExibirErroSchema = true;
    geral.RetirarAcentos = true;
    geral.ValidarDigest = false;
    geral.RetirarEspacos = true;
    geral.IdentarXML = false;
}

// The security back-ends and the certificate: with OpenSSL the company's PKCS#12 kept in its row (no file path is
// built in); otherwise the serial number of the certificate store.
bool Certificado(TConfiguracoesNFe &cfg, TPerguntaNfe &p, const TDBResult &r, const TParametroNfe &seguranca)
{
    const QString biblioteca = seguranca(PAR_FISCAL_NFE_SSLLIB_EMP);
    bool ok = true;
    try
    {
        AplicaBibliotecasSSL(cfg.Geral(), seguranca);
        if (biblioteca == QLatin1String("libOpenSSL"))
        {
            const QByteArray pfx = r.value(0, QStringLiteral("emp_cert_arquivo")).toByteArray();
            cfg.Certificados().setDadosPFX(std::string(pfx.constData(), std::size_t(pfx.size())));
            if (pfx.isEmpty())
            {
                p.Mensagem(QStringLiteral("Certificado não configurado!"),
                           QStringLiteral("Certificado digital não cadastrado para a empresa!"),
                           TPerguntaNfe::tmInformacao);
                ok = false;
            }
        }
        else
            cfg.Certificados().setNumeroSerie(
                r.value(0, QStringLiteral("emp_cert_numero_serie")).toString().toStdString());
        QString erro;
        if (const auto senha =
                SenhaCertificado::Decifra(r.value(0, QStringLiteral("emp_cert_senha")).toString(), &erro))
        {
            cfg.Certificados().setSenha(senha->toLatin1().toStdString());
        }
        else
        {
            p.Mensagem(QStringLiteral("Senha do certificado ilegível!"), erro, TPerguntaNfe::tmErro);
            ok = false;
        }
    }
    catch (const EZOVaDFeException &e)
    {
        // A back-end this platform does not have: the engine's own text says which.
        p.Mensagem(QStringLiteral("Biblioteca de segurança inválida!"), QString::fromStdString(e.what()),
                   TPerguntaNfe::tmErro);
        ok = false;
    }
    return ok;
}

void TipoSSL(TZOVaNFe &engine, const TParametroNfe &parametro)
{
    if (const auto tipo = MembroPorNome(kSSLType, parametro(PAR_FISCAL_NFE_SSLTYPE_EMP)))
    {
        engine.Configuracoes().WebServices().setSSLType(*tipo);
        engine.SSL().setSSLType(*tipo);
    }
}

// The environment `texto` names; `pergunta`: one other than the company's is confirmed by the user (No by default).
bool Ambiente(TConfiguracoesNFe &cfg, TPerguntaNfe &p, const QString &texto, bool pergunta,
              const TParametroNfe &parametro)
{
    const std::optional<TpcnTipoAmbiente> amb = ambiente(texto);
    if (!amb)
    {
        p.Mensagem(QStringLiteral("O Ambiente informado é Inválido!"),
                   QStringLiteral("Parâmetro \"TIPO AMBIENTE\" inválido ") + texto + QStringLiteral(" !"),
                   TPerguntaNfe::tmInformacao);
        return false;
    }
    cfg.WebServices().Ambiente = *amb;
    if (!pergunta || ambiente(parametro(PAR_FISCAL_NFE_TIPO_AMBIENTE_EMP)) == amb)
        return true;
    return p.Pergunta(QStringLiteral("Ambiente Inválido!"),
                      QStringLiteral("Tipo do Ambiente do Documento está diferente da configuração da "
                                     "empresa!\n\rDeseja continuar com o ambiente de ") +
                          nomeAmbiente(*amb) + QStringLiteral(" ?"),
                      false);
}

// The authority's state and the fixed waits and retries of the web services.
void WebServices(TConfiguracoesNFe &cfg, const QString &uf)
{
    auto &ws = cfg.WebServices();
    ws.setUF(uf.toStdString());
    // The documents' and events' date-times carry the issuer state's offset (the document's cUF), not the
    // workstation's: the engine's own setting and the process-wide one the event writer reads.
    ws.TimeZoneConf.setModoDeteccao(tzPCN);
    TimeZoneConf().setModoDeteccao(tzPCN);
    ws.Visualizar = false;
    ws.setTimeOut(15000);
    ws.setTentativas(10);
    ws.AguardarConsultaRet = 5000;
    ws.setIntervaloTentativas(3000);
    ws.AjustaAguardaConsultaRet = true;
}

// Model and layout; an NFC-e takes its QR code version and needs the company's security code (CSC).
bool Modelo(TConfiguracoesNFe &cfg, TPerguntaNfe &p, const TDBResult &r, bool nfce, const TParametroNfe &parametro)
{
    TGeralConfNFe &geral = cfg.Geral();
    geral.setModeloDF(nfce ? moNFCe : moNFe);
    geral.setVersaoDF(parametro(nfce ? PAR_FISCAL_NFCE_VERSAO_NFCE_EMP : PAR_FISCAL_NFE_VERSAO_NFE_EMP) ==
                              QLatin1String("3.10")
                          ? ve310
                          : ve400);
    if (!nfce)
        return true;
    if (const auto qr = MembroPorNome(kVersaoQRCode, parametro(PAR_FISCAL_NFCE_VERSAOQRCODE_EMP)))
        geral.VersaoQRCode = *qr;
    const QString id = r.value(0, QStringLiteral("emp_nfce_id_seguranca")).toString().trimmed();
    const QString csc = r.value(0, QStringLiteral("emp_nfce_codigo_seguranca")).toString().trimmed();
    geral.setIdCSC(id.toStdString());
    geral.setCSC(csc.toStdString());
    if (!id.isEmpty() && !csc.isEmpty())
        return true;
    p.Mensagem(QStringLiteral("Empresa não configurada!"),
               QStringLiteral("Codigo de Segurança não configurado para essa empresa!"), TPerguntaNfe::tmErro);
    return false;
}

} // namespace

// Every step runs even after one fails, so that each fault is told at once and the engine is set as far as it
// can be; the result says whether all passed.
bool TDmNfe::ConfiguraZovaNfe(TZOVaNFe &engine, int id_nfe, int Vempresa)
{
    const bool documento = Vempresa < 0;
    const TDBResult r = LeEmpresaOuDocumento(aux(), id_nfe, Vempresa);
    if (r.isEmpty())
    {
        Pergunta().Mensagem(QStringLiteral("ERRO : NENHUM RESULTADO ENCONTRADO!!!"),
                            QStringLiteral("Dados inválidos : empresa, cidade, uf, nfe, nfe_ide. "),
                            TPerguntaNfe::tmInformacao);
        return false;
    }
    auto v = [&](const char *nome) { return r.value(0, QLatin1String(nome)); };
    const int empresa = v("id").toInt();
    const TParametroNfe parametro = [empresa](int n) { return ParametroTexto(n, empresa).trimmed(); };
    // A security parameter naming a Windows back-end is read as the one that stands in for it, said in the log.
    const TParametroNfe seguranca = [&](int n) {
        const QString valor = parametro(n);
        for (const TSubstitutoWindows &s : kSubstitutosWindows)
            if (s.parametro == n && valor == QLatin1String(s.windows))
            {
                LogUmaVez(QStringLiteral("Empresa %1, parâmetro %2: \"%3\" é uma biblioteca do Windows; usada \"%4\"")
                              .arg(empresa)
                              .arg(n)
                              .arg(valor, QLatin1String(s.substituto)));
                return QString::fromLatin1(s.substituto);
            }
        return valor;
    };
    TConfiguracoesNFe &cfg = engine.Configuracoes();
    bool resultado = CertificadoNoPrazo(Pergunta(), v("emp_cert_vencimento").toDate());
    AjustesGerais(cfg.Geral());
    if (!Certificado(cfg, Pergunta(), r, seguranca))
        resultado = false;
    TipoSSL(engine, parametro);
    fSincrono = ParametroTexto(PAR_FISCAL_NFE_ENVIO_SINCRONO, 0).trimmed() == QLatin1String("1");
    const QString textoAmbiente =
        documento ? v("tpamb").toString().trimmed() : parametro(PAR_FISCAL_NFE_TIPO_AMBIENTE_EMP);
    if (!Ambiente(cfg, Pergunta(), textoAmbiente, Vempresa == -1, parametro))
        resultado = false;
    WebServices(cfg, v("uf_sigla").toString());
    if (!Modelo(cfg, Pergunta(), r, documento && v("mod").toString().trimmed() == QLatin1String("65"), parametro))
        resultado = false;
    if (id_nfe > 0 && documento && !v("id_ide").isNull())
    {
        const int forma = v("tpemis").toInt();
        cfg.Geral().FormaEmissao = forma >= 1 && forma <= 9 ? TpcnTipoEmissao(forma - 1) : teNormal;
    }
    return resultado;
}

void TDmNfe::LogUmaVez(const QString &linha)
{
    if (!fLogados.contains(linha))
    {
        fLogados.insert(linha);
        Pergunta().Log(linha);
    }
}

void TDmNfe::ConfiguraPastas(TZOVaNFe &engine)
{
    QString pasta = ParametroTexto(PAR_FISCAL_NFE_PASTA_SCHEMAS, 0).trimmed();
    // The former default named a Windows installation folder; here it would be made as a relative folder with
    // no schema in it.
    static const QRegularExpression unidadeWindows(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    if (unidadeWindows.match(pasta).hasMatch())
    {
        LogUmaVez(QStringLiteral("Parâmetro 11 \"PASTA SCHEMAS\": \"%1\" é uma pasta do Windows; usada a pasta "
                                 "Schemas ao lado do programa")
                      .arg(pasta));
        pasta.clear();
    }
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    engine.Configuracoes().Geral().Salvar = false;
    engine.Configuracoes().Arquivos().setPathSchemas(pasta.toStdString());
    if (!pasta.isEmpty())
        CriaPasta(pasta);
    engine.Configuracoes().WebServices().Visualizar = false;
}
