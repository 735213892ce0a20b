// ZOVaBoletoWSCaixa.cpp - Caixa SIGCB registration on the "sibar" service bus (Caixa, "Manual do Web Service de
// Cobrança Bancária - SIGCB"): SOAP requests authenticated by a SHA-1 code, and their replies.
#include <openssl/evp.h>

#include "boleto/ZOVaBoletoWS.h"
#include "fiscal/common/pcnGerador.h"

namespace
{

constexpr const char *kNsManutencao = "http://caixa.gov.br/sibar/manutencao_cobranca_bancaria/boleto/externo";
constexpr const char *kNsConsulta = "http://caixa.gov.br/sibar/consulta_cobranca_bancaria/boleto";
constexpr const char *kNsSibar = "http://caixa.gov.br/sibar";

std::string Sha1Hex(const std::string &bytes)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(bytes.data(), bytes.size(), md, &n, EVP_sha1(), nullptr);
    return BinToHex(std::string(reinterpret_cast<const char *>(md), n), true);
}

// The amount in its shortest decimal form reduced to its digits (150.50 gives "1505", 150.00 gives "150").
std::string ValorCurto(Currency v)
{
    std::string s = v.toText(4, '.');
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return OnlyNumber(s);
}

int64_t Numero(const std::string &digitos)
{
    return digitos.empty() ? 0 : StrToInt64Def(digitos, 0);
}

// The 17-digit nosso número of the service (modality and the 15 digits the bank class holds): a stored number of
// 17 digits as it is; otherwise the modality from the wallet, given as the modality itself ("14") or as "RG"/"SR"
// with who sends the boleto (the bank 1, the issuer 4), before the 15 digits.
std::string NossoNumero17(const TZOVaTitulo &t)
{
    const std::string nn = OnlyNumber(t.NossoNumero());
    if (nn.size() == 17)
        return nn;
    const std::string &w = t.Carteira();
    std::string modalidade;
    if (w.size() == 2 && StrIsNumber(w))
        modalidade = w;
    else if (w == "RG" || w == "SR")
        modalidade = std::string(w == "RG" ? "1" : "2") + (t.CarteiraEnvio == tceCedente ? "4" : "1");
    else
        throw EDORaRuzoreWSException("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"");
    if (nn.size() > 15)
        throw EDORaRuzoreWSException("Nosso Número " + nn + " não cabe nos 15 dígitos que seguem a modalidade");
    return modalidade + CnabZeros(nn, 15);
}

} // namespace

std::string TBoletoW_Caixa::TextoAutenticacao(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = fBoleto.Cedente();
    const std::string codigo = Trim(c.CodigoCedente);
    const std::string cnpj = OnlyNumber(c.CNPJCPF());
    if (!StrIsNumber(codigo))
        throw EDORaRuzoreWSException("Código do beneficiário inválido: \"" + c.CodigoCedente + "\"");
    const std::string inicio = CnabZeros(Numero(codigo), 7) + NossoNumero17(t);
    const std::string fim = CnabZeros(Numero(cnpj), 14);
    const TOperacao op = fBoleto.Configuracoes().WebService.Operacao;
    if (op == tpInclui || op == tpAltera)
        return inicio + CnabData(t.Vencimento(), "ddmmyyyy") + CnabZeros(Numero(ValorCurto(t.ValorDocumento())), 15) +
               fim;
    return inicio + std::string(8, '0') + std::string(15, '0') + fim;
}

std::string TBoletoW_Caixa::GerarAutenticacao(const TZOVaTitulo &t) const
{
    return Sha1Hex(UTF8ToCP1252(TextoAutenticacao(t)));
}

std::string TBoletoW_Caixa::GerarRemessa(const TZOVaTitulo &t) const
{
    const TZOVaWebService &ws = fBoleto.Configuracoes().WebService;
    const TOperacao op = ws.Operacao;
    const TZOVaCedente &c = fBoleto.Cedente();
    const bool consulta = op == tpConsulta;
    const std::string prefixo = consulta ? "consultacobrancabancaria" : "manutencaocobrancabancaria";
    TGerador g;
    const auto campo = [&g](TpcnTipoCampo tipo, const char *tag, int min, int max, int ocorre, const TValor &v) {
        g.wCampo(tipo, "", tag, int16_t(min), int16_t(max), int16_t(ocorre), v);
    };
    const auto documento = [&](const std::string &doc) {
        const std::string d = OnlyNumber(doc);
        if (!d.empty() && d.size() <= 11)
            campo(tcStr, "CPF", 11, 11, 1, CnabZeros(d, 11));
        else
            campo(tcStr, "CNPJ", 14, 14, 1, CnabZeros(d, 14));
    };
    g.wGrupo(prefixo + ":SERVICO_ENTRADA xmlns:" + prefixo + "=\"" + (consulta ? kNsConsulta : kNsManutencao) +
             "\" xmlns:sib=\"" + kNsSibar + "\"");
    g.wGrupo("sib:HEADER");
    campo(tcStr, "VERSAO", 1, 10, 1, ws.VersaoDF);
    campo(tcStr, "AUTENTICACAO", 1, 64, 1, GerarAutenticacao(t));
    campo(tcStr, "USUARIO_SERVICO", 1, 8, 1,
          c.CedenteWS.ClientID.empty() ? ws.UsuarioServicoPadraoCaixa : c.CedenteWS.ClientID);
    campo(tcStr, "OPERACAO", 1, 50, 1, TipoOperacaoToStr(op));
    campo(tcStr, "SISTEMA_ORIGEM", 1, 5, 1, "SIGCB");
    campo(tcStr, "UNIDADE", 1, 4, 1, c.Agencia());
    campo(tcStr, "DATA_HORA", 14, 14, 1, FormatDateTime("yyyymmddhhnnss", fBoleto.Agora()));
    g.wGrupo("/sib:HEADER");
    g.wGrupo("DADOS");
    const std::string grupo = TipoOperacaoToStr(op);
    g.wGrupo(grupo);
    campo(tcStr, "CODIGO_BENEFICIARIO", 7, 7, 1, c.CodigoCedente);
    if (op == tpBaixa || consulta)
        campo(tcStr, "NOSSO_NUMERO", 17, 17, 1, NossoNumero17(t));
    else
    {
        const bool inclui = op == tpInclui;
        g.wGrupo("TITULO");
        campo(tcStr, "NOSSO_NUMERO", 17, 17, 1, NossoNumero17(t));
        campo(tcStr, "NUMERO_DOCUMENTO", 11, 11, 1, t.NumeroDocumento);
        campo(tcDat, "DATA_VENCIMENTO", 10, 10, 1, t.Vencimento());
        campo(tcDe2, "VALOR", 1, 15, 1, t.ValorDocumento());
        campo(tcStr, "TIPO_ESPECIE", 2, 2, 1, t.EspecieDoc);
        campo(tcStr, "FLAG_ACEITE", 1, 1, 1, AceiteToStr(t.Aceite));
        if (inclui)
            campo(tcDat, "DATA_EMISSAO", 10, 10, 1, t.DataDocumento);
        g.wGrupo("JUROS_MORA");
        campo(tcStr, "TIPO", 1, 20, 1, TipoJurosToStr(t.CodigoMoraJuros));
        campo(tcDat, "DATA", 10, 10, 1, t.DataMoraJuros);
        if (t.CodigoMoraJuros == cjValorDia)
            campo(tcDe2, "VALOR", 1, 15, 1, t.ValorMoraJuros);
        else
            campo(tcDe4, "PERCENTUAL", 1, 15, 1, t.ValorMoraJuros);
        g.wGrupo("/JUROS_MORA");
        campo(tcDe2, "VALOR_ABATIMENTO", 1, 15, 1, t.ValorAbatimento);
        g.wGrupo("POS_VENCIMENTO");
        const bool protesta = t.CodigoNegativacao == cnProtestarCorrido || t.CodigoNegativacao == cnProtestarUteis;
        campo(tcStr, "ACAO", 1, 20, 1, protesta ? "PROTESTAR" : "DEVOLVER");
        campo(tcInt, "NUMERO_DIAS", 3, 3, 1, t.DiasDeProtesto());
        g.wGrupo("/POS_VENCIMENTO");
        if (inclui)
            campo(tcStr, "CODIGO_MOEDA", 2, 2, 1, "9");
        const TZOVaSacado &p = t.Sacado;
        g.wGrupo("PAGADOR");
        if (inclui)
            documento(p.CNPJCPF);
        campo(tcStr, p.Pessoa != pFisica ? "RAZAO_SOCIAL" : "NOME", 1, 40, 1, p.NomeSacado);
        g.wGrupo("ENDERECO");
        campo(tcStr, "LOGRADOURO", 1, 40, 1, p.Logradouro);
        campo(tcStr, "BAIRRO", 1, 15, 1, p.Bairro);
        campo(tcStr, "CIDADE", 1, 15, 1, p.Cidade);
        campo(tcStr, "UF", 2, 2, 1, p.UF);
        campo(tcStr, "CEP", 8, 8, 1, p.CEP);
        g.wGrupo("/ENDERECO");
        g.wGrupo("/PAGADOR");
        const TZOVaSacadoAvalista &a = p.SacadoAvalista;
        if (!a.CNPJCPF.empty())
        {
            g.wGrupo("SACADOR_AVALISTA");
            documento(a.CNPJCPF);
            campo(tcStr, a.Pessoa != pFisica ? "RAZAO_SOCIAL" : "NOME", 1, 40, 1, a.NomeAvalista);
            g.wGrupo("/SACADOR_AVALISTA");
        }
        if (t.PercentualMulta > 0 && t.DataMulta.value() > 0)
        {
            g.wGrupo("MULTA");
            campo(tcDat, "DATA", 10, 10, 1, t.DataMulta);
            if (t.MultaValorFixo)
                campo(tcDe2, "VALOR", 1, 15, 1, t.PercentualMulta);
            else
                campo(tcDe4, "PERCENTUAL", 1, 15, 1, t.PercentualMulta);
            g.wGrupo("/MULTA");
        }
        if (t.ValorDesconto > 0)
        {
            g.wGrupo("DESCONTOS");
            const auto desconto = [&](TDateTime data, TZOVaTipoDesconto tipo, Currency valor) {
                g.wGrupo("DESCONTO");
                campo(tcDat, "DATA", 10, 10, 1, data);
                if (tipo == tdValorFixoAteDataInformada)
                    campo(tcDe2, "VALOR", 1, 15, 1, valor);
                else
                    campo(tcDe4, "PERCENTUAL", 1, 15, 1, valor);
                g.wGrupo("/DESCONTO");
            };
            desconto(t.DataDesconto, t.TipoDesconto, t.ValorDesconto);
            if (t.ValorDesconto2 > 0)
                desconto(t.DataDesconto2, t.TipoDesconto2, t.ValorDesconto2);
            g.wGrupo("/DESCONTOS");
        }
        if (!t.ValorIOF.isZero())
            campo(tcDe2, "VALOR_IOF", 1, 15, 0, t.ValorIOF);
        campo(tcStr, "IDENTIFICACAO_EMPRESA", 1, 25, 0, t.NumeroDocumento);
        const auto mensagens = [&](const char *grupoMsg, const std::vector<std::string> &linhas) {
            g.wGrupo(grupoMsg);
            g.wGrupo("MENSAGENS");
            for (const std::string &m : linhas)
                campo(tcStr, "MENSAGEM", 1, 40, 0, m);
            g.wGrupo("/MENSAGENS");
            g.wGrupo(std::string("/") + grupoMsg);
        };
        if (t.Mensagem.Count() > 0)
            mensagens("FICHA_COMPENSACAO", t.Mensagem.items());
        if (!t.Instrucao1.empty())
            mensagens("RECIBO_PAGADOR", {t.Instrucao1, t.Instrucao2, t.Instrucao3});
        g.wGrupo("PAGAMENTO");
        if (t.QtdePagamentoParcial != 0)
            campo(tcInt, "QUANTIDADE_PERMITIDA", 1, 2, 0, t.QtdePagamentoParcial);
        campo(tcStr, "TIPO", 1, 20, 1, TipoPagamentoToStr(t.TipoPagamento));
        if (t.ValorMinPagamento > 0 || t.ValorMaxPagamento > 0)
        {
            campo(tcDe2, "VALOR_MINIMO", 1, 15, 1, t.ValorMinPagamento);
            campo(tcDe2, "VALOR_MAXIMO", 1, 15, 1, t.ValorMaxPagamento);
        }
        else
        {
            campo(tcDe4, "PERCENTUAL_MINIMO", 1, 15, 1, t.PercentualMinPagamento);
            campo(tcDe4, "PERCENTUAL_MAXIMO", 1, 15, 1, t.PercentualMaxPagamento);
        }
        g.wGrupo("/PAGAMENTO");
        g.wGrupo("/TITULO");
    }
    g.wGrupo("/" + grupo);
    g.wGrupo("/DADOS");
    g.wGrupo("/" + prefixo + ":SERVICO_ENTRADA");
    return g.ArquivoFormatoXML;
}

TZOVaRespostaHTTP TBoletoW_Caixa::Enviar(const TZOVaTitulo &t, std::string &envelope)
{
    const TZOVaWebService &ws = fBoleto.Configuracoes().WebService;
    envelope = "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>" +
               RemoverDeclaracaoXML(GerarRemessa(t)) + "</soapenv:Body></soapenv:Envelope>";
    TZOVaRequisicaoHTTP req;
    req.URL = ws.URLCaixa + (ws.Operacao == tpConsulta ? "/sibar/ConsultaCobrancaBancaria/Boleto"
                                                       : "/sibar/ManutencaoCobrancaBancaria/Boleto/Externo");
    req.Cabecalhos = {"Content-Type: text/xml", "SOAPAction: " + TipoOperacaoToStr(ws.Operacao)};
    req.Corpo = envelope;
    return fTransporte.Enviar(req);
}

bool TBoletoW_Caixa::LerRetorno(const std::string &resposta, TRetEnvio &r) const
{
    const auto soap = ZOVaCorpoSoap(resposta);
    if (!soap)
        return false;
    const std::string corpo = StringReplace(*soap, "sibar_base:", "");
    const auto campo = [](const std::string &grupo, const char *tag) { return Trim(LerTagXML(grupo, tag)); };
    r.CodRetorno = campo(corpo, "COD_RETORNO");
    r.OriRetorno = campo(corpo, "ORIGEM_RETORNO");
    r.MsgRetorno = campo(corpo, "MSG_RETORNO");
    const std::string header = LerTagXML(corpo, "HEADER");
    bool ok = false;
    r.Header.Versao = campo(header, "VERSAO");
    r.Header.Autenticacao = campo(header, "AUTENTICACAO");
    r.Header.Usuario_Servico = campo(header, "USUARIO_SERVICO");
    r.Header.Usuario = campo(header, "USUARIO");
    r.Header.Operacao = StrToTipoOperacao(ok, campo(header, "OPERACAO"));
    r.Header.Indice = StrToIntDef(campo(header, "INDICE"), 0);
    r.Header.Sistema_Origem = campo(header, "SISTEMA_ORIGEM");
    r.Header.Agencia = StrToIntDef(campo(header, "UNIDADE"), 0);
    r.Header.Id_Origem = campo(header, "IDENTIFICADOR_ORIGEM");
    const std::string dh = campo(header, "DATA_HORA");
    if (dh.size() == 14 && StrIsNumber(dh))
        if (const auto d = TryEncodeDate(StrToIntDef(dh.substr(0, 4), 0), StrToIntDef(dh.substr(4, 2), 0),
                                         StrToIntDef(dh.substr(6, 2), 0)))
            r.Header.Data_Hora = TDateTime(d->value() + EncodeTime(StrToIntDef(dh.substr(8, 2), 0) % 24,
                                                                   StrToIntDef(dh.substr(10, 2), 0) % 60,
                                                                   StrToIntDef(dh.substr(12, 2), 0) % 60)
                                                            .value());
    r.Header.Id_Processo = campo(header, "ID_PROCESSO");
    const std::string dados = LerTagXML(corpo, "DADOS");
    r.DadosRet.Excecao = campo(dados, "EXCECAO");
    const std::string controle = LerTagXML(dados, "CONTROLE_NEGOCIAL");
    r.DadosRet.ControleNegocial.OriRetorno = campo(controle, "ORIGEM_RETORNO");
    r.DadosRet.ControleNegocial.CodRetorno = campo(controle, "COD_RETORNO");
    r.DadosRet.ControleNegocial.NSU = campo(controle, "NSU");
    r.DadosRet.ControleNegocial.Retorno = campo(LerTagXML(controle, "MENSAGENS"), "RETORNO");
    const std::string comprovante = LerTagXML(dados, "COMPROVANTE");
    r.DadosRet.Comprovante.Data = TryISOToDateTime(campo(comprovante, "DATA")).value_or(TDateTime());
    r.DadosRet.Comprovante.Hora = campo(comprovante, "HORA");
    for (const char *g : {"INCLUI_BOLETO", "BAIXA_BOLETO", "ALTERA_BOLETO"})
    {
        const std::string b = LerTagXML(dados, g);
        if (b.empty())
            continue;
        r.DadosRet.IDBoleto.CodBarras = campo(b, "CODIGO_BARRAS");
        r.DadosRet.IDBoleto.LinhaDig = campo(b, "LINHA_DIGITAVEL");
        r.DadosRet.IDBoleto.NossoNum = campo(b, "NOSSO_NUMERO");
        r.DadosRet.IDBoleto.URL = campo(b, "URL");
        break;
    }
    const std::string titulo = LerTagXML(LerTagXML(dados, "CONSULTA_BOLETO"), "TITULO");
    if (!titulo.empty())
    {
        TTituloRet &x = r.DadosRet.TituloRet;
        x.NumeroDocumento = campo(titulo, "NUMERO_DOCUMENTO");
        // A reply without IDENTIFICACAO_EMPRESA keeps the document number read above.
        if (const std::string id = campo(titulo, "IDENTIFICACAO_EMPRESA"); !id.empty())
            x.NumeroDocumento = id;
        x.Vencimento = TryISOToDateTime(campo(titulo, "DATA_VENCIMENTO")).value_or(TDateTime());
        x.ValorDocumento = Currency::tryFromText(campo(titulo, "VALOR")).value_or(Currency());
        x.CodBarras = campo(titulo, "CODIGO_BARRAS");
        x.LinhaDig = campo(titulo, "LINHA_DIGITAVEL");
    }
    return true;
}

bool TBoletoW_Caixa::Aceito(const TRetEnvio &r) const
{
    // The bus answers for itself (COD_RETORNO) and the collection system for the title (CONTROLE_NEGOCIAL).
    const std::string negocial = Trim(r.DadosRet.ControleNegocial.CodRetorno);
    return TBoletoWSClass::Aceito(r) && (negocial.empty() || negocial == "0" || negocial == "00");
}

std::unique_ptr<TBoletoWSClass> CriarBoletoWS(DOZErUrozor &boleto, TZOVaTransporteHTTP &transporte)
{
    switch (boleto.Banco().TipoCobranca())
    {
    case cobBancoDoBrasil: return std::make_unique<TBoletoW_BancoBrasil>(boleto, transporte);
    case cobCaixaEconomica: return std::make_unique<TBoletoW_Caixa>(boleto, transporte);
    default: return nullptr;
    }
}
