// ZOVaUniprime.cpp - Uniprime (099) and the records its variants share.
#include "boleto/banks/ZOVaUniprime.h"

#include "boleto/banks/ZOVaBancoBradesco.h"
#include "boleto/banks/ZOVaMotivosCnab400.h"
#include "boleto/banks/ZOVaRemessaComum.h"
#include "boleto/banks/ZOVaSegmentos240.h"

namespace
{

// Occurrence texts of the return where Uniprime's manual writes them otherwise than Bradesco's.
constexpr TZOVaCodigoTexto kTexto400[] = {
    {10, "10-Baixado Conforme Instruções da Agência"},
    {16, "16-Titulo Pago em Cheque - Vinculado"},
    {22, "22-Titulo com Pagamento Cancelado"},
};
// Replaces kTexto400 in TipoOcorrenciaToDescricao when the layout is c240; a code not listed here
// takes Bradesco's text.
constexpr TZOVaCodigoTexto kTexto240[] = {
    {40, "40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario"},
};

// Uniprime's texts over the shared CNAB 400 reason table.
constexpr TZOVaMotivoTexto kMotivos[] = {
    {toRetornoBaixaRejeitada, 42, "42-Codigo para baixa/devolucao invalido"},
    {toRetornoComandoRecusado, 28, "28-Código de desconto inválido"},
    {toRetornoDebitoTarifas, 13, "13-Tarifa titulo pago no Uniprime"},
    {toRetornoDebitoTarifas, 110, "110-Tarifa reg/pagto Uniprime"},
};

// Remittance instructions (109-110) beyond Bradesco's: 20 for a new amount.
constexpr TZOVaCodigoTipo kRemessa[] = {
    {20, toRemessaAlterarValorTitulo},
};

// Species of the detail (148-149), compared with the trimmed EspecieDoc as typed.
constexpr std::pair<std::string_view, const char *> kEspecies[] = {
    {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},     {"REC", "05"},
    {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"Outros", "99"},
};

// The constructor copies this row into fLayout, where a variant changes single fields. The spans
// own nothing: they point at the arrays above, which live as long as the program, and an array
// given by a variant must do the same.
constexpr TZOVaLayoutUniprime kUniprime{
    .NomeBancoHeader = "UNIPRIME",
    .NomeCedenteADireita = false,
    .CodigoMX = true,
    .CodigoEmpresaConvenio = false,
    .Posicao63 = "000",
    .DescontoAntecipacao = true,
    .CondicaoTipo2 = true,
    .Posicoes140Zeros = true,
    .AceiteN = true,
    .Instrucoes157 = TZOVaLayoutUniprime::Instrucoes,
    .IOF = true,
    .EnderecoComComplemento = false,
    .Final335 = TZOVaLayoutUniprime::PrimeiraMensagem,
    .ZerosMensagem322 = false,
    .Especies = kEspecies,
    .Remessa = kRemessa,
    .Motivos = kMotivos,
    .Banco = "O Uniprime",
};

// The message line n (from 0) with no line break of its own, empty past the last.
std::string LinhaMensagem(const TZOVaTitulo &t, size_t n)
{
    return n < t.Mensagem.Count() ? CnabSemControle(t.Mensagem[n]) : std::string();
}

} // namespace

// The number, digit and name are set in the body, after the shared constructor. A derived
// constructor runs later still, so what it assigns to these fields or to fLayout prevails.
TZOVaUniprime::TZOVaUniprime(TZOVaBanco &holder) : TZOVaUniprime(holder, kUniprime)
{
    fpNumero = 99;
    fpDigito = 4;
    fpNome = "Uniprime";
}

// Takes the layout row and sets the field sizes the family shares. With the closing "0" they add
// up to the 25 positions of the barcode's free field: 4 + 2 + 11 + 7 + 1.
TZOVaUniprime::TZOVaUniprime(TZOVaBanco &holder, const TZOVaLayoutUniprime &layout)
    : TZOVaBancoClass(holder), fLayout(layout)
{
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
}

// ----- numbers and barcode -------------------------------------------------------------------------------------

std::string TZOVaUniprime::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // Bradesco's rule: weights 2 to 7 over wallet and nosso número, remainder 1 giving "P".
    fpModulo.CalculoPadrao();
    // Set after CalculoPadrao and before Calcular, so that 7 is the last weight in force for the
    // sum. fpModulo is shared by the bank's calculations and keeps its state between calls, which
    // is why the whole setup is repeated here.
    fpModulo.setMultiplicadorFinal(7);
    fpModulo.setDocumento(t.Carteira() + t.NossoNumero());
    fpModulo.Calcular();
    return ZOVaDigitoNossoNumeroBradesco(fpModulo);
}

// Strips punctuation but does not cut: the width of 4 is imposed by CnabIdentificador in
// MontarCodigoBarras. Being virtual, it lets a variant change the agency in the barcode and in the
// printed code together, while the CNAB 400 detail reads the beneficiary's agency directly.
std::string TZOVaUniprime::Agencia4() const
{
    return OnlyNumber(Cedente().Agencia());
}

std::string TZOVaUniprime::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    const std::string conta = OnlyNumber(c.Conta());
    // Agency "0123", wallet "09", nosso número "00000000457" and account "0012345" give "0123"
    // "09" "00000000457" "0012345" "0", 25 digits. The nosso número's check digit is not part of
    // it.
    return MontarCodigoBarrasComCampoLivre(
        t, CnabIdentificador("Agência", Agencia4(), 4) + CnabIdentificador("Carteira", t.Carteira(), 2) +
               CnabIdentificador("Nosso Número", t.NossoNumero(), 11) + CnabIdentificador("Conta", conta, 7) + "0");
}

// Gives wallet/number-digit, as in "09/00000000457-" and the digit. The digit here is the
// calculated one; the "0" that DigitoNossoNumero gives a title numbered by the bank belongs to the
// remittance alone.
std::string TZOVaUniprime::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return t.Carteira() + "/" + t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

// Agency 0123-4 and account 0012345-6 print as "0123-4/0012345-6". The account is printed as it
// was typed, unlike the barcode, which keeps only its digits.
std::string TZOVaUniprime::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    return Agencia4() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

// ----- code tables ---------------------------------------------------------------------------------------------

TZOVaTipoOcorrencia TZOVaUniprime::CodOcorrenciaToTipo(int codigo) const
{
    // LayoutRemessa decides which layout's codes are used, also when a return is being decoded, so
    // it has to match the file before any lookup. An unknown code becomes
    // toRetornoOutrasOcorrencias instead of an error.
    return ZOVaProcurarTipo(ZOVaOcorrenciasRetornoBradesco(), Boleto().LayoutRemessa == c240, codigo)
        .value_or(toRetornoOutrasOcorrencias);
}

std::string TZOVaUniprime::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    // The reverse lookup falls back to 2, written "02", so the result is never empty and can be
    // turned back into a number by TipoOcorrenciaToDescricao.
    return CnabZeros(
        ZOVaProcurarCodigo(ZOVaOcorrenciasRetornoBradesco(), Boleto().LayoutRemessa == c240, t).value_or(2), 2);
}

std::string TZOVaUniprime::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    // The type goes through its code, because the texts are keyed by code: Uniprime's own table is
    // tried first, then Bradesco's for the same layout.
    const int codigo = int(CnabNumero(TipoOCorrenciaToCod(t)));
    const bool e240 = Boleto().LayoutRemessa == c240;
    // The two tables differ in length and so in type; the explicit span on one side lets the
    // conditional convert the other.
    const char *texto = ZOVaProcurarTexto(e240 ? std::span<const TZOVaCodigoTexto>(kTexto240) : kTexto400, codigo);
    if (!texto)
        texto = ZOVaTextoOcorrenciaBradesco(codigo, e240);
    // Every member has a text: one without a code of its own reads as code 02.
    return texto ? texto : "02-Entrada Confirmada";
}

std::string TZOVaUniprime::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    // The table comes from fLayout, so a variant that replaces Motivos gets its own texts without
    // overriding this method.
    return ZOVaMotivoCnab400(t, motivo, fLayout.Motivos);
}

TZOVaTipoOcorrencia TZOVaUniprime::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // The member's own table wins over Bradesco's: for Uniprime, 20 gives
    // toRemessaAlterarValorTitulo here and the second lookup is not reached.
    if (const auto tipo = ZOVaProcurarTipo(fLayout.Remessa, codigo))
        return *tipo;
    // A Bradesco code whose instruction the member sends under a code of its own is not the member's.
    const auto tipo = ZOVaProcurarTipo(ZOVaInstrucoesRemessaBradesco(), codigo);
    return tipo && !ZOVaProcurarCodigo(fLayout.Remessa, *tipo) ? *tipo : toRemessaRegistrar;
}

int TZOVaUniprime::CodigoRemessa(TZOVaTipoOcorrencia tipo) const
{
    // Same order as CodOcorrenciaToTipoRemessa, so a code written in a remittance reads back as
    // the same instruction. A type in neither table is sent as 1, a registration.
    if (const auto codigo = ZOVaProcurarCodigo(fLayout.Remessa, tipo))
        return *codigo;
    return ZOVaProcurarCodigo(ZOVaInstrucoesRemessaBradesco(), tipo).value_or(1);
}

// ----- CNAB 400 ------------------------------------------------------------------------------------------------

void TZOVaUniprime::GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    const std::string nome = CnabSemControle(c.Nome);
    // The fields must add up to 400: 46 up to the company code, 76 with the name, 94 with the
    // bank, 117 with the file number, then 277 blanks and the six-digit sequence.
    TZOVaRegistroCNAB r(400);
    r.Texto("01REMESSA01")
        .Brancos("COBRANCA", 15)
        .Identificador(fLayout.CodigoEmpresaConvenio ? "Convênio" : "Código do Cedente",
                       Trim(fLayout.CodigoEmpresaConvenio ? c.Convenio : c.CodigoCedente), 20);
    if (fLayout.NomeCedenteADireita)
        r.BrancosEsq(nome, 30);
    else
        r.Brancos(nome, 30);
    // The number comes from fpNumero, so a variant's header carries its own bank number, such as
    // 084, though the name beside it comes from the layout row.
    r.Zeros(fpNumero, 3).Brancos(fLayout.NomeBancoHeader, 15).Data(Hoje(), "ddmmyy").Espacos(8);
    // The sequence is fixed at 000001, so the header has to be the first line added; later records
    // number themselves from aRemessa.Count().
    r.Texto(fLayout.CodigoMX ? "MX" : "  ").Zeros(numeroRemessa, 7).Espacos(277).Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

std::string TZOVaUniprime::DigitoNossoNumero(const TZOVaTitulo &t) const
{
    // Tested first, so no digit is calculated over the wallet alone.
    if (t.NossoNumero().empty())
        return "0";
    // A title the bank numbers goes with eleven zeros and digit 0.
    if (Cedente().ResponEmissao == tbBancoEmite && CnabNumero(t.NossoNumero()) == 0)
        return "0";
    return CalcularDigitoVerificador(t);
}

void TZOVaUniprime::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    // Checked before anything is built. The detail joins aRemessa only when complete, so an
    // exception up to that point leaves the list as it was.
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const std::string nn = CnabIdentificador("Nosso Número", t.NossoNumero(), 11);
    const std::string digito = DigitoNossoNumero(t);
    // The field has one position, so a longer digit is refused. An empty one passes and goes as a
    // blank.
    if (c.ContaDigito.size() > 1)
        throw EZOVaBoletoException("Dígito da conta do cedente deve ter uma posição: " + c.ContaDigito);
    // A wallet that is not a number is sent as zeros in the company block instead of raising.
    const std::string carteira = Trim(t.Carteira());
    // Wallet, agency and account as the bank identifies the company (021-037), repeated in the message record.
    const std::string empresa = CnabIdentificador("Carteira", StrIsNumber(carteira) ? carteira : "0", 3) +
                                CnabIdentificador("Agência", OnlyNumber(c.Agencia()), 5) +
                                CnabIdentificador("Conta", OnlyNumber(c.Conta()), 7) + CnabBrancos(c.ContaDigito, 1);
    const int codigo = CodigoRemessa(t.OcorrenciaOriginal.Tipo);
    // The typed text stays when no row matches: "DM" becomes "01", while a code typed as "01"
    // passes through unchanged. Case counts, so "dm" finds no row.
    std::string especie = t.EspecieDoc;
    for (const auto &[sigla, cod] : fLayout.Especies)
        if (Trim(t.EspecieDoc) == sigla)
            especie = cod;
    const double multa = ZOVaMultaPercentual(t);

    // Every either-or from here on writes the same width on both sides; a branch of another width
    // would shift all later fields of the 400.
    TZOVaRegistroCNAB r(400);
    r.Texto("1").Espacos(19).Texto("0").Texto(empresa).Brancos(CnabSemControle(t.SeuNumero), 25);
    // From 063: three positions of the layout, the fine flag at 066, the rate in hundredths at
    // 067-070 (2% goes as 0200), the nosso número at 071-081 and its digit at 082.
    r.Texto(fLayout.Posicao63)
        .Texto(t.PercentualMulta > 0 ? "2" : "0")
        .Zeros(CnabCentesimos(multa), 4)
        .Texto(nn)
        .Texto(digito);
    if (fLayout.DescontoAntecipacao)
        r.Valor(t.ValorDescontoAntDia, 10);
    else
        r.Espacos(10);
    r.Texto(t.CarteiraEnvio == tceCedente ? "2" : "1").Espacos(12).Texto(fLayout.CondicaoTipo2 ? "2" : " ");
    r.Espacos(2)
        .Zeros(int64_t(codigo), 2)
        .Brancos(CnabSemControle(t.NumeroDocumento), 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Repete(fLayout.Posicoes140Zeros ? '0' : ' ', 8)
        .Brancos(CnabSemControle(especie), 2)
        .Texto(fLayout.AceiteN ? "N" : " ")
        .Data(t.DataDocumento, "ddmmyy");
    // Each case fills exactly the four positions 157-160.
    switch (fLayout.Instrucoes157)
    {
    case TZOVaLayoutUniprime::Instrucoes:
        // A protest date counts only when later than the due date, and then replaces the typed
        // instructions: due 10/03 and protest 20/03 give "0610". Without one, code 31 sends "9999"
        // and other codes send Instrucao1 and Instrucao2.
        if (t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento())
        {
            // Protest in so many days; a count of 100 or more does not fit the two positions.
            const int dias = DaysBetween(t.Vencimento(), t.DataProtesto());
            if (dias > 99)
                throw EZOVaBoletoException("Protesto em " + std::to_string(dias) +
                                           " dias não cabe nas duas posições da remessa");
            r.Texto("06").Zeros(int64_t(dias), 2);
        }
        else if (codigo != 31)
            r.Identificador("Instrução 1", Trim(t.Instrucao1), 2).Identificador("Instrução 2", Trim(t.Instrucao2), 2);
        else
            r.Texto("9999");
        break;
    case TZOVaLayoutUniprime::SemInstrucoes: r.Espacos(4); break;
    case TZOVaLayoutUniprime::InstrucoesZeradas: r.Texto("0000"); break;
    }
    // No discount date before 2000: the field's zeros.
    const bool comDesconto = t.DataDesconto.value() > 0 && t.DataDesconto >= EncodeDate(2000, 1, 1);
    r.Valor(t.ValorMoraJuros, 13).Data(comDesconto ? t.DataDesconto : TDateTime(), "ddmmyy").Valor(t.ValorDesconto, 13);
    if (fLayout.IOF)
        r.Valor(t.ValorIOF, 13);
    else
        r.Espacos(13);
    // A payer who is neither a person nor a company goes as "99".
    r.Valor(t.ValorAbatimento, 13)
        .Texto(s.Pessoa == pFisica     ? "01"
               : s.Pessoa == pJuridica ? "02"
                                       : "99")
        .ZerosDigitos(s.CNPJCPF, 14)
        .Brancos(CnabSemControle(s.NomeSacado), 40);
    // One 40-position field either way. The short form suits a layout whose Final335 carries
    // district, city and state apart.
    if (fLayout.EnderecoComComplemento)
        r.Brancos(CnabSemControle(s.Logradouro + " " + s.Numero + " " + s.Complemento), 40);
    else
        r.Brancos(CnabSemControle(s.Logradouro + " " + s.Numero + " " + s.Bairro + " " + s.Cidade + " " + s.UF), 40);
    r.Espacos(12).Brancos(CnabSemControle(s.CEP), 8);
    // Each case writes 60 positions, the last as 20 + 38 + 2, ending at 394 just before the
    // sequence number.
    switch (fLayout.Final335)
    {
    case TZOVaLayoutUniprime::PrimeiraMensagem: r.Brancos(LinhaMensagem(t, 0), 60); break;
    case TZOVaLayoutUniprime::Nada: r.Espacos(60); break;
    case TZOVaLayoutUniprime::BairroCidadeUF:
        r.Brancos(CnabSemControle(s.Bairro), 20)
            .Brancos(CnabSemControle(s.Cidade), 38)
            .Brancos(CnabSemControle(s.UF), 2);
        break;
    }
    // Count is read before Add: with only the header in the list, this detail is 000002.
    r.Zeros(int64_t(aRemessa.Count()) + 1, 6);
    // Must come before the message record is built, since that one takes its number from Count:
    // after detail 000002 it is 000003.
    aRemessa.Add(r.FimMaiusculas());

    // Message record: the second to the fifth message lines.
    if (std::string m = ZOVaMensagem400(t, empresa, nn, digito, fLayout.ZerosMensagem322, aRemessa.Count()); !m.empty())
        aRemessa.Add(std::move(m));
}

// ----- CNAB 240 ------------------------------------------------------------------------------------------------

// No CNAB 240 remittance of its own: the file is refused at its header, before any title.
std::string TZOVaUniprime::GerarRegistroHeader240(int)
{
    throw EZOVaBoletoException(std::string(fLayout.Banco) + " não tem layout de remessa CNAB240: use o CNAB400");
}

std::string TZOVaUniprime::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    // Ends in the same refusal, so both entry points raise one message; nothing is returned.
    return GerarRegistroHeader240(IndiceTitulo(t));
}

void TZOVaUniprime::LerRetorno240(const TStringList &aRetorno)
{
    // Variants that clear fRetorno240Proprio leave here, before any field is read at Uniprime's
    // positions.
    if (!fRetorno240Proprio)
        return TZOVaBancoClass::LerRetorno240(aRetorno);
    DOZErUrozor &b = Boleto();
    TZOVaCedente &c = Cedente();
    const std::string &h = LerHeaderRetorno240(aRetorno);
    const std::string documento = OnlyNumber(CnabCopy(h, 19, 14));
    // Only the digits are compared, so punctuation in the registered CNPJ or CPF does not matter.
    // With LeCedenteRetorno on, the file's beneficiary is adopted below instead of being checked.
    if (!b.LeCedenteRetorno && documento != OnlyNumber(c.CNPJCPF()))
        throw EZOVaBoletoException("CNPJ\\CPF do arquivo inválido");
    if (b.LeCedenteRetorno)
    {
        c.Nome = CnabLerTexto(h, 73, 30);
        c.setCNPJCPF(documento);
        c.Convenio = CnabLerTexto(h, 33, 20);
    }
    // Set in both modes, from the file: "1" is a person, anything else a company.
    c.TipoInscricao = CnabCopy(h, 18, 1) == "1" ? pFisica : pJuridica;
    // With `false`, every later detail that is not a T goes to the second function, not just
    // segment U.
    ZOVaLerSegmentosTU(
        b, aRetorno, false,
        [this](TZOVaTitulo &t, const std::string &l) {
            ZOVaCamposSegmentoT(t, l);
            t.setNossoNumero(CnabCopy(l, 38, 11));
            // Read before the reasons, whose texts depend on the occurrence type. The five reason
            // codes then stand at 214, 216, 218, 220 and 222.
            LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 16, 2)));
            // "00" is a reason too; only blanks are none.
            for (size_t m = 0; m < 5; ++m)
                if (const std::string motivo = CnabCopy(l, 214 + 2 * m, 2); !Trim(motivo).empty())
                    AdicionarMotivo(t, motivo);
        },
        [](TZOVaTitulo &t, const std::string &l) {
            LerValoresSegmentoU(t, l);
            // Assigned after LerValoresSegmentoU, so the amount at 078-092 is the one that stays.
            t.ValorRecebido = CnabLerValor(l, 78, 15);
        });
}
