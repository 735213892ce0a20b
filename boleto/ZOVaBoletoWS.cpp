// ZOVaBoletoWS.cpp - online registration: transport adapter, OAuth, Banco do Brasil service, replies and their INI.
#include "boleto/ZOVaBoletoWS.h"

#include <cstdio>
#include <filesystem>
#include <iterator>

#include "boleto/ZOVaBancoClass.h"
#include "fiscal/common/ZOVaDFeConfiguracoes.h"
#include "fiscal/common/ZOVaJson.h"
#include "fiscal/common/pcnGerador.h"
#include "fiscal/common/pcnLeitor.h"

namespace
{

constexpr const char *kCRLF = "\r\n";
// Namespace of the registration schema (Banco do Brasil "bws_registro_cbr").
constexpr const char *kNamespaceSch = "http://www.tibco.com/schemas/bws_registro_cbr/Recursos/XSD/Schema.xsd";

// RFC 3986 percent-encoding of a query value, so a scope with blanks or "&" reaches the server as typed.
std::string CodificarURL(std::string_view s)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string r;
    for (unsigned char c : s)
    {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            r += char(c);
        else
        {
            r += '%';
            r += kHex[c >> 4];
            r += kHex[c & 15];
        }
    }
    return r;
}

} // namespace

std::string ZOVaTextoCurto(Currency v)
{
    std::string s = v.toText(4, ',');
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == ',')
        s.pop_back();
    return s;
}

namespace
{

bool StatusOk(int status)
{
    return status >= 200 && status <= 202;
}

// File names built from document numbers keep only safe characters, so no title can name a path outside the
// registration folder.
std::string NomeSeguro(std::string_view s)
{
    std::string r;
    for (unsigned char c : s)
        r += std::isalnum(c) || c == '-' || c == '_' ? char(c) : '_';
    return r.empty() ? "sem_numero" : r;
}

// The user key is a secret of the issuer: log files show it masked.
std::string MascararSegredos(std::string texto)
{
    const std::string tag = "codigoChaveUsuario>";
    size_t p = texto.find(tag);
    while (p != std::string::npos)
    {
        const size_t ini = p + tag.size();
        const size_t fim = texto.find('<', ini);
        if (fim == std::string::npos)
            break;
        texto.replace(ini, fim - ini, "********");
        p = texto.find(tag, ini);
    }
    return texto;
}

template <class E, size_t N>
E TextoParaEnum(bool &Ok, std::string_view s, const std::pair<E, const char *> (&tabela)[N])
{
    Ok = false;
    E r = tabela[0].first;
    for (const auto &[e, t] : tabela)
        if (SameText(t, s))
        {
            r = e;
            Ok = true;
        }
    return r;
}

template <class E, size_t N>
std::string EnumParaTexto(E v, const std::pair<E, const char *> (&tabela)[N])
{
    for (const auto &[e, t] : tabela)
        if (e == v)
            return t;
    return {};
}

constexpr std::pair<TOperacao, const char *> kOperacoes[] = {{tpInclui, "INCLUI_BOLETO"},
                                                             {tpAltera, "ALTERA_BOLETO"},
                                                             {tpBaixa, "BAIXA_BOLETO"},
                                                             {tpConsulta, "CONSULTA_BOLETO"}};
constexpr std::pair<TZOVaCodigoJuros, const char *> kJuros[] = {{cjValorDia, "VALOR_POR_DIA"},
                                                                {cjTaxaMensal, "TAXA_MENSAL"},
                                                                {cjIsento, "ISENTO"},
                                                                {cjValorMensal, "VALOR_MENSAL"},
                                                                {cjTaxaDiaria, "TAXA_DIARIA"}};
constexpr std::pair<TZOVaCodigoNegativacao, const char *> kNegativacao[] = {
    {cnNenhum, "NENHUM"},         {cnProtestarCorrido, "PROTESTAR"}, {cnProtestarUteis, "PROTESTAR_UTEIS"},
    {cnNaoProtestar, "DEVOLVER"}, {cnNegativar, "NEGATIVAR"},        {cnNaoNegativar, "NAO_NEGATIVAR"}};
constexpr std::pair<TTipo_Pagamento, const char *> kPagamento[] = {
    {tpAceita_Qualquer_Valor, "ACEITA_QUALQUER_VALOR"},
    {tpAceita_Valores_entre_Minimo_Maximo, "ACEITA_VALORES_ENTRE_MINIMO_MAXIMO"},
    {tpNao_Aceita_Valor_Divergente, "NAO_ACEITA_VALOR_DIVERGENTE"},
    {tpSomente_Valor_Minimo, "SOMENTE_VALOR_MINIMO"}};
constexpr std::pair<TZOVaAceiteTitulo, const char *> kAceite[] = {{atSim, "S"}, {atNao, "N"}};

} // namespace

// ----- text codes ----------------------------------------------------------------------------------------------

TOperacao StrToTipoOperacao(bool &Ok, std::string_view s)
{
    return TextoParaEnum(Ok, s, kOperacoes);
}
std::string TipoOperacaoToStr(TOperacao t)
{
    return EnumParaTexto(t, kOperacoes);
}
TZOVaCodigoJuros StrToTipoJuros(bool &Ok, std::string_view s)
{
    return TextoParaEnum(Ok, s, kJuros);
}
std::string TipoJurosToStr(TZOVaCodigoJuros t)
{
    return EnumParaTexto(t, kJuros);
}
TZOVaCodigoNegativacao StrToTipoNegativacao(bool &Ok, std::string_view s)
{
    return TextoParaEnum(Ok, s, kNegativacao);
}
TTipo_Pagamento StrToTipoPagamento(bool &Ok, std::string_view s)
{
    return TextoParaEnum(Ok, s, kPagamento);
}
std::string TipoPagamentoToStr(TTipo_Pagamento t)
{
    return EnumParaTexto(t, kPagamento);
}
TZOVaAceiteTitulo StrToAceite(bool &Ok, std::string_view s)
{
    return TextoParaEnum(Ok, s, kAceite);
}
std::string AceiteToStr(TZOVaAceiteTitulo t)
{
    return EnumParaTexto(t, kAceite);
}

// ----- transport and settings ----------------------------------------------------------------------------------

TZOVaRespostaHTTP TZOVaTransporteDFeSSL::Enviar(const TZOVaRequisicaoHTTP &req)
{
    TDFeSSLHttpClass *http = fSSL.SSLHttpClass();
    http->Clear();
    http->HeaderReq() = req.Cabecalhos;
    http->DataReqRef() = req.Corpo;
    TZOVaRespostaHTTP r;
    try
    {
        fSSL.HTTPMethod(req.Metodo, req.URL);
    }
    catch (const std::exception &e)
    {
        throw EDORaRuzoreWSException("Erro Interno: " + std::to_string(http->InternalErrorCode()) + kCRLF +
                                     "URL: " + req.URL + kCRLF + e.what());
    }
    r.Status = http->HTTPResultCode();
    r.CodigoInterno = http->InternalErrorCode();
    r.Corpo = http->DataResp();
    return r;
}

TZOVaWebService::TZOVaWebService()
{
    setSSLHttpLib(httpOpenSSL);
}

void TZOVaWebService::Enviar()
{
    throw EDORaRuzoreWSException("Método Enviar não implementado no DORaRuzore!");
}

// ----- OAuth ---------------------------------------------------------------------------------------------------

TOAuth::TOAuth(TZOVaTransporteHTTP *transporte, TpcnTipoAmbiente ambiente, std::string clientID,
               std::string clientSecret, std::string scope)
    : Ambiente(ambiente), fTransporte(transporte), fClientID(std::move(clientID)),
      fClientSecret(std::move(clientSecret)), fScope(std::move(scope))
{}

std::string TOAuth::Exigir(const std::string &v, const char *mensagem) const
{
    if (v.empty())
        throw EDORaRuzoreWSException(mensagem);
    return v;
}

bool TOAuth::GerarToken()
{
    if (!Token.empty() && Expire > Agora())
        return true;
    const std::string credenciais = UTF8ToCP1252(Exigir(fClientID, "Client_ID não Informado") + ":" +
                                                 Exigir(fClientSecret, "Client_Secret não Informado"));
    return Executar("Basic " + EncodeBase64(credenciais));
}

bool TOAuth::Executar(const std::string &authorization)
{
    ErroComunicacao.clear();
    if (!fTransporte)
        throw EDORaRuzoreWSException("TOAuthMetodo DFeSSL nao Implementado ");
    try
    {
        const std::string tipo = ContentType.empty() ? "application/x-www-form-urlencoded" : ContentType;
        TZOVaRequisicaoHTTP req;
        req.URL = Exigir(URL, "Método de Autenticação inválido. URL não definida!") +
                  "?grant_type=" + CodificarURL(GrantType.empty() ? "client_credentials" : GrantType) +
                  "&scope=" + CodificarURL(Exigir(fScope, "Scope não Informado"));
        req.Cabecalhos = {"Content-Type: " + tipo, "Authorization: " + authorization, "Cache-Control: no-cache"};
        const TZOVaRespostaHTTP r = fTransporte->Enviar(req);
        ProcessarRespostaOAuth(r.Status, r.Corpo);
    }
    catch (const std::exception &e)
    {
        throw EDORaRuzoreWSException(std::string("Falha na Autenticação: ") + e.what());
    }
    return ErroComunicacao.empty();
}

void TOAuth::ProcessarRespostaOAuth(int status, const std::string &resposta)
{
    Token.clear();
    Expire = TDateTime();
    ErroComunicacao.clear();
    const std::string prefixo = "HTTP_Code=" + std::to_string(status) + " Erro=";
    // The whole reply read as one JSON object, its members at its top level; nulls read as absent.
    Json j;
    std::string falha;
    try
    {
        j = LerJson(resposta);
        if (!j.is_object())
            falha = "Resposta do token não é um JSON válido";
    }
    catch (const EZOVaJsonException &)
    {
        falha = "Resposta do token não é um JSON válido";
    }
    if (!StatusOk(status))
    {
        // The server's reason when it gives one as text; a refusal without it is still a refusal.
        std::string motivo;
        if (falha.empty())
            try
            {
                motivo = JsonTexto(j, {"error_description"});
            }
            catch (const EZOVaJsonException &)
            {}
        ErroComunicacao = prefixo + motivo;
        return;
    }
    // A token that cannot be read is no token: the title is not sent with an empty one.
    std::string token, expira;
    if (falha.empty())
        try
        {
            token = JsonTexto(j, {"access_token"});
            expira = JsonNumero(j, {"expires_in"});
            if (token.empty())
                falha = "Resposta do token sem access_token";
        }
        catch (const EZOVaJsonException &e)
        {
            falha = std::string("Resposta do token: ") + e.what();
        }
    if (!falha.empty())
    {
        ErroComunicacao = prefixo + falha;
        return;
    }
    Token = token;
    if (StrIsNumber(expira))
        Expire = IncSecond(Agora(), StrToInt64Def(expira, 0));
}

// ----- Banco do Brasil registration ---------------------------------------------------------------------------

std::string TBoletoWSClass::ObterNomeArquivo()
{
    ZOVaNaoImplementado(NomeClasse(), "Obter Nome Arquivo");
}

std::string TBoletoWSClass::GerarRemessa(const TZOVaTitulo &)
{
    ZOVaNaoImplementado(NomeClasse(), "Gerar Remessa");
}

TZOVaRespostaHTTP TBoletoWSClass::Enviar(const TZOVaTitulo &, std::string &)
{
    ZOVaNaoImplementado(NomeClasse(), "Enviar");
}

bool TBoletoWSClass::LerRetorno(const std::string &, TRetEnvio &) const
{
    ZOVaNaoImplementado(NomeClasse(), "Ler Retorno");
}

bool TBoletoWSClass::Aceito(const TRetEnvio &r) const
{
    const std::string c = Trim(r.CodRetorno);
    return c == "0" || c == "00";
}

TBoletoW_BancoBrasil::TBoletoW_BancoBrasil(DOZErUrozor &boleto, TZOVaTransporteHTTP &transporte)
    : TBoletoWSSOAP(boleto, transporte),
      fOAuth(&transporte, boleto.Configuracoes().WebService.Ambiente, boleto.Cedente().CedenteWS.ClientID,
             boleto.Cedente().CedenteWS.ClientSecret, boleto.Cedente().CedenteWS.Scope)
{
    const TZOVaWebService &ws = boleto.Configuracoes().WebService;
    fOAuth.URL = ws.Ambiente == taHomologacao ? ws.URLTokenBBHomologacao : ws.URLTokenBBProducao;
    fOAuth.Agora = boleto.Agora;
}

void TBoletoW_BancoBrasil::ExigirInclusao() const
{
    const TOperacao op = fBoleto.Configuracoes().WebService.Operacao;
    if (op != tpInclui)
        throw EDORaRuzoreWSException(std::string(NomeClasse()) + "Operação " + TipoOperacaoToStr(op) +
                                     " nao Implementado para este Banco");
}

std::string TBoletoW_BancoBrasil::PrefixTag(std::string_view nome)
{
    return "sch:" + Trim(nome);
}

void TBoletoW_BancoBrasil::GerarRequisicao()
{
    const TZOVaTitulo &t = *Titulos;
    const TZOVaCedente &c = fBoleto.Cedente();
    const TZOVaSacado &p = t.Sacado;
    const TZOVaSacadoAvalista &a = p.SacadoAvalista;
    TGerador &g = Gerador;
    const auto campo = [&g](TpcnTipoCampo tipo, const char *tag, int min, int max, const TValor &v) {
        g.wCampo(tipo, "", PrefixTag(tag), int16_t(min), int16_t(max), 1, v);
    };
    const auto data = [](TDateTime d) { return d.value() > 0 ? FormatDateTime("dd.mm.yyyy", d) : std::string(); };
    campo(tcStr, "numeroConvenio", 1, 9, c.Convenio);
    campo(tcStr, "numeroCarteira", 1, 4, t.Carteira());
    campo(tcStr, "numeroVariacaoCarteira", 1, 4, c.Modalidade);
    campo(tcStr, "codigoModalidadeTitulo", 1, 1, "1");
    campo(tcStr, "dataEmissaoTitulo", 10, 10, data(t.DataDocumento));
    campo(tcStr, "dataVencimentoTitulo", 10, 10, data(t.Vencimento()));
    campo(tcDe2, "valorOriginalTitulo", 1, 15, t.ValorDocumento());
    if (t.ValorDesconto > 0)
    {
        // A rate kind is sent as a rate; an amount (fixed or per day of early payment) as an amount.
        const bool percentual = t.TipoDesconto == tdPercentualAteDataInformada ||
                                t.TipoDesconto == tdPercentualSobreValorNominalDiaCorrido ||
                                t.TipoDesconto == tdPercentualSobreValorNominalDiaUtil;
        const bool antecipacao =
            t.TipoDesconto == tdValorAntecipacaoDiaCorrido || t.TipoDesconto == tdValorAntecipacaoDiaUtil;
        campo(tcStr, "codigoTipoDesconto", 1, 1, percentual ? "2" : (antecipacao ? "3" : "1"));
        campo(tcStr, "dataDescontoTitulo", 10, 10, data(t.DataDesconto));
        if (percentual)
            campo(tcDe4, "percentualDescontoTitulo", 1, 15, t.ValorDesconto);
        else
            campo(tcDe2, "valorDescontoTitulo", 1, 15, t.ValorDesconto);
    }
    else
        campo(tcStr, "codigoTipoDesconto", 1, 1, "0");
    campo(tcDe2, "valorAbatimentoTitulo", 1, 15, t.ValorAbatimento);
    campo(tcInt, "quantidadeDiaProtesto", 3, 3, t.DiasDeProtesto());
    int juros = 0;
    switch (t.CodigoMoraJuros)
    {
    case cjValorDia: juros = 1; break;
    case cjTaxaMensal: juros = 2; break;
    case cjIsento: juros = 3; break;
    default: juros = 0; break;
    }
    campo(tcInt, "codigoTipoJuroMora", 1, 1, juros);
    if (juros == 2)
        campo(tcDe4, "percentualJuroMoraTitulo", 1, 5, t.ValorMoraJuros);
    else
        campo(tcDe2, "valorJuroMoraTitulo", 1, 19, t.ValorMoraJuros);
    if (t.PercentualMulta <= 0 || t.DataMulta.value() <= 0)
        campo(tcInt, "codigoTipoMulta", 1, 1, 0);
    else if (t.MultaValorFixo)
    {
        campo(tcInt, "codigoTipoMulta", 1, 1, 1);
        campo(tcStr, "dataMultaTitulo", 10, 10, data(t.DataMulta));
        campo(tcDe2, "valorMultaTitulo", 1, 19, t.PercentualMulta);
    }
    else
    {
        campo(tcInt, "codigoTipoMulta", 1, 1, 2);
        campo(tcStr, "dataMultaTitulo", 10, 10, data(t.DataMulta));
        campo(tcDe4, "percentualMultaTitulo", 1, 7, t.PercentualMulta);
    }
    campo(tcStr, "codigoAceiteTitulo", 1, 1, t.Aceite == atSim ? "A" : "N");
    campo(tcStr, "codigoTipoTitulo", 1, 4, t.EspecieDoc);
    campo(tcStr, "textoDescricaoTipoTitulo", 0, 30, t.EspecieDoc);
    campo(tcStr, "indicadorPermissaoRecebimentoParcial", 1, 1,
          t.TipoPagamento == tpNao_Aceita_Valor_Divergente ? "N" : "S");
    campo(tcStr, "textoNumeroTituloBeneficiario", 1, 15, t.SeuNumero);
    campo(tcStr, "textoCampoUtilizacaoBeneficiario", 1, 25, c.CodigoCedente);
    campo(tcStr, "codigoTipoContaCaucao", 1, 1, "0");
    campo(tcStr, "textoNumeroTituloCliente", 1, 20, "000" + CnabZeros(c.Convenio, 7) + CnabZeros(t.NossoNumero(), 10));
    if (t.Mensagem.Count() > 0)
        campo(tcStr, "textoMensagemBloquetoOcorrencia", 0, 220, Join(t.Mensagem.items(), "\n"));
    campo(tcStr, "codigoTipoInscricaoPagador", 1, 1, p.Pessoa != pFisica ? "2" : "1");
    campo(tcStr, "numeroInscricaoPagador", 0, 15, OnlyNumber(p.CNPJCPF));
    campo(tcStr, "nomePagador", 0, 60, p.NomeSacado);
    campo(tcStr, "textoEnderecoPagador", 0, 60, p.Logradouro);
    campo(tcStr, "numeroCepPagador", 0, 8, p.CEP);
    campo(tcStr, "nomeMunicipioPagador", 0, 20, p.Cidade);
    campo(tcStr, "nomeBairroPagador", 0, 20, p.Bairro);
    campo(tcStr, "siglaUfPagador", 0, 2, p.UF);
    campo(tcStr, "textoNumeroTelefonePagador", 0, 12, p.Fone);
    campo(tcStr, "codigoTipoInscricaoAvalista", 1, 1, a.Pessoa != pFisica ? "2" : "1");
    campo(tcStr, "numeroInscricaoAvalista", 0, 15, OnlyNumber(a.CNPJCPF));
    campo(tcStr, "nomeAvalistaTitulo", 0, 60, a.NomeAvalista);
    const std::string &chave = c.CedenteWS.KeyUser;
    campo(tcStr, "codigoChaveUsuario", 1, 8,
          chave.empty() ? fBoleto.Configuracoes().WebService.ChaveUsuarioPadraoBB : chave);
    campo(tcStr, "codigoTipoCanalSolicitacao", 1, 1, "5");
}

void TBoletoW_BancoBrasil::GerarHeader() {}

void TBoletoW_BancoBrasil::GerarDados()
{
    if (!Titulos)
        return;
    EmGrupos({PrefixTag("requisicao")}, [this] {
        ExigirInclusao();
        GerarRequisicao();
    });
}

void TBoletoW_BancoBrasil::DefinirRootElement()
{
    RootElement.clear();
    CloseRootElement.clear();
}

void TBoletoW_BancoBrasil::DefinirEnvelopeSoap()
{
    EnvelopeSoap = MontarEnvelope("<" + SoapVersion + ":Header/>");
}

void TBoletoW_BancoBrasil::DefinirURL()
{
    DefinirURLDoServico();
    DefinirAuthorization();
}

void TBoletoW_BancoBrasil::DefinirServicoEAction()
{
    ExigirInclusao();
    const TZOVaWebService &ws = fBoleto.Configuracoes().WebService;
    Servico = ws.Ambiente == taHomologacao ? ws.URLRegistroBBHomologacao : ws.URLRegistroBBProducao;
    URL = Servico;
    SoapAction = "registrarBoleto";
}

void TBoletoW_BancoBrasil::DefinirAuthorization()
{
    Authorization = "Authorization: Bearer " + GerarTokenAutenticacao();
}

std::string TBoletoW_BancoBrasil::GerarTokenAutenticacao()
{
    if (!fOAuth.GerarToken())
        throw EDORaRuzoreWSException(std::string(NomeClasse()) +
                                     "Erro ao gerar token de Autenticação: " + fOAuth.ErroComunicacao);
    return fOAuth.Token;
}

// ----- SOAP request builder and reply readers -----------------------------------------------------------------

void ZOVaNaoImplementado(const char *classe, const char *rotulo)
{
    throw EDORaRuzoreWSException(std::string(classe) + "Metodo " + rotulo + " nao Implementado ");
}

TBoletoWSSOAP::TBoletoWSSOAP(DOZErUrozor &boleto, TZOVaTransporteHTTP &transporte)
    : TBoletoWSClass(boleto, transporte),
      SoapEnvelopeAtributtes(std::string("xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:sch=\"") +
                             kNamespaceSch + "\"")
{}

std::string TBoletoWSSOAP::GerarRemessa(const TZOVaTitulo &t)
{
    Titulos = &t;
    Gerador.ListaDeAlertas.Clear();
    Gerador.ArquivoFormatoXML.clear();
    DefinirRootElement();
    if (!RootElement.empty())
        Gerador.wGrupo(RootElement);
    GerarHeader();
    GerarDados();
    if (!CloseRootElement.empty())
        Gerador.wGrupo("/" + CloseRootElement);
    DadosMsg = Gerador.ArquivoFormatoXML;
    return DadosMsg;
}

TZOVaRespostaHTTP TBoletoWSSOAP::Enviar(const TZOVaTitulo &t, std::string &envelope)
{
    GerarRemessa(t);
    Authorization.clear();
    DefinirURL();
    DefinirEnvelopeSoap();
    envelope = EnvelopeSoap;
    return Executar();
}

TZOVaRespostaHTTP TBoletoWSSOAP::Executar()
{
    TZOVaRequisicaoHTTP req;
    req.URL = URL;
    if (!Authorization.empty())
        req.Cabecalhos = {Authorization, "Content-Type: " + ContentType, "SOAPAction: " + SoapAction};
    else
        req.Cabecalhos = {"Content-Type: " + MimeType, "SOAPAction: " + SoapAction};
    req.Corpo = EnvelopeSoap;
    return fTransporte.Enviar(req);
}

std::string TBoletoWSSOAP::MontarEnvelope(const std::string &cabecalho) const
{
    return "<" + SoapVersion + ":Envelope " + SoapEnvelopeAtributtes + ">" + cabecalho + "<" + SoapVersion + ":Body>" +
           RemoverDeclaracaoXML(DadosMsg) + "</" + SoapVersion + ":Body>" + "</" + SoapVersion + ":Envelope>";
}

void TBoletoWSSOAP::DefinirURLDoServico()
{
    URL.clear();
    DefinirServicoEAction();
    VersaoServico = fBoleto.Configuracoes().WebService.VersaoDF;
}

void TBoletoWSSOAP::EmGrupos(std::initializer_list<std::string> grupos, const std::function<void()> &conteudo)
{
    for (const std::string &g : grupos)
        Gerador.wGrupo(g);
    conteudo();
    for (auto g = std::rbegin(grupos); g != std::rend(grupos); ++g)
        Gerador.wGrupo("/" + *g);
}

void TBoletoWSSOAP::DefinirEnvelopeSoap()
{
    ZOVaNaoImplementado(NomeClasse(), "DefinirEnvelopeSoap");
}

void TBoletoWSSOAP::DefinirURL()
{
    ZOVaNaoImplementado(NomeClasse(), "DefinirURL");
}

void TBoletoWSSOAP::DefinirServicoEAction()
{
    ZOVaNaoImplementado(NomeClasse(), "DefinirServicoEAction");
}

void TBoletoWSSOAP::DefinirContentType()
{
    if (ContentType.empty())
        ContentType = "text/xml; charset=utf-8";
}

void TBoletoWSSOAP::DefinirMimeType()
{
    if (MimeType.empty())
        MimeType = "text/xml";
}

void TBoletoWSSOAP::DefinirRootElement()
{
    ZOVaNaoImplementado(NomeClasse(), "RootElement");
}

void TBoletoWSSOAP::DefinirAuthorization()
{
    ZOVaNaoImplementado(NomeClasse(), "Authorization");
}

void TBoletoWSSOAP::GerarHeader()
{
    ZOVaNaoImplementado(NomeClasse(), "GerarHeader");
}

void TBoletoWSSOAP::GerarDados()
{
    ZOVaNaoImplementado(NomeClasse(), "GerarDados");
}

bool TRetornoEnvioClass::LerRetorno(TRetEnvio &)
{
    ZOVaNaoImplementado(NomeClasse(), "Ler Retorno");
}

bool TRetornoEnvioClass::RetornoEnvio(TRetEnvio &)
{
    ZOVaNaoImplementado(NomeClasse(), "Retorno Envio");
}

bool TRetornoEnvioSOAP::RetornoEnvio(TRetEnvio &r)
{
    const auto corpo = ZOVaCorpoSoap(RetWS);
    if (!corpo)
        return false;
    Leitor.Arquivo = *corpo;
    Leitor.Grupo = Leitor.Arquivo;
    return LerRetorno(r);
}

std::optional<std::string> ZOVaCorpoSoap(const std::string &resposta)
{
    // The whole answer in its canonical form: comments, either quote, character references and blanks inside
    // tags read as the tree says, so the body is found by its element, not by a search of the bytes.
    const auto canonica = FormaCanonica(resposta);
    if (!canonica)
        return std::nullopt;
    const std::string &c = *canonica;
    size_t p = 1;
    const size_t fimNome = c.find_first_of(" >", p);
    if (c.empty() || c[0] != '<' || fimNome == std::string::npos)
        return std::nullopt;
    const std::string raiz = c.substr(1, fimNome - 1);
    const size_t doisPontos = raiz.find(':');
    const std::string prefixo = doisPontos == std::string::npos ? std::string() : raiz.substr(0, doisPontos + 1);
    if (!SameText(raiz.substr(prefixo.size()), "Envelope"))
        return std::nullopt;
    // Names compared without regard to case, as the services write them.
    std::string minusculo = c;
    for (char &x : minusculo)
        x = char(std::tolower(static_cast<unsigned char>(x)));
    const std::string corpo = LowerCase(prefixo) + "body";
    size_t ini = minusculo.find("<" + corpo + ">");
    if (ini == std::string::npos)
        ini = minusculo.find("<" + corpo + " ");
    if (ini == std::string::npos || (ini = c.find('>', ini)) == std::string::npos)
        return std::nullopt;
    const size_t fim = minusculo.rfind("</" + corpo + ">");
    if (fim == std::string::npos || fim < ini)
        return std::nullopt;
    return c.substr(ini + 1, fim - ini - 1);
}

bool TBoletoW_BancoBrasil::LerRetorno(const std::string &resposta, TRetEnvio &r) const
{
    return TRetornoEnvioSOAP::LerResposta(TRetornoEnvio_BancoBrasil(), resposta, r);
}

bool TRetornoEnvioSOAP::LerResposta(TRetornoEnvioSOAP &&leitor, const std::string &resposta, TRetEnvio &r)
{
    leitor.RetWS = resposta;
    return leitor.RetornoEnvio(r);
}

bool TRetornoEnvio_BancoBrasil::RetornoEnvio(TRetEnvio &r)
{
    return TRetornoEnvioSOAP::RetornoEnvio(r);
}

bool TRetornoEnvio_BancoBrasil::LerRetorno(TRetEnvio &r)
{
    // The bank's "ns0:" prefix is dropped, and its declaration with it.
    Leitor.Arquivo = StringReplace(
        StringReplace(Leitor.Arquivo, std::string(" xmlns:ns0=\"") + kNamespaceSch + "\"", ""), "ns0:", "");
    Leitor.Grupo = Leitor.Arquivo;
    if (Leitor.rExtrai(1, "resposta").empty())
        return true;
    const auto campo = [this](const char *tag) { return Trim(Leitor.rCampo(tcStr, tag).texto()); };
    r.CodRetorno = campo("codigoRetornoPrograma");
    r.OriRetorno = campo("nomeProgramaErro");
    r.MsgRetorno = campo("textoMensagemErro");
    r.DadosRet.Excecao = campo("numeroPosicaoErroPrograma");
    r.DadosRet.ControleNegocial.OriRetorno = campo("codigoCliente");
    r.DadosRet.ControleNegocial.CodRetorno = campo("numeroContratoCobranca");
    r.DadosRet.IDBoleto.CodBarras = campo("codigoBarraNumerico");
    r.DadosRet.IDBoleto.LinhaDig = campo("linhaDigitavel");
    r.DadosRet.IDBoleto.NossoNum = campo("textoNumeroTITULOCobrancaBb");
    return true;
}

// ----- the component's registration entry ----------------------------------------------------------------------

TRetEnvio &DOZErUrozor::CriarRetornoWebNaLista()
{
    return ListaRetornoWeb().New();
}

namespace
{

// The folder of the request and reply files: PathGravarRegistro, or the program's folder when empty.
std::filesystem::path PastaRegistro(DOZErUrozor &b)
{
    const std::string &p = b.Configuracoes().Arquivos.PathGravarRegistro;
    return p.empty() ? std::filesystem::current_path() : std::filesystem::path(p);
}

void GravarRegistro(const std::string &caminho, const std::string &conteudo)
{
    if (!WriteStringToFile(caminho, UTF8ToCP1252(MascararSegredos(conteudo))))
        throw EZOVaBoletoException("Não foi possível gravar o arquivo: " + caminho);
}

} // namespace

void TBoletoWS::Clear()
{
    fBoletoWSClass = std::make_unique<TBoletoWSClass>(fBoleto, fTransporte);
    fRetornoBanco = std::make_unique<TRetornoEnvioClass>();
    fBanco = cobNenhum; // the generic pair is the one of no bank
}

std::string TBoletoWS::ObterNomeArquivo() const
{
    const std::filesystem::path pasta = PastaRegistro(fBoleto);
    if (fBoleto.ListadeBoletos.Count() == 0)
        return (pasta / ("Rem" + FormatDateTime("ddmmyyhhnn", fBoleto.Agora()) + "-registro_boleto.xml")).string();
    return (pasta / (NomeSeguro(fTitulo ? fTitulo->NumeroDocumento : std::string()) + "-registro_boleto.xml")).string();
}

std::string TBoletoWS::GerarRemessa()
{
    SetBanco(fBoleto.Banco().TipoCobranca());
    if (fBoleto.ListadeBoletos.Count() == 0)
        return {};
    fBoleto.ListaRetornoWeb().Clear();
    const bool log = fBoleto.Configuracoes().Arquivos.LogRegistro;
    std::string nomes;
    for (const TZOVaTitulo &t : fBoleto.ListadeBoletos)
    {
        fTitulo = &t;
        const std::string corpo = fBoletoWSClass->GerarRemessa(t);
        if (log)
        {
            const std::string nome = ObterNomeArquivo();
            GravarRegistro(nome, corpo);
            nomes += kCRLF + nome;
        }
    }
    fTitulo = nullptr;
    return nomes;
}

bool TBoletoWS::Enviar()
{
    SetBanco(fBoleto.Banco().TipoCobranca());
    if (fBoleto.ListadeBoletos.Count() == 0)
        return false;
    fBoleto.ListaRetornoWeb().Clear();
    const bool log = fBoleto.Configuracoes().Arquivos.LogRegistro;
    TBoletoWSClass &servico = *fBoletoWSClass;
    TRetornoEnvioClass &leitor = *fRetornoBanco;
    bool todos = true;
    for (const TZOVaTitulo &t : fBoleto.ListadeBoletos)
    {
        fTitulo = &t;
        TRetEnvio &r = fBoleto.CriarRetornoWebNaLista();
        r.NumeroDocumento = t.NumeroDocumento;
        std::string envelope;
        try
        {
            // A title that could not be issued is not registered either.
            ZOVaNoTitulo(t, [&] { fBoleto.Banco().BancoClass().ConferirTitulo(t, false); });
            leitor.CodRetorno = 0;
            leitor.Msg.clear();
            const TZOVaRespostaHTTP resp = servico.Enviar(t, envelope);
            if (log)
                GravarRegistro(ObterNomeArquivo(), envelope);
            r.HTTPStatus = resp.Status;
            leitor.CodRetorno = resp.CodigoInterno;
            leitor.Msg = "HTTP_Code=" + std::to_string(resp.Status);
            RetornoWS = resp.Corpo;
            leitor.RetWS = resp.Corpo;
            const bool lido = leitor.RetornoEnvio(r);
            // The bank's answer to a request it took is kept with or without the log: it is the title's receipt.
            if (StatusOk(resp.Status))
                GravarRegistro(
                    (PastaRegistro(fBoleto) / (NomeSeguro(t.NumeroDocumento) + "-retorno_registro.xml")).string(),
                    resp.Corpo);
            // Registered only when the HTTP exchange succeeded and the bank's program returned code 0.
            if (!StatusOk(resp.Status))
                r.Erro = "Erro: " + std::to_string(leitor.CodRetorno) + kCRLF + leitor.Msg;
            else if (!lido)
                r.Erro = "Resposta do banco ilegível";
            else if (!servico.Aceito(r))
                r.Erro = "Rejeitado pelo banco: " + r.CodRetorno + " - " + r.MsgRetorno;
        }
        catch (const std::exception &e)
        {
            r.Erro = e.what();
        }
        r.Sucesso = r.Erro.empty();
        todos = todos && r.Sucesso;
    }
    fTitulo = nullptr;
    return todos;
}

bool DOZErUrozor::EnviarBoleto()
{
    if (ListadeBoletos.Count() == 0)
        throw EZOVaBoletoException("Lista de Boletos está vazia");
    ChecarDadosObrigatorios();
    if (Banco().TipoCobranca() != cobBancoDoBrasil && Banco().TipoCobranca() != cobCaixaEconomica)
        throw EDORaRuzoreWSException("Erro: 0\r\nRegistro on-line não disponível para o banco " + Banco().Nome());
    TConfiguracoesBoleto &cfg = Configuracoes();
    if (!TransporteWS)
        TransporteWS = std::make_shared<TZOVaTransporteDFeSSL>(cfg.WebService);
    ListaRetornoWeb().Clear();
    TBoletoWS ws(*this, *TransporteWS);
    const bool todos = ws.Enviar();
    if (cfg.Arquivos.LogRegistro)
        GravarIniRetornoWeb(cfg.Arquivos.PathGravarRegistro, "ret" + FormatDateTime("ddmmyyhhnn", Agora()) + ".txt");
    return todos;
}
