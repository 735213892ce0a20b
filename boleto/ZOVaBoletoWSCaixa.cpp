// ZOVaBoletoWSCaixa.cpp - Caixa SIGCB registration on the "sibar" service bus (Caixa, "Manual do Web Service de
// Cobrança Bancária - SIGCB"): SOAP requests authenticated by a SHA-1 code, and their replies.
#include <openssl/evp.h>

#include "boleto/ZOVaBoletoWS.h"
#include "fiscal/common/pcnGerador.h"
#include "fiscal/common/pcnLeitor.h"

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
        return inicio + CnabData(t.Vencimento(), "ddmmyyyy") +
               CnabZeros(Numero(OnlyNumber(ZOVaTextoCurto(t.ValorDocumento()))), 15) + fim;
    return inicio + std::string(8, '0') + std::string(15, '0') + fim;
}

std::string TBoletoW_Caixa::GerarAutenticacao(const TZOVaTitulo &t) const
{
    return Sha1Hex(UTF8ToCP1252(TextoAutenticacao(t)));
}

void TBoletoW_Caixa::Campo(TpcnTipoCampo tipo, const char *tag, int min, int max, int ocorre, const TValor &v)
{
    Gerador.wCampo(tipo, "", tag, int16_t(min), int16_t(max), int16_t(ocorre), v);
}

// DATA, then an amount as VALOR (two decimals) or a rate as PERCENTUAL (four).
void TBoletoW_Caixa::DataEValor(TDateTime data, bool valorFixo, const TValor &v)
{
    Campo(tcDat, "DATA", 10, 10, 1, data);
    if (valorFixo)
        Campo(tcDe2, "VALOR", 1, 15, 1, v);
    else
        Campo(tcDe4, "PERCENTUAL", 1, 15, 1, v);
}

// CPF with 1 to 11 digits, otherwise CNPJ (14 zeros when there is none).
void TBoletoW_Caixa::Documento(const std::string &doc)
{
    const std::string d = OnlyNumber(doc);
    if (!d.empty() && d.size() <= 11)
        Campo(tcStr, "CPF", 11, 11, 1, CnabZeros(d, 11));
    else
        Campo(tcStr, "CNPJ", 14, 14, 1, CnabZeros(d, 14));
}

void TBoletoW_Caixa::DefinirEnvelopeSoap()
{
    EnvelopeSoap = MontarEnvelope("");
}

void TBoletoW_Caixa::DefinirURL()
{
    DefinirURLDoServico();
}

void TBoletoW_Caixa::DefinirServicoEAction()
{
    const TZOVaWebService &ws = fBoleto.Configuracoes().WebService;
    Servico = ws.URLCaixa + (ws.Operacao == tpConsulta ? "/sibar/ConsultaCobrancaBancaria/Boleto"
                                                       : "/sibar/ManutencaoCobrancaBancaria/Boleto/Externo");
    URL = Servico;
    SoapAction = TipoOperacaoToStr(ws.Operacao);
}

void TBoletoW_Caixa::DefinirRootElement()
{
    const bool consulta = fBoleto.Configuracoes().WebService.Operacao == tpConsulta;
    const std::string prefixo = consulta ? "consultacobrancabancaria:" : "manutencaocobrancabancaria:";
    RootElement = prefixo + "SERVICO_ENTRADA xmlns:" + prefixo.substr(0, prefixo.size() - 1) + "=\"" +
                  (consulta ? kNsConsulta : kNsManutencao) + "\" xmlns:sib=\"" + kNsSibar + "\"";
    CloseRootElement = prefixo + "SERVICO_ENTRADA";
}

void TBoletoW_Caixa::GerarHeader()
{
    const TZOVaWebService &ws = fBoleto.Configuracoes().WebService;
    const TZOVaCedente &c = fBoleto.Cedente();
    Gerador.wGrupo("sib:HEADER");
    Campo(tcStr, "VERSAO", 1, 10, 1, ws.VersaoDF);
    if (Titulos)
        Campo(tcStr, "AUTENTICACAO", 1, 64, 1, GerarAutenticacao(*Titulos));
    Campo(tcStr, "USUARIO_SERVICO", 1, 8, 1,
          c.CedenteWS.ClientID.empty() ? ws.UsuarioServicoPadraoCaixa : c.CedenteWS.ClientID);
    Campo(tcStr, "OPERACAO", 1, 50, 1, TipoOperacaoToStr(ws.Operacao));
    Campo(tcStr, "SISTEMA_ORIGEM", 1, 5, 1, "SIGCB");
    Campo(tcStr, "UNIDADE", 1, 4, 1, c.Agencia());
    Campo(tcStr, "DATA_HORA", 14, 14, 1, FormatDateTime("yyyymmddhhnnss", fBoleto.Agora()));
    Gerador.wGrupo("/sib:HEADER");
}

void TBoletoW_Caixa::GerarDados()
{
    if (!Titulos)
        return;
    const TOperacao op = fBoleto.Configuracoes().WebService.Operacao;
    const std::string grupo = TipoOperacaoToStr(op);
    Gerador.wGrupo("DADOS");
    Gerador.wGrupo(grupo);
    Campo(tcStr, "CODIGO_BENEFICIARIO", 7, 7, 1, fBoleto.Cedente().CodigoCedente);
    if (op == tpBaixa || op == tpConsulta)
        Campo(tcStr, "NOSSO_NUMERO", 17, 17, 1, NossoNumero17(*Titulos));
    else
        GerarTitulo();
    Gerador.wGrupo("/" + grupo);
    Gerador.wGrupo("/DADOS");
}

void TBoletoW_Caixa::GerarTitulo()
{
    const TZOVaTitulo &t = *Titulos;
    const bool inclui = fBoleto.Configuracoes().WebService.Operacao == tpInclui;
    Gerador.wGrupo("TITULO");
    Campo(tcStr, "NOSSO_NUMERO", 17, 17, 1, NossoNumero17(t));
    Campo(tcStr, "NUMERO_DOCUMENTO", 11, 11, 1, t.NumeroDocumento);
    Campo(tcDat, "DATA_VENCIMENTO", 10, 10, 1, t.Vencimento());
    Campo(tcDe2, "VALOR", 1, 15, 1, t.ValorDocumento());
    Campo(tcStr, "TIPO_ESPECIE", 2, 2, 1, t.EspecieDoc);
    Campo(tcStr, "FLAG_ACEITE", 1, 1, 1, AceiteToStr(t.Aceite));
    if (inclui)
        Campo(tcDat, "DATA_EMISSAO", 10, 10, 1, t.DataDocumento);
    GerarJuros();
    Campo(tcDe2, "VALOR_ABATIMENTO", 1, 15, 1, t.ValorAbatimento);
    GerarPos_Vencimento();
    if (inclui)
        Campo(tcStr, "CODIGO_MOEDA", 2, 2, 1, "9");
    GerarPagador();
    GerarAvalista();
    if (t.PercentualMulta > 0 && t.DataMulta.value() > 0)
        GerarMulta();
    if (t.ValorDesconto > 0)
        GerarDescontos();
    // Optional: the writer leaves a zero amount out.
    Campo(tcDe2, "VALOR_IOF", 1, 15, 0, t.ValorIOF);
    Campo(tcStr, "IDENTIFICACAO_EMPRESA", 1, 25, 0, t.NumeroDocumento);
    if (t.Mensagem.Count() > 0)
        GerarFicha_Compensacao();
    if (!t.Instrucao1.empty())
        GerarRecibo_Pagador();
    GerarPagamento();
    Gerador.wGrupo("/TITULO");
}

void TBoletoW_Caixa::GerarJuros()
{
    const TZOVaTitulo &t = *Titulos;
    Gerador.wGrupo("JUROS_MORA");
    Campo(tcStr, "TIPO", 1, 20, 1, TipoJurosToStr(t.CodigoMoraJuros));
    DataEValor(t.DataMoraJuros, t.CodigoMoraJuros == cjValorDia, t.ValorMoraJuros);
    Gerador.wGrupo("/JUROS_MORA");
}

void TBoletoW_Caixa::GerarPos_Vencimento()
{
    const TZOVaTitulo &t = *Titulos;
    const bool protesta = t.CodigoNegativacao == cnProtestarCorrido || t.CodigoNegativacao == cnProtestarUteis;
    Gerador.wGrupo("POS_VENCIMENTO");
    Campo(tcStr, "ACAO", 1, 20, 1, protesta ? "PROTESTAR" : "DEVOLVER");
    Campo(tcInt, "NUMERO_DIAS", 3, 3, 1, t.DiasDeProtesto());
    Gerador.wGrupo("/POS_VENCIMENTO");
}

void TBoletoW_Caixa::GerarPagador()
{
    const TZOVaSacado &p = Titulos->Sacado;
    Gerador.wGrupo("PAGADOR");
    if (fBoleto.Configuracoes().WebService.Operacao == tpInclui)
        Documento(p.CNPJCPF);
    Campo(tcStr, p.Pessoa != pFisica ? "RAZAO_SOCIAL" : "NOME", 1, 40, 1, p.NomeSacado);
    Gerador.wGrupo("ENDERECO");
    Campo(tcStr, "LOGRADOURO", 1, 40, 1, p.Logradouro);
    Campo(tcStr, "BAIRRO", 1, 15, 1, p.Bairro);
    Campo(tcStr, "CIDADE", 1, 15, 1, p.Cidade);
    Campo(tcStr, "UF", 2, 2, 1, p.UF);
    Campo(tcStr, "CEP", 8, 8, 1, p.CEP);
    Gerador.wGrupo("/ENDERECO");
    Gerador.wGrupo("/PAGADOR");
}

void TBoletoW_Caixa::GerarAvalista()
{
    const TZOVaSacadoAvalista &a = Titulos->Sacado.SacadoAvalista;
    if (a.CNPJCPF.empty())
        return;
    Gerador.wGrupo("SACADOR_AVALISTA");
    Documento(a.CNPJCPF);
    Campo(tcStr, a.Pessoa != pFisica ? "RAZAO_SOCIAL" : "NOME", 1, 40, 1, a.NomeAvalista);
    Gerador.wGrupo("/SACADOR_AVALISTA");
}

void TBoletoW_Caixa::GerarMulta()
{
    const TZOVaTitulo &t = *Titulos;
    Gerador.wGrupo("MULTA");
    DataEValor(t.DataMulta, t.MultaValorFixo, t.PercentualMulta);
    Gerador.wGrupo("/MULTA");
}

void TBoletoW_Caixa::GerarDescontos()
{
    const TZOVaTitulo &t = *Titulos;
    const auto desconto = [&](TDateTime data, TZOVaTipoDesconto tipo, Currency valor) {
        Gerador.wGrupo("DESCONTO");
        DataEValor(data, tipo == tdValorFixoAteDataInformada, valor);
        Gerador.wGrupo("/DESCONTO");
    };
    Gerador.wGrupo("DESCONTOS");
    desconto(t.DataDesconto, t.TipoDesconto, t.ValorDesconto);
    if (t.ValorDesconto2 > 0)
        desconto(t.DataDesconto2, t.TipoDesconto2, t.ValorDesconto2);
    Gerador.wGrupo("/DESCONTOS");
}

void TBoletoW_Caixa::GerarMensagens(const char *grupo, const std::vector<std::string> &mensagens)
{
    EmGrupos({grupo, "MENSAGENS"}, [&] {
        for (const std::string &m : mensagens)
            Campo(tcStr, "MENSAGEM", 1, 40, 0, m);
    });
}

void TBoletoW_Caixa::GerarFicha_Compensacao()
{
    GerarMensagens("FICHA_COMPENSACAO", Titulos->Mensagem.items());
}

void TBoletoW_Caixa::GerarRecibo_Pagador()
{
    GerarMensagens("RECIBO_PAGADOR", {Titulos->Instrucao1, Titulos->Instrucao2, Titulos->Instrucao3});
}

void TBoletoW_Caixa::GerarPagamento()
{
    const TZOVaTitulo &t = *Titulos;
    Gerador.wGrupo("PAGAMENTO");
    Campo(tcInt, "QUANTIDADE_PERMITIDA", 1, 2, 0, t.QtdePagamentoParcial);
    Campo(tcStr, "TIPO", 1, 20, 1, TipoPagamentoToStr(t.TipoPagamento));
    if (t.ValorMinPagamento > 0 || t.ValorMaxPagamento > 0)
    {
        Campo(tcDe2, "VALOR_MINIMO", 1, 15, 1, t.ValorMinPagamento);
        Campo(tcDe2, "VALOR_MAXIMO", 1, 15, 1, t.ValorMaxPagamento);
    }
    else
    {
        Campo(tcDe4, "PERCENTUAL_MINIMO", 1, 15, 1, t.PercentualMinPagamento);
        Campo(tcDe4, "PERCENTUAL_MAXIMO", 1, 15, 1, t.PercentualMaxPagamento);
    }
    Gerador.wGrupo("/PAGAMENTO");
}

bool TBoletoW_Caixa::LerRetorno(const std::string &resposta, TRetEnvio &r) const
{
    return TRetornoEnvioSOAP::LerResposta(TRetornoEnvio_Caixa(), resposta, r);
}

namespace
{

// Reads the current group of the reader: texts trimmed, an empty number or date as 0, a value that is none
// refused, never read as 0.
struct LeitorCaixa
{
    TLeitor &l;
    std::string Texto(const char *tag) { return Trim(l.rCampo(tcStr, tag).texto()); }
    [[noreturn]] void Recusar(const char *tag, const std::string &v)
    {
        throw EZOVaLeitorException("Conteúdo inválido em " + l.Caminho(tag) + ": \"" + v + "\"");
    }
    // The field read by `ler`: an empty one as T's zero, one `ler` cannot read refused.
    template <class T, class F>
    T Lido(const char *tag, F ler)
    {
        const std::string v = Texto(tag);
        if (v.empty())
            return T();
        const std::optional<T> x = ler(v);
        if (!x)
            Recusar(tag, v);
        return *x;
    }
    int Inteiro(const char *tag)
    {
        return Lido<int>(tag, [](const std::string &v) {
            return StrIsNumber(v) && v.size() <= 9 ? std::optional<int>(StrToIntDef(v, 0)) : std::nullopt;
        });
    }
    TDateTime Data(const char *tag)
    {
        return Lido<TDateTime>(
            tag, [](const std::string &v) { return v.size() == 10 ? TryISOToDateTime(v) : std::nullopt; });
    }
    Currency Valor(const char *tag)
    {
        return Lido<Currency>(tag, [](const std::string &v) { return Currency::tryFromText(v); });
    }
    // "YYYYMMDDhhnnss".
    TDateTime DataHora(const char *tag)
    {
        const std::string v = Texto(tag);
        if (v.empty())
            return TDateTime();
        const auto parte = [&](size_t p, size_t n) { return StrToIntDef(v.substr(p, n), -1); };
        if (v.size() == 14 && StrIsNumber(v))
            if (const auto d = TryEncodeDate(parte(0, 4), parte(4, 2), parte(6, 2)))
                if (parte(8, 2) < 24 && parte(10, 2) < 60 && parte(12, 2) < 60)
                    return TDateTime(d->value() + EncodeTime(parte(8, 2), parte(10, 2), parte(12, 2)).value());
        Recusar(tag, v);
    }
    // The group of that name in the group of the level above; an absent one is an empty group.
    std::string Grupo(int nivel, const char *nome, int item = 1)
    {
        std::string g = l.rExtrai(nivel, nome, {}, item);
        if (g.empty())
        {
            l.Nivel[size_t(nivel)].clear();
            l.Grupo.clear();
        }
        return g;
    }
    // CNPJ, or CPF when it is empty; NOME, or RAZAO_SOCIAL when it is empty.
    std::string Doc() { return Texto("CNPJ").empty() ? Texto("CPF") : Texto("CNPJ"); }
    std::string Nome() { return Texto("NOME").empty() ? Texto("RAZAO_SOCIAL") : Texto("NOME"); }
};

void LerTitulo(LeitorCaixa &l, TTituloRet &x)
{
    bool ok = false;
    x.NumeroDocumento = l.Texto("NUMERO_DOCUMENTO");
    x.Vencimento = l.Data("DATA_VENCIMENTO");
    x.ValorDocumento = l.Valor("VALOR");
    x.EspecieDoc = l.Texto("TIPO_ESPECIE");
    x.Aceite = StrToAceite(ok, l.Texto("FLAG_ACEITE"));
    x.DataDocumento = l.Data("DATA_EMISSAO");
    x.ValorAbatimento = l.Valor("VALOR_ABATIMENTO");
    x.EspecieMod = std::to_string(l.Inteiro("CODIGO_MOEDA"));
    x.ValorIOF = l.Valor("VALOR_IOF");
    // A reply without IDENTIFICACAO_EMPRESA keeps the document number read above.
    if (const std::string id = l.Texto("IDENTIFICACAO_EMPRESA"); !id.empty())
        x.NumeroDocumento = id;
    x.CodBarras = l.Texto("CODIGO_BARRAS");
    x.LinhaDig = l.Texto("LINHA_DIGITAVEL");
    x.URL = l.Texto("URL");

    l.Grupo(4, "JUROS_MORA");
    x.CodigoMoraJuros = StrToTipoJuros(ok, l.Texto("TIPO"));
    x.DataMoraJuros = l.Data("DATA");
    x.ValorMoraJuros = l.Valor(x.CodigoMoraJuros != cjValorDia ? "PERCENTUAL" : "VALOR");
    l.Grupo(4, "POS_VENCIMENTO");
    x.CodigoNegativacao = StrToTipoNegativacao(ok, l.Texto("ACAO"));
    x.DiasDeProtesto = l.Inteiro("NUMERO_DIAS");
    l.Grupo(4, "SACADOR_AVALISTA");
    x.SacadoAvalista.CNPJCPF = l.Doc();
    x.SacadoAvalista.NomeAvalista = l.Nome();
    l.Grupo(4, "PAGADOR");
    x.Sacado.CNPJCPF = l.Doc();
    x.Sacado.NomeSacado = l.Nome();
    l.Grupo(5, "ENDERECO");
    x.Sacado.Logradouro = l.Texto("LOGRADOURO");
    x.Sacado.Bairro = l.Texto("BAIRRO");
    x.Sacado.Cidade = l.Texto("CIDADE");
    x.Sacado.UF = l.Texto("UF");
    x.Sacado.CEP = l.Texto("CEP");
    l.Grupo(4, "MULTA");
    x.DataMulta = l.Data("DATA");
    x.PercentualMulta = l.Valor("VALOR");
    x.CodigoMulta = cmValorFixo;
    if (x.PercentualMulta.isZero())
    {
        x.PercentualMulta = l.Valor("PERCENTUAL");
        x.CodigoMulta = cmPercentual;
    }
    l.Grupo(4, "DESCONTOS");
    for (int n = 1; n <= 2; ++n)
    {
        l.Grupo(5, "DESCONTO", n);
        TDateTime &data = n == 1 ? x.DataDesconto : x.DataDesconto2;
        Currency &valor = n == 1 ? x.ValorDesconto : x.ValorDesconto2;
        data = l.Data("DATA");
        valor = l.Valor("VALOR");
        if (!valor.isZero())
            x.CodigoDesconto = cdValorFixo;
    }
    l.Grupo(4, "FICHA_COMPENSACAO");
    l.Grupo(5, "MENSAGENS");
    x.Mensagem.clear();
    for (int n = 1; !l.Grupo(6, "MENSAGEM", n).empty(); ++n)
        x.Mensagem.push_back(l.Texto("MENSAGEM"));
    l.Grupo(4, "RECIBO_PAGADOR");
    l.Grupo(5, "MENSAGENS");
    std::string *instrucoes[] = {&x.Instrucao1, &x.Instrucao2, &x.Instrucao3};
    for (int n = 1; n <= 3; ++n)
        *instrucoes[n - 1] = l.Grupo(6, "MENSAGEM", n).empty() ? std::string() : l.Texto("MENSAGEM");
    l.Grupo(4, "PAGAMENTO");
    x.QtdePagamentoParcial = l.Inteiro("QUANTIDADE_PERMITIDA");
    x.TipoPagamento = StrToTipoPagamento(ok, l.Texto("TIPO"));
    x.ValorMinPagamento = l.Valor("VALOR_MINIMO");
    x.ValorMaxPagamento = l.Valor("VALOR_MAXIMO");
    x.PercentualMinPagamento = l.Valor("PERCENTUAL_MINIMO");
    x.PercentualMaxPagamento = l.Valor("PERCENTUAL_MAXIMO");
}

} // namespace

bool TRetornoEnvio_Caixa::RetornoEnvio(TRetEnvio &r)
{
    return TRetornoEnvioSOAP::RetornoEnvio(r);
}

bool TRetornoEnvio_Caixa::LerRetorno(TRetEnvio &r)
{
    Leitor.Arquivo = StringReplace(Leitor.Arquivo, "sibar_base:", "");
    Leitor.Grupo = Leitor.Arquivo;
    LeitorCaixa l{Leitor};
    bool ok = false;
    try
    {
        r.CodRetorno = l.Texto("COD_RETORNO");
        r.OriRetorno = l.Texto("ORIGEM_RETORNO");
        r.MsgRetorno = l.Texto("MSG_RETORNO");
        l.Grupo(1, "HEADER");
        THeader &h = r.Header;
        h.Versao = l.Texto("VERSAO");
        h.Autenticacao = l.Texto("AUTENTICACAO");
        h.Usuario_Servico = l.Texto("USUARIO_SERVICO");
        h.Usuario = l.Texto("USUARIO");
        h.Operacao = StrToTipoOperacao(ok, l.Texto("OPERACAO"));
        h.Indice = l.Inteiro("INDICE");
        h.Sistema_Origem = l.Texto("SISTEMA_ORIGEM");
        h.Agencia = l.Inteiro("UNIDADE");
        h.Id_Origem = l.Texto("IDENTIFICADOR_ORIGEM");
        h.Data_Hora = l.DataHora("DATA_HORA");
        h.Id_Processo = l.Texto("ID_PROCESSO");

        TDadosRet &d = r.DadosRet;
        l.Grupo(1, "DADOS");
        d.Excecao = l.Texto("EXCECAO");
        l.Grupo(2, "CONTROLE_NEGOCIAL");
        d.ControleNegocial.OriRetorno = l.Texto("ORIGEM_RETORNO");
        d.ControleNegocial.CodRetorno = l.Texto("COD_RETORNO");
        d.ControleNegocial.NSU = l.Texto("NSU");
        l.Grupo(3, "MENSAGENS");
        d.ControleNegocial.Retorno = l.Texto("RETORNO");
        l.Grupo(2, "COMPROVANTE");
        d.Comprovante.Data = l.Data("DATA");
        d.Comprovante.Hora = l.Texto("HORA");
        for (const char *g : {"INCLUI_BOLETO", "BAIXA_BOLETO", "ALTERA_BOLETO"})
            if (!l.Grupo(2, g).empty())
            {
                d.IDBoleto.CodBarras = l.Texto("CODIGO_BARRAS");
                d.IDBoleto.LinhaDig = l.Texto("LINHA_DIGITAVEL");
                d.IDBoleto.NossoNum = l.Texto("NOSSO_NUMERO");
                d.IDBoleto.URL = l.Texto("URL");
                break;
            }
        l.Grupo(2, "CONSULTA_BOLETO");
        if (!l.Grupo(3, "TITULO").empty())
            LerTitulo(l, d.TituloRet);
    }
    catch (const std::exception &)
    {
        return false;
    }
    return true;
}

bool TBoletoW_Caixa::Aceito(const TRetEnvio &r) const
{
    // The bus answers for itself (COD_RETORNO) and the collection system for the title (CONTROLE_NEGOCIAL).
    const std::string negocial = Trim(r.DadosRet.ControleNegocial.CodRetorno);
    return TBoletoWSClass::Aceito(r) && (negocial.empty() || negocial == "0" || negocial == "00");
}

TBoletoWS::TBoletoWS(DOZErUrozor &boleto, TZOVaTransporteHTTP &transporte)
    : fBoleto(boleto), fTransporte(transporte), fBoletoWSClass(std::make_unique<TBoletoWSClass>(boleto, transporte)),
      fRetornoBanco(std::make_unique<TRetornoEnvioClass>())
{}

void TBoletoWS::SetBanco(TZOVaTipoCobranca Value)
{
    if (Value == fBanco)
        return;
    switch (Value)
    {
    case cobBancoDoBrasil:
        fBoletoWSClass = std::make_unique<TBoletoW_BancoBrasil>(fBoleto, fTransporte);
        fRetornoBanco = std::make_unique<TRetornoEnvio_BancoBrasil>();
        break;
    case cobCaixaEconomica:
        fBoletoWSClass = std::make_unique<TBoletoW_Caixa>(fBoleto, fTransporte);
        fRetornoBanco = std::make_unique<TRetornoEnvio_Caixa>();
        break;
    default:
        fBoletoWSClass = std::make_unique<TBoletoWSClass>(fBoleto, fTransporte);
        fRetornoBanco = std::make_unique<TRetornoEnvioClass>();
        break;
    }
    fBanco = Value;
}
