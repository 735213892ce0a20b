// ZOVaBancoUnicredES.cpp - Unicred ES (136), CNAB 400 detail and return.
#include "boleto/banks/ZOVaBancoUnicredES.h"

#include "boleto/banks/ZOVaRemessaComum.h"

// The constructor of TZOVaBancoUnicredRS runs first and the assignments here overwrite part of
// what it set. The name, the ten-digit maximum of the nosso número, the four-digit agency and the
// initial multiplier 0 stay as set there, so a change to them there reaches this bank too.
TZOVaBancoUnicredES::TZOVaBancoUnicredES(TZOVaBanco &holder) : TZOVaBancoUnicredRS(holder)
{
    fpNumero = 136;
    fpDigito = 8;
    fpTamanhoConta = 10;
    fpTamanhoCarteira = 2;
    fpCodParametroMovimento = "000";
    fpModuloMultiplicadorFinal = 9;
}

// Without the two carteira digits that the parent puts in front, the same number can get another
// check digit here than under bank 091.
std::string TZOVaBancoUnicredES::DefineNumeroDocumentoModulo(const TZOVaTitulo &t) const
{
    return t.NossoNumero();
}

std::string TZOVaBancoUnicredES::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TZOVaBancoUnicredES::CodDescontoToStr(TZOVaCodigoDesconto codigo)
{
    return codigo == cdValorFixo ? "1" : "0";
}

std::string TZOVaBancoUnicredES::CodJurosToStr(TZOVaCodigoJuros codigo, Currency valor)
{
    // The amount is tested before the code, so cjValorDia with a zero amount gives "5", not "1".
    if (valor == Currency())
        return "5"; // no interest: exempt
    // cjValorMensal has a code of its own here, while DefineCodigoMoraJuros of the parent sends it
    // as "5".
    switch (codigo)
    {
    case cjValorDia: return "1";
    case cjTaxaMensal: return "2";
    case cjValorMensal: return "3";
    case cjTaxaDiaria: return "4";
    default: return "5";
    }
}

// Asked only for a fine above zero; the detail writes "3" itself when there is none.
std::string TZOVaBancoUnicredES::CodMultaToStr(TZOVaCodigoMulta codigo)
{
    return codigo == cmValorFixo ? "1" : "2";
}

// The calls on the record fill its 400 positions from left to right, so a changed width shifts
// every field after it. aRemessa is touched only by the last line, so a title refused on the way
// leaves the file as it was.
void TZOVaBancoUnicredES::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    std::string nn, dv;
    ValidaNossoNumeroResponsavel(nn, dv, t);
    // Kept in a variable because it is used twice: it goes to 109-110 and, only when it is "04",
    // lets ValorAbatimento into the record; under other codes that field is zero.
    const std::string codRemessa = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    // Both the date and the days are needed. With either missing, the protest type goes as "3" and
    // the days as zero.
    const bool protesto = t.DataProtesto().value() > 0 && t.DiasDeProtesto() > 0;
    // A date before 2000 counts as no discount date: 31/12/1999 goes as an empty date, 01/01/2000
    // goes as it is.
    const bool comDesconto = t.DataDesconto.value() > 0 && t.DataDesconto >= EncodeDate(2000, 1, 1);

    TZOVaRegistroCNAB r(400);
    r.Texto("1")
        .Identificador("Agência", OnlyNumber(c.Agencia()), 5)
        .Texto(UmDigito("Dígito da agência", c.AgenciaDigito))
        // The bank's accounts have up to ten digits: all of them, zero-filled to the field.
        .Identificador("Conta", OnlyNumber(c.Conta()), 12)
        .Texto(UmDigito("Dígito da conta", c.ContaDigito))
        .Texto("0")
        .Zeros(CnabNumero(t.Carteira()), 3)
        .Repete('0', 13)
        .Brancos(CnabSemControle(t.SeuNumero), 25)
        .Zeros(fpNumero, 3)
        .Texto("00")
        .Espacos(25)
        .Texto("0")
        .Texto(t.PercentualMulta > 0 ? CodMultaToStr(t.MultaValorFixo ? cmValorFixo : cmPercentual) : "3")
        .Zeros(CnabCentesimos(t.PercentualMulta), 10)
        .Texto(CodJurosToStr(t.CodigoMoraJuros, t.ValorMoraJuros))
        .Texto("N")
        .Espacos(2)
        .Texto(codRemessa)
        .Brancos(CnabSemControle(t.SeuNumero), 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Repete('0', 10)
        .Texto(CodDescontoToStr(t.CodigoDesconto))
        .Data(t.DataDocumento, "ddmmyy")
        .Texto("0")
        .Texto(protesto ? DefineTipoDiasProtesto(t) : "3")
        .Identificador("Dias de protesto", protesto ? std::to_string(t.DiasDeProtesto()) : "0", 2)
        .Valor(t.ValorMoraJuros, 13)
        .Data(comDesconto ? t.DataDesconto : TDateTime(), "ddmmyy")
        .Valor(t.ValorDescontoAntDia, 13)
        .Identificador("Nosso Número", nn + dv, 11)
        .Texto("00")
        .Valor(codRemessa == "04" ? t.ValorAbatimento : Currency(), 13)
        .Texto(DefineTipoSacado(t))
        .ZerosDigitos(s.CNPJCPF, 14)
        .Brancos(CnabSemControle(s.NomeSacado), 40)
        .Brancos(CnabSemControle(s.Logradouro + " " + s.Numero), 40)
        .Brancos(CnabSemControle(s.Bairro), 12)
        .Brancos(CnabSemControle(s.CEP), 8)
        .Brancos(CnabSemControle(s.Cidade), 20)
        .Brancos(CnabSemControle(s.UF), 2)
        .Espacos(38)
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    // The record number is the count of lines already there plus one: the first title after a lone
    // header gets 000002.
    aRemessa.Add(r.FimMaiusculas());
}

void TZOVaBancoUnicredES::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    // An empty file hands over -1, a value no bank number has.
    ValidarBancoRetorno(aRetorno.Count() > 0 ? int(CnabLerInt(aRetorno[0], 77, 3, -1)) : -1);
    const std::string &h = aRetorno[0];
    const std::string codigo = CnabLerTexto(h, 108, 14);
    const std::string nome = CnabLerTexto(h, 47, 30);
    b.DataArquivo = CnabLerData(h, 95, 6);
    // Three lines are the least that hold a title between header and trailer. With fewer there is
    // no detail to take agency and account from, and only the company code of the header is
    // compared.
    if (aRetorno.Count() >= 3)
    {
        const std::string &l = aRetorno[1];
        const std::string agencia = CnabLerTexto(l, 18, size_t(fpTamanhoAgencia));
        const std::string conta = CnabLerTexto(l, 23, 8);
        const bool cpf = CnabLerNumero(l, 2, 2) == 1;
        ValidarDadosRetorno(agencia, conta, "", false);
        // The registered code is zero-filled before comparing, so "12345" matches "00000000012345"
        // in the header.
        if (!b.LeCedenteRetorno && codigo != CnabZeros(ced.CodigoCedente, 14))
            throw EZOVaBoletoException("Código da Empresa do arquivo inválido");
        ced.TipoInscricao = cpf ? pFisica : pJuridica;
        if (b.LeCedenteRetorno)
        {
            try
            {
                // Both numbers end at position 17: a CNPJ fills 4-17 and a CPF only the last
                // eleven, 7-17.
                ced.setCNPJCPF(cpf ? CnabCopy(l, 7, 11) : CnabCopy(l, 4, 14));
            }
            catch (const EZOVaBoletoException &)
            {}
            ced.CodigoCedente = codigo;
            ced.Nome = nome;
            ced.setAgencia(agencia);
            ced.AgenciaDigito = "0";
            ced.setConta(conta);
            ced.ContaDigito = CnabCopy(l, 31, 1);
        }
    }
    else if (!b.LeCedenteRetorno && codigo != CnabZeros(ced.CodigoCedente, 14))
        throw EZOVaBoletoException("Código da Empresa do arquivo inválido");

    // Cleared only after the checks above, so a file they refuse leaves the earlier titles in the
    // list.
    b.ListadeBoletos.Clear();
    // Header and last line are left out: of five lines, indexes 1 to 3 are read.
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        if (CnabCopy(l, 1, 1) != "1")
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.SeuNumero = CnabCopy(l, 280, 26);
        t.NumeroDocumento = CnabCopy(l, 117, 10);
        LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 109, 2)));
        t.DataOcorrencia = CnabLerData(l, 111, 6);
        // An empty date leaves the due date of the new title unset instead of writing zero over
        // it.
        if (const TDateTime d = CnabLerData(l, 147, 6); d.value() != 0)
            t.setVencimento(d);
        t.setValorDocumento(CnabLerValor(l, 153, 13));
        t.ValorAbatimento = CnabLerValor(l, 228, 13);
        t.ValorDesconto = CnabLerValor(l, 241, 13);
        t.ValorPago = CnabLerValor(l, 254, 13);
        t.ValorMoraJuros = CnabLerValor(l, 267, 13);
        t.ValorRecebido = CnabLerValor(l, 306, 13);
        // Ten characters, 46-55, by the maximum the parent constructor sets.
        t.setNossoNumero(CnabCopy(l, 46, size_t(fpTamanhoMaximoNossoNum)));
        t.Liquidacao.Banco = int(CnabLerInt(l, 166, 3, -1));
        t.Liquidacao.Agencia = CnabCopy(l, 169, 4);
        t.Liquidacao.Origem.clear();
        t.DataCredito = CnabLerData(l, 176, 6);
    }
}
