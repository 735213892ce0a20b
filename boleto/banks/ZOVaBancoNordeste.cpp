// ZOVaBancoNordeste.cpp - Banco do Nordeste (004): boleto, CNAB 400 remittance and return, code tables.
#include "boleto/banks/ZOVaBancoNordeste.h"

#include <cmath>

#include "boleto/banks/ZOVaMotivosCnab400.h"
#include "boleto/banks/ZOVaOcorrenciasCnab400.h"
#include "boleto/banks/ZOVaRemessaComum.h"

namespace
{

// Occurrence 51 (a rejected booklet entry) is read only: the member is written as "02".
constexpr TZOVaCodigoTipo kSoLeitura[] = {{51, toRetornoEntradaRejeitadaCarne}};

struct TOperacaoNordeste
{
    std::string_view Carteira, Tipo;
};
constexpr TOperacaoNordeste kOperacoes[] = {{"01", "21"}, {"02", "41"}, {"04", "21"},
                                            {"05", "41"}, {"06", "31"}, {"I", "51"}};

// Species of the detail (148-149).
constexpr TZOVaCodigoTexto kEspecies[] = {{1, "DM"}, {2, "NP"}, {3, "NS"}, {4, "CS"}, {11, "ND"}, {12, "DS"}};

// Columns 280 to 356 of a return detail, in order: a "1" flags the reason.
constexpr const char *kMotivosColuna[] = {
    "01-Falta valor do IOC.",
    "02-Não permite desconto/ abatimento.",
    "03-Código do serviço inválido",
    "04-Novo vencimento igual/ menor que o da entrada.",
    "05-Novo vencimento igual ao do Título.",
    "06-Espécie Documento Inválida.",
    "07-Espécie Documento Inexistente.",
    "08-Tipo Operação Inválida.",
    "09-Tipo Operação Inexistente.",
    "10-Contrato Proibido para esta Carteira.",
    "11-Falta Número do Contrato.",
    "12-Proibido Informar Tipo de Conta.",
    "13-Tipo de Conta do Contrato Inexistente.",
    "14-Dígito de Contrato não confere.",
    "15-Contrato Inexistente.",
    "16-Data de Emissão Inválida.",
    "17-Falta Valor do Título.",
    "18-Vencimento Inválido.",
    "19-Data Vencimento Anterior a Emissão.",
    "20-Falta Vencimento Desconto.",
    "21-Data Desconto Inválida.",
    "22-Data Desconto Posterior ao Vencimento.",
    "23-Falta Valor Desconto.",
    "24-Falta Mora-1-Dia.",
    "25-Banco/Agência Cobrador Inexistente.",
    "26-BCO/AGE Cobrador não Cadastrado.",
    "27-Código Pessoa Inválido.",
    "28-Falta CEP, Banco e Agência Cobrador.",
    "29-Falta Nome Sacado.",
    "30-Falta Endereço.",
    "31-Falta Cidade.",
    "32-Falta Estado.",
    "33-Estado Inválido.",
    "34-Falta CPF/ CGC do Sacado.",
    "35-Falta numeração - Bloquete emitido.",
    "36-Título Pré-Numerado já Existente.",
    "37-Dígito do Título Não Confere.",
    "38-Proibido Protestar.",
    "39-Proibido título pré-numerado p/ Correspondente.",
    "40-Dígito Cliente/ Contrato com Erro.",
    "41-Dígito Nosso Número com Erro.",
    "42-Título Inexistente.",
    "43-Título Liquidado.",
    "44-Título Não Pode Ser Baixado.",
    "45-Valor Nominal Incorreto.",
    "46-Proibido Taxa – Multa p/ Correspondente.",
    "47-Falta Tipo de Conta do Contrato.",
    "48-Tipo de Conta Inexistente.",
    "49-Dígito Contrato Não Confere.",
    "50-Dígito do Título Não Confere.",
    "51-Título Inexistente ou Liquidado.",
    "52-Valor Abatimento Inválido.",
    "53-Data Vencimento Inválida.",
    "54-Estado Inválido.",
    "55-Falta Tipo de Pessoa P/ Alteração de CGC/ CPF.",
    "56-CPF/ CGC com Erro.",
    "57-Data Emissão Inválida.",
    "58-Data Vencimento Desconto Inválida.",
    "59-Aceite Inválido para Espécie Documento.",
    "60-Não Aceite Inválido para Espécie Documento.",
    "61-Banco/ Agência Cobrador Inválido.",
    "62-Limite Operacional Não Cadastrado.",
    "63-Título já em situação de protesto.",
    "64-Proibido alterar vencimento título descontado.",
    "65-Proibido informar nosso número p/ cod. carteira.",
    "66-Falta vencimento desconto-2.",
    "67-Data desconto-2 inválida.",
    "68-Data desconto-2 posterior ao vencimento.",
    "69-Falta valor desconto-2.",
    "70-Data vencimento desconto-2 inválida.",
    "71-IOC maior que valor do título.",
    "72-CEP não pertence ao Estado.",
    "73-Seu número já existente.",
    "74-Moeda Inválida para o tipo de Operação.",
    "75-Moeda inexistente.",
    "76-Nosso número/ dígito com erro.",
    "77-Dias vencidos superior ao prazo de devolução.",
};
constexpr int kPrimeiraColuna = 280;
static_assert(std::size(kMotivosColuna) == 77);

// The agency, "00", the account and its digit: the same block in header and detail.
void ContaNordeste(TZOVaRegistroCNAB &r, const TZOVaCedente &c)
{
    r.Identificador("Agência", OnlyNumber(c.Agencia()), 4)
        .Texto("00")
        .Identificador("Conta", OnlyNumber(c.Conta()), 7)
        .Identificador("Dígito da Conta", Trim(c.ContaDigito).empty() ? "0" : Trim(c.ContaDigito), 1);
}

} // namespace

TZOVaBancoNordeste::TZOVaBancoNordeste(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 4;
    fpDigito = 3;
    fpNome = "Banco do Nordeste";
    fpTamanhoMaximoNossoNum = 7;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
}

std::string TZOVaBancoNordeste::CarteiraToTipoOperacao(std::string_view carteira)
{
    for (const TOperacaoNordeste &o : kOperacoes)
        if (carteira == o.Carteira)
            return std::string(o.Tipo);
    return std::string(carteira);
}

std::string TZOVaBancoNordeste::MotivoRejeicaoColuna(int coluna)
{
    const int i = coluna - kPrimeiraColuna;
    return i >= 0 && i < int(std::size(kMotivosColuna)) ? kMotivosColuna[i] : "";
}

std::string TZOVaBancoNordeste::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    fpModulo.CalculoPadrao();
    fpModulo.setMultiplicadorFinal(8);
    fpModulo.setDocumento(t.NossoNumero());
    fpModulo.Calcular();
    return std::to_string(fpModulo.DigitoFinal());
}

std::string TZOVaBancoNordeste::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    return ZOVaDescricaoOcorrenciaCnab400(TipoOCorrenciaToCod(t));
}

TZOVaTipoOcorrencia TZOVaBancoNordeste::CodOcorrenciaToTipo(int codigo) const
{
    return ZOVaOcorrenciaCnab400(kSoLeitura, codigo);
}

std::string TZOVaBancoNordeste::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    return ZOVaCodigoOcorrenciaCnab400({}, t);
}

std::string TZOVaBancoNordeste::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    return ZOVaMotivoCnab400(t, motivo);
}

TZOVaTipoOcorrencia TZOVaBancoNordeste::CodOcorrenciaToTipoRemessa(int codigo) const
{
    return ZOVaProcurarTipo(kZOVaInstrucoesCnab400, codigo).value_or(toRemessaRegistrar);
}

// ----- boleto ----------------------------------------------------------------------------------------------------

std::string TZOVaBancoNordeste::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TZOVaBancoNordeste::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    return c.Agencia() + " / " + c.Conta() + "-" + c.ContaDigito;
}

std::string TZOVaBancoNordeste::MontarCampoCarteira(const TZOVaTitulo &t) const
{
    return CarteiraToTipoOperacao(t.Carteira());
}

std::string TZOVaBancoNordeste::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    const std::string campoLivre =
        CnabIdentificador("Agência", OnlyNumber(c.Agencia()), 4) +
        CnabIdentificador("Conta", OnlyNumber(c.Conta()), 7) +
        CnabIdentificador("Dígito da Conta", Trim(c.ContaDigito).empty() ? "0" : Trim(c.ContaDigito), 1) +
        CnabIdentificador("Nosso Número", t.NossoNumero(), 7) + CalcularDigitoVerificador(t) +
        CnabIdentificador("Tipo de Operação", CarteiraToTipoOperacao(t.Carteira()), 2) + "000";
    return MontarCodigoBarrasComCampoLivre(t, campoLivre);
}

// ----- CNAB 400 remittance ---------------------------------------------------------------------------------------

void TZOVaBancoNordeste::GerarRegistroHeader400(int, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    TZOVaRegistroCNAB r(400);
    r.Texto("01REMESSA01").Brancos("COBRANCA", 15);
    ContaNordeste(r, c);
    r.Espacos(6)
        .Brancos(CnabSemControle(c.Nome), 30)
        .Texto("004")
        .Brancos("B. DO NORDESTE", 15)
        .Data(Hoje(), "ddmmyy")
        .Espacos(294)
        .Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

void TZOVaBancoNordeste::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const std::string instrucao = ZOVaInstrucaoCnab400(t);
    const std::string codigoEspecie = ZOVaEspecieCnab400(kEspecies, t.EspecieDoc, "Banco do Nordeste");

    const char *carteira = c.CaracTitulo == tcSimples     ? (c.ResponEmissao == tbBancoEmite ? "1" : "4")
                           : c.CaracTitulo == tcVinculada ? (c.ResponEmissao == tbBancoEmite ? "2" : "5")
                                                          : "I";
    // The fine goes as a whole percentage in two positions: a fraction or 100 % would be sent as another fine.
    const double percentual = ZOVaMultaPercentual(t);
    const double centesimos = std::nearbyint(percentual * 100);
    if (percentual < 0 || percentual >= 100 || std::fmod(centesimos, 100) != 0)
        throw EZOVaBoletoException("Multa de " + std::to_string(percentual) +
                                   "% não cabe nas duas posições inteiras do Banco do Nordeste");
    std::string instrucoes;
    if (t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento())
    {
        const int64_t dias = int64_t(t.DataProtesto().value() - t.Vencimento().value());
        if (dias > 99)
            throw EZOVaBoletoException("Protesto em " + std::to_string(dias) +
                                       " dias não cabe nas duas posições do Banco do Nordeste");
        instrucoes = "06" + CnabZeros(dias, 2);
    }
    else if (instrucao == "31")
        instrucoes = "9999";
    else
        instrucoes = CnabIdentificador("Instrução 1", Trim(t.Instrucao1), 2) +
                     CnabIdentificador("Instrução 2", Trim(t.Instrucao2), 2);
    if (t.DiasDeProtesto() > 99)
        throw EZOVaBoletoException("Prazo de protesto de " + std::to_string(t.DiasDeProtesto()) +
                                   " dias não cabe nas duas posições do Banco do Nordeste");
    const TDateTime desconto = ZOVaDataDesconto400(t);

    TZOVaRegistroCNAB r(400);
    r.Texto("1").Espacos(16);
    ContaNordeste(r, c);
    r.Zeros(int64_t(centesimos) / 100, 2)
        .Espacos(4)
        .Brancos(CnabSemControle(t.SeuNumero), 25)
        .Identificador("Nosso Número", t.NossoNumero(), 7)
        .Texto(CalcularDigitoVerificador(t))
        .Repete('0', 16)
        .Valor(t.ValorDesconto, 13)
        .Espacos(8)
        .Texto(carteira)
        .Texto(instrucao)
        .Brancos(CnabSemControle(t.NumeroDocumento), 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Repete('0', 7)
        .Espacos(1)
        .Brancos(codigoEspecie, 2)
        .Texto(t.Aceite == atSim ? "S" : "N")
        .Data(t.DataDocumento, "ddmmyy")
        .Texto(instrucoes)
        .Valor(t.ValorMoraJuros, 13)
        .Data(desconto, "ddmmyy")
        .Valor(t.ValorDesconto, 13)
        .Valor(t.ValorIOF, 13)
        .Valor(t.ValorAbatimento, 13)
        .Texto(s.Pessoa == pFisica     ? "01"
               : s.Pessoa == pJuridica ? "02"
                                       : "99")
        .ZerosDigitos(s.CNPJCPF, 14)
        .Brancos(CnabSemControle(s.NomeSacado), 40)
        .Brancos(CnabSemControle(s.Logradouro + " " + s.Numero), 40)
        .Brancos(CnabSemControle(s.Complemento), 12)
        .BrancosDigitos(s.CEP, 8)
        .Brancos(CnabSemControle(s.Cidade), 15)
        .Brancos(CnabSemControle(s.UF), 2)
        .Brancos(t.Mensagem.Count() > 0 ? CnabSemControle(t.Mensagem[0]) : "", 40)
        .Zeros(t.DiasDeProtesto() < 1 ? 99 : int64_t(t.DiasDeProtesto()), 2)
        .Texto("0")
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    aRemessa.Add(r.FimMaiusculas());
}

std::string TZOVaBancoNordeste::GerarRegistroHeader240(int)
{
    throw EZOVaBoletoException("O Banco do Nordeste não tem layout de remessa CNAB240: use o CNAB400");
}

std::string TZOVaBancoNordeste::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    return GerarRegistroHeader240(IndiceTitulo(t));
}

// ----- CNAB 400 return -------------------------------------------------------------------------------------------

void TZOVaBancoNordeste::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &c = Cedente();
    ValidarBancoRetorno(aRetorno.Count() > 0 ? int(CnabLerInt(aRetorno[0], 77, 3, -1)) : -1);
    const std::string &h = aRetorno[0];
    const std::string agencia = Trim(CnabCopy(h, 27, 4));
    const std::string conta = Trim(CnabCopy(h, 33, 7));
    const std::string contaDigito = CnabCopy(h, 40, 1);
    b.NumeroArquivo = int(CnabLerNumero(h, 109, 5));
    if (CnabCopy(h, 95, 2) != "00")
        b.DataArquivo = CnabLerData(h, 95, 6);
    if (CnabCopy(h, 120, 2) != "00")
        b.DataCreditoLanc = CnabLerData(h, 120, 6);
    // The beneficiary's document is in the first detail: a file of header and trailer has none.
    const std::string &primeiro = LinhaRetorno(aRetorno, aRetorno.Count() > 2 ? 1 : aRetorno.Count());
    const int64_t inscricao = CnabLerNumero(primeiro, 2, 2);
    const std::string documento =
        primeiro.empty() ? "" : OnlyNumber(CnabCopy(primeiro, inscricao == 11 ? 7 : 4, inscricao == 11 ? 11 : 14));
    ValidarDadosRetorno(agencia, conta, documento, false);
    if (b.LeCedenteRetorno)
    {
        // The kind first: the document's setter validates it as a CPF or a CNPJ by the kind.
        if (inscricao == 1 || inscricao == 11)
            c.TipoInscricao = pFisica;
        else if (inscricao == 2 || inscricao == 14)
            c.TipoInscricao = pJuridica;
        c.Nome = CnabLerTexto(h, 47, 30);
        if (!documento.empty())
            c.setCNPJCPF(documento);
        c.setAgencia(agencia);
        c.AgenciaDigito = "0";
        c.setConta(conta);
        c.ContaDigito = contaDigito;
    }

    b.ListadeBoletos.Clear();
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        if (CnabCopy(l, 1, 1) != "1")
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.SeuNumero = CnabCopy(l, 38, 25);
        t.NumeroDocumento = CnabCopy(l, 117, 10);
        LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 109, 2)));
        const bool liquidado = t.OcorrenciaOriginal.Tipo == toRetornoLiquidado;
        // A liquidation carries its credit date in columns 296-301, which are then no reasons. Each reason keeps
        // its number beside its text, so both lists stay parallel.
        for (int coluna = kPrimeiraColuna; coluna < kPrimeiraColuna + int(std::size(kMotivosColuna)); ++coluna)
            if (CnabCopy(l, size_t(coluna), 1) == "1" && !(liquidado && coluna >= 296 && coluna <= 301))
            {
                t.MotivoRejeicaoComando.Add(CnabZeros(coluna - kPrimeiraColuna + 1, 2));
                t.DescricaoMotivoRejeicaoComando.Add(MotivoRejeicaoColuna(coluna));
            }
        if (CnabCopy(l, 111, 2) != "00")
            t.DataOcorrencia = CnabLerData(l, 111, 6);
        if (CnabCopy(l, 147, 2) != "00")
            t.setVencimento(CnabLerData(l, 147, 6));
        t.setValorDocumento(CnabLerValor(l, 153, 13));
        t.ValorDespesaCobranca = CnabLerValor(l, 176, 13);
        t.ValorOutrasDespesas = CnabLerValor(l, 189, 13);
        t.ValorIOF = CnabLerValor(l, 215, 13);
        t.ValorAbatimento = CnabLerValor(l, 228, 13);
        t.ValorDesconto = CnabLerValor(l, 241, 13);
        t.ValorRecebido = CnabLerValor(l, 254, 13);
        t.ValorMoraJuros = CnabLerValor(l, 267, 13);
        t.setCarteira(CnabCopy(l, 108, 1));
        t.setNossoNumero(CnabCopy(l, 63, 7));
        if (liquidado)
            t.DataCredito = CnabLerData(l, 296, 6);
    }
}
