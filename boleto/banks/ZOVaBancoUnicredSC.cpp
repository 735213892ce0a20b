// ZOVaBancoUnicredSC.cpp - Unicred SC through Bradesco (237), Bradesco-shaped CNAB 400 detail.
#include "boleto/banks/ZOVaBancoUnicredSC.h"

#include "boleto/banks/ZOVaBancoBradesco.h"
#include "boleto/banks/ZOVaRemessaComum.h"

namespace
{

// Species of the detail (148-149), compared with the trimmed EspecieDoc as typed.
constexpr std::pair<std::string_view, const char *> kEspecies[] = {
    {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"REC", "05"},
    {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"OU", "99"},
};

} // namespace

// The base constructor has already run, so these assignments replace the identity Unicred RS set
// up, and inherited code that reads the fields works with 237 from here on.
TZOVaBancoUnicredSC::TZOVaBancoUnicredSC(TZOVaBanco &holder) : TZOVaBancoUnicredRS(holder)
{
    fpNumero = 237;
    fpDigito = 2;
    fpNome = "BRADESCO";
    fpTamanhoMaximoNossoNum = 11;
    fpCodParametroMovimento = "MX";
    fpModuloMultiplicadorFinal = 7;
}

std::string TZOVaBancoUnicredSC::DefineCampoLivreCodigoBarras(const TZOVaTitulo &t) const
{
    // The free field takes the wallet's last two digits while the CNAB 400 detail writes three, so
    // wallet 009 goes in as 09 here and as 009 there.
    return ZOVaCampoLivreBradesco(Cedente(), Carteira2(t), t.NossoNumero());
}

// Gives the two-digit code for a known abbreviation and otherwise hands the typed text back. " DM
// " is trimmed for the comparison and becomes 01; "dm" does not match, because case counts, and
// comes back unchanged.
std::string TZOVaBancoUnicredSC::DefineEspecieDoc(const TZOVaTitulo &t) const
{
    for (const auto &[sigla, codigo] : kEspecies)
        if (Trim(t.EspecieDoc) == sigla)
            return codigo;
    return t.EspecieDoc;
}

void TZOVaBancoUnicredSC::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    // The dates are checked before anything is built, so a title refused here adds nothing to
    // aRemessa.
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    std::string nn, dv;
    // The number and its digit are obtained once and used twice, in the detail and in the message
    // record, so that both name the same title.
    ValidaNossoNumeroResponsavel(nn, dv, t);
    const std::string codRemessa = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    // One flag drives both the fine indicator and its rate: without a fine they are 0 and 0000,
    // never a mix of the two.
    const bool multa = t.PercentualMulta > 0;

    TZOVaRegistroCNAB r(400);
    r.Texto("1")
        .Espacos(19)
        .Texto("0")
        // The title's wallet (009 in Bradesco's collection), so the file and the barcode name the same one.
        .Zeros(CnabNumero(t.Carteira()), 3)
        .Texto("0")
        .Identificador("Agência", OnlyNumber(c.Agencia()), 4)
        .Identificador("Conta", OnlyNumber(c.Conta()), 7)
        .Texto(UmDigito("Dígito da conta", c.ContaDigito))
        .Brancos(CnabSemControle(t.SeuNumero), 25)
        .Texto("000")
        .Texto(multa ? "2" : "0")
        .Zeros(multa ? CnabCentesimos(ZOVaMultaPercentual(t)) : 0, 4)
        .Identificador("Nosso Número", nn, 11)
        .Texto(dv)
        .Valor(t.ValorDescontoAntDia, 10)
        .Texto("2")
        .Espacos(12)
        .Texto("2")
        .Espacos(2)
        .Texto(codRemessa)
        .Brancos(CnabSemControle(t.NumeroDocumento), 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Repete('0', 8)
        .Brancos(CnabSemControle(DefineEspecieDoc(t)), 2)
        .Texto("N")
        .Data(t.DataDocumento, "ddmmyy")
        .Texto(InstrucoesProtesto(t, codRemessa))
        .Valor(t.ValorMoraJuros, 13)
        .Data(t.DataDesconto, "ddmmyy")
        .Valor(t.ValorDesconto, 13)
        .Valor(t.ValorIOF, 13)
        .Valor(t.ValorAbatimento, 13)
        .Texto(DefineTipoSacado(t))
        .ZerosDigitos(s.CNPJCPF, 14)
        .Brancos(CnabSemControle(s.NomeSacado), 40)
        .Brancos(CnabSemControle(s.Logradouro + " " + s.Numero), 40)
        .Brancos(t.Mensagem.Count() > 0 ? CnabSemControle(t.Mensagem[0]) : std::string(), 12)
        .Brancos(CnabSemControle(s.CEP), 8)
        .Brancos(CnabSemControle(s.Bairro), 20)
        .Brancos(CnabSemControle(s.Cidade), 38)
        .Brancos(CnabSemControle(s.UF), 2)
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    // The sequence number was taken as Count() + 1 before this Add, so after a lone header the
    // detail is 000002. The message record has to follow its detail, hence the order of these two
    // calls.
    aRemessa.Add(r.FimMaiusculas());
    AdicionarMensagem400(t, nn, dv, aRemessa);
}
