// ZOVaBancoDaycoval.cpp - Banco Daycoval (707), CNAB 400 remittance and return layout.
#include "boleto/banks/ZOVaBancoDaycoval.h"

#include <algorithm>
#include <string>
#include <vector>

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaAgenciaOperacao.h"
#include "boleto/banks/ZOVaInstrucoesRemessa.h"
#include "boleto/banks/ZOVaRemessaComum.h"

namespace
{

// Wallets whose check digit leaves the agency out.
constexpr std::string_view kCarteirasSemAgencia[] = {"116", "117", "119", "134", "135", "136", "104", "147", "105",
                                                     "112", "212", "166", "113", "126", "131", "145", "150", "168"};

// Return occurrences (109-110). Codes sharing an occurrence convert back to the first of them.
constexpr TZOVaCodigoTipo kRetorno[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {5, toRetornoAlteracaoSeuNumero},
    {6, toRetornoLiquidado},
    {8, toRetornoLiquidadoEmCartorio},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixaPorTerSidoLiquidado},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixaRejeitada},
    {16, toRetornoInstrucaoRejeitada},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {22, toRetornoAlteracaoSeuNumero},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRecebimentoInstrucaoNaoProtestar},
    {28, toRetornoDebitoTarifas},
    {40, toRetornoDebitoTarifas},
    {43, toRetornoProtestado},
    {96, toRetornoDebitoTarifas},
    {97, toRetornoDebitoTarifas},
    {98, toRetornoDebitoTarifas},
    {99, toRetornoDebitoTarifas},
};

// Texts keyed by the return code. Codes 22, 40 and 96 to 99 have no row because lookups come
// through TipoOCorrenciaToCod, which gives the first code of a shared occurrence: 22 is described
// under 5, the others under 28.
constexpr TZOVaCodigoTexto kTexto[] = {
    {2, "02 Entrada Confirmada"},
    {3, "03 Entrada Rejeitada"},
    {5, "05 Campo Livre Alterado"},
    {6, "06 Liquidação Normal"},
    {8, "08 Liquidação em Cartório"},
    {9, "09 Baixa Automática"},
    {10, "10 Baixa pôr ter sido liquidado"},
    {12, "12 Confirma Abatimento"},
    {13, "13 Abatimento Cancelado"},
    {14, "14 Vencimento Alterado"},
    {15, "15 Baixa Rejeitada"},
    {16, "16 Instrução Rejeitada"},
    {19, "19 Confirma Recebimento de Ordem de Protesto"},
    {20, "20 Confirma Recebimento de Ordem de Sustação"},
    {23, "23 Título enviado para Cartório"},
    {24, "24 Confirma recebimento de ordem de não protestar"},
    {28, "28 Débito de tarifas/custas – Correspondentes"},
    {43, "43 Baixado por ter sido protestado"},
};

// Instruction codes of the detail (109-110); any other occurrence registers ("01").
constexpr TZOVaCodigoTipo kInstrucao[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarUsoEmpresa},
    {8, toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {10, toRemessaNaoProtestar},
    {11, toRemessaDispensarJuros},
};

// Document kinds of the detail (148-149).
constexpr std::pair<std::string_view, const char *> kEspecies[] = {
    {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"},
};

// Modulo 10, weights 2, 1, 2 ... from the right, a product above 9 counting as the sum of its digits.
char DigitoModulo10(std::string_view s)
{
    // The text must hold digits only, as each character is turned into a number by subtracting
    // '0'. Example "27": 7 x 2 = 14 counts as 1 + 4 = 5, 2 x 1 = 2, the sum is 7 and the digit is
    // 10 - 7 = 3.
    int soma = 0, peso = 2;
    for (auto it = s.rbegin(); it != s.rend(); ++it)
    {
        const int p = (*it - '0') * peso;
        soma += p / 10 + p % 10;
        // Switches the weight between 2 and 1.
        peso = 3 - peso;
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten; without it the result
    // would not be a digit character.
    return char('0' + (10 - soma % 10) % 10);
}

} // namespace

TZOVaBancoDaycoval::TZOVaBancoDaycoval(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    // The base class works with these values, and the methods below reuse fpNumero for the bank
    // field and fpTamanhoMaximoNossoNum for the width read from the return.
    fpNumero = 707;
    fpDigito = 2;
    fpNome = "Banco Daycoval";
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 3;
}

// ----- numbers and barcode -------------------------------------------------------------------------------------

std::string TZOVaBancoDaycoval::NossoNumero10(const TZOVaTitulo &t) const
{
    // The one place that gives the number its ten-digit form. The check digit, the printed field
    // and the bar code all use it, so they cannot disagree about padding; the remittance detail
    // has its own form of eight digits.
    return CnabIdentificador("Nosso Número", Trim(t.NossoNumero()), 10);
}

std::string TZOVaBancoDaycoval::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    const std::string carteira = Trim(t.Carteira());
    // The comparison is on the trimmed text, not on the number: " 116" is found, "0116" is not.
    const bool semAgencia = std::find(std::begin(kCarteirasSemAgencia), std::end(kCarteirasSemAgencia), carteira) !=
                            std::end(kCarteirasSemAgencia);
    // Agency (4), wallet (3) and number (10) make 17 digits, or 13 without the agency. The weights
    // run from the right, so leaving out the agency at the left does not shift the weights of the
    // rest. With agency 0001, wallet 121 and number 123 the sum is 17 and the digit 3.
    const std::string digitos = (semAgencia ? std::string() : CnabIdentificador("Agência", Cedente().Agencia(), 4)) +
                                CnabIdentificador("Carteira", carteira, 3) + NossoNumero10(t);
    return std::string(1, DigitoModulo10(digitos));
}

std::string TZOVaBancoDaycoval::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    // With the same values, agency 0001, wallet 121 and number 123, this prints
    // "121/0000000123-3".
    return Trim(t.Carteira()) + "/" + NossoNumero10(t) + "-" + CalcularDigitoVerificador(t);
}

std::string TZOVaBancoDaycoval::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    // Agency, account and their digits go in as stored, without padding, since this text is for
    // reading and not for a fixed-width field.
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

std::string TZOVaBancoDaycoval::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    // Only the bank's free field is put together here; the base class builds the rest of the bar
    // code around it. The check digit comes from the same method as the printed one, so both
    // change together.
    return MontarCodigoBarrasComCampoLivre(t, ZOVaCampoLivreAgenciaOperacao(c.Agencia(), Trim(t.Carteira()),
                                                                            Trim(c.Operacao), NossoNumero10(t),
                                                                            CalcularDigitoVerificador(t)));
}

// ----- code tables ---------------------------------------------------------------------------------------------

TZOVaTipoOcorrencia TZOVaBancoDaycoval::CodOcorrenciaToTipo(int codigo) const
{
    // A code without a row becomes "other occurrences" instead of an error, so one unknown code
    // does not stop the reading of a return.
    return ZOVaProcurarTipo(kRetorno, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZOVaBancoDaycoval::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    // The way back is not one to one: a return with code 96 is read as toRetornoDebitoTarifas,
    // which is written as "28", the first row with that occurrence.
    return CnabZeros(ZOVaProcurarCodigo(kRetorno, t).value_or(2), 2);
}

std::string TZOVaBancoDaycoval::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    // Goes from occurrence to code and from code to text, so kTexto needs no occurrences of its
    // own. The null test matters because a std::string must not be built from a null pointer.
    const char *texto = ZOVaProcurarTexto(kTexto, StrToIntDef(TipoOCorrenciaToCod(t), 0));
    return texto ? texto : "";
}

TZOVaTipoOcorrencia TZOVaBancoDaycoval::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // A code without a row counts as a registration, the same default the detail applies when it
    // writes "01".
    return ZOVaProcurarTipo(kZOVaInstrucoesRemessa400, codigo).value_or(toRemessaRegistrar);
}

// ----- CNAB 400 ------------------------------------------------------------------------------------------------

void TZOVaBancoDaycoval::GerarRegistroHeader400(int, TStringList &aRemessa)
{
    TZOVaRegistroCNAB r(400);
    // The calls are positional and their widths must add up to 400: the company code lands at
    // 27-38, the name at 47-76, the bank at 77-79 and the date at 95-100. LerRetorno400 reads the
    // same places in the return header, so widening one field shifts all that follow.
    r.Texto("01REMESSA01")
        .Brancos("COBRANCA", 15)
        .Brancos(Cedente().CodigoCedente, 12)
        .Espacos(8)
        .Brancos(Cedente().Nome, 30)
        .Zeros(fpNumero, 3)
        .Brancos("BANCO DAYCOVAL", 15)
        .Data(Hoje(), "ddmmyy")
        .Espacos(294)
        .Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

void TZOVaBancoDaycoval::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    // A date value of zero or less means no date. Both tests come before the notices and the
    // record, so a title refused here leaves no trace in either list.
    if (t.Vencimento().value() <= 0)
        throw EZOVaBoletoException("Título sem data de vencimento");
    if (t.DataDocumento.value() <= 0)
        throw EZOVaBoletoException("Título sem data do documento");
    // The detail has no field for interest, fine, IOF, abatement or protest: the title goes without them, and the
    // remittance's notices say so, so the shop can charge them another way.
    std::vector<std::string> semCampo;
    if (t.ValorMoraJuros > 0)
        semCampo.emplace_back("juros de mora");
    if (t.PercentualMulta > 0)
        semCampo.emplace_back("multa");
    if (t.ValorIOF > 0)
        semCampo.emplace_back("IOF");
    if (t.ValorAbatimento > 0)
        semCampo.emplace_back("abatimento");
    // A protest date counts only when it falls after the due date; a positive number of days
    // counts by itself.
    if ((t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento()) || t.DiasDeProtesto() > 0)
        semCampo.emplace_back("protesto");
    if (!semCampo.empty())
    {
        // Joins the names as a Portuguese list: two give "multa e IOF", three give "juros de mora,
        // multa e IOF".
        std::string lista = semCampo[0];
        for (size_t i = 1; i < semCampo.size(); ++i)
            lista += (i + 1 == semCampo.size() ? " e " : ", ") + semCampo[i];
        // A notice rather than an exception: the title is still sent, and one line names
        // everything that was left out of it.
        Boleto().AvisosRemessa.Add("Título " + t.Identificacao() + " enviado sem " + lista +
                                   ": o CNAB400 do Banco Daycoval não os leva");
    }
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    // The detail has eight positions for the nosso número: its digits right-aligned, never cut.
    const std::string nn = CnabIdentificador("Nosso Número", Trim(t.NossoNumero()), 8);
    // The kind code is written twice in the detail, near the start and again before the payer's
    // document. Anything that is neither a person nor a company gets "03".
    const char *tipoSacado = s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "03";
    std::string especie = t.EspecieDoc;
    // Compared without regard to case or outer blanks, so " dm" gives "01". A kind without a row
    // goes out as it was typed.
    for (const auto &[sigla, codigo] : kEspecies)
        if (SameText(Trim(t.EspecieDoc), sigla))
            especie = codigo;
    // Digits only, then filled with zeros on the right to eight: "01310-100" gives "01310100" and
    // "12345" gives "12345000". The std::min in the fill keeps the unsigned subtraction from
    // wrapping when there are more than eight digits.
    const std::string cep = OnlyNumber(s.CEP);
    TZOVaRegistroCNAB r(400);
    // One chained call per field, in file order, adding up to 400 columns: the number at 63-70 and
    // again at 76-83, the instruction at 109-110, the due date at 121-126, the value at 127-139.
    // The last field is this line's own place in the file, the lines already added plus one, so
    // the first detail after the header gets 000002.
    r.Texto("1")
        .Texto(tipoSacado)
        .Zeros(OnlyNumber(c.CNPJCPF()), 14)
        .Brancos(c.CodigoCedente, 20)
        .Brancos(t.SeuNumero, 25)
        .Texto(nn)
        .Texto("00000")
        .Texto(nn)
        .Espacos(24)
        .Texto(c.ResponEmissao == tbCliEmite ? "4" : "3")
        .Zeros(int64_t(ZOVaProcurarCodigo(kInstrucao, t.OcorrenciaOriginal.Tipo).value_or(1)), 2)
        .BrancosEsq(CnabDireita(t.SeuNumero, 10), 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Zeros(fpNumero, 3)
        .Texto("00000")
        .Brancos(especie, 2)
        .Texto("N")
        .Data(t.DataDocumento, "ddmmyy")
        .Texto("0000")
        .Repete('0', 13)
        .Data(t.DataDesconto.value() > 0 ? t.DataDesconto : TDateTime(), "ddmmyy")
        .Valor(t.ValorDesconto, 13)
        .Repete('0', 26)
        .Texto(tipoSacado)
        .Zeros(OnlyNumber(s.CNPJCPF), 14)
        .Brancos(s.NomeSacado, 30)
        .Espacos(10)
        .Brancos(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40)
        .Brancos(s.Bairro, 12)
        .Texto(cep.substr(0, 8) + std::string(8 - std::min<size_t>(8, cep.size()), '0'))
        .Brancos(s.Cidade, 15)
        .Brancos(s.UF, 2)
        .Brancos(s.Avalista(), 30)
        .Espacos(10)
        .Texto("00")
        .Texto("0")
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    // The finished record is added only here, so an exception raised while the fields were being
    // prepared leaves the remittance without a partial line.
    aRemessa.Add(r.FimMaiusculas());
    // These records must come after the detail has been added, since they belong to the title just
    // written and follow it in the file.
    if (t.ListaDadosNFe.Count() > 0)
        GerarRegistrosNFe(t, aRemessa);
}

void TZOVaBancoDaycoval::GerarRegistrosNFe(const TZOVaTitulo &t, TStringList &aRemessa) const
{
    ZOVaRegistrosNFe400(t, aRemessa, false);
}

// No CNAB 240 layout of its own: the file is refused at its header, before any title.
std::string TZOVaBancoDaycoval::GerarRegistroHeader240(int)
{
    throw EZOVaBoletoException("O Banco Daycoval não tem layout de remessa CNAB240: use o CNAB400");
}

std::string TZOVaBancoDaycoval::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    // Returns nothing, as the header method always throws; a caller that skips the header still
    // meets the same refusal at the first title.
    return GerarRegistroHeader240(IndiceTitulo(t));
}

void TZOVaBancoDaycoval::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    ValidarBancoRetorno(aRetorno.Count() > 0 ? int(CnabLerInt(aRetorno[0], 77, 3, -1)) : -1);
    const std::string &h = aRetorno[0];
    const std::string codigo = CnabLerTexto(h, 27, 12);
    const std::string nome = CnabLerTexto(h, 47, 30);
    b.NumeroArquivo = int(CnabLerNumero(h, 109, 5));
    b.DataArquivo = CnabLerData(h, 95, 6);
    // The header carries the code as the remittance writes it (left-aligned): compared without leading zeros.
    const auto semZeros = [](std::string_view v) {
        // Both sides are cut down to the same form: "000123" and "123   " become "123", and a code
        // of zeros alone becomes empty.
        const std::string t = Trim(v);
        const size_t i = t.find_first_not_of('0');
        return i == std::string::npos ? std::string() : t.substr(i);
    };
    // Checked only when the beneficiary was set up by the program; when it is to be read from the
    // file, there is nothing yet to compare with.
    if (!b.LeCedenteRetorno && semZeros(codigo) != semZeros(ced.CodigoCedente))
        throw EZOVaBoletoException("Código da Empresa do arquivo inválido.");
    // Three lines are the least that hold a detail between header and trailer, and the
    // beneficiary's document is found only in a detail.
    if (aRetorno.Count() >= 3)
    {
        const std::string &l1 = aRetorno[1];
        // The document field spans 4-17. A CNPJ fills all 14 columns, while a CPF has its 11
        // digits at the right end, 7-17.
        const bool cpf = CnabLerNumero(l1, 2, 2) == 1;
        // The kind is set before the document because the document's setter validates by it.
        ced.TipoInscricao = cpf ? pFisica : pJuridica;
        if (b.LeCedenteRetorno)
        {
            ced.setCNPJCPF(cpf ? CnabCopy(l1, 7, 11) : CnabCopy(l1, 4, 14));
            ced.CodigoCedente = codigo;
            ced.Nome = nome;
        }
    }

    // Cleared only after the header checks, so a file refused by them leaves the titles of an
    // earlier reading in place.
    b.ListadeBoletos.Clear();
    // Runs from the line after the header to the one before the trailer: of five lines it visits
    // 1, 2 and 3. Written as i + 1 < Count because Count - 1 on an unsigned value would wrap at
    // zero.
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        if (CnabCopy(l, 1, 1) != "1")
            continue;
        // The title already belongs to the list; the reference is filled in place and needs no
        // adding afterwards.
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.SeuNumero = CnabCopy(l, 38, 25);
        t.NumeroDocumento = CnabCopy(l, 117, 10);
        LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 109, 2)));
        // There is room for a single two-character reason, and a blank one adds nothing to the
        // title.
        if (const std::string motivo = Trim(CnabCopy(l, 378, 2)); !motivo.empty())
            AdicionarMotivo(t, motivo);
        t.DataOcorrencia = CnabLerData(l, 111, 6);
        // A day of "00" means the bank sent no due date, so the title keeps the value it was
        // created with.
        if (CnabCopy(l, 147, 2) != "00")
            t.setVencimento(CnabLerData(l, 147, 6));
        t.setValorDocumento(CnabLerValor(l, 153, 13));
        t.ValorDespesaCobranca = CnabLerValor(l, 176, 13);
        t.ValorIOF = CnabLerValor(l, 215, 13);
        t.ValorAbatimento = CnabLerValor(l, 228, 13);
        t.ValorDesconto = CnabLerValor(l, 241, 13);
        t.ValorRecebido = CnabLerValor(l, 254, 13);
        t.ValorMoraJuros = CnabLerValor(l, 267, 13);
        // Ten digits from column 95, so 95-104, the width set in the constructor; the eight-digit
        // form belongs to the remittance alone.
        t.setNossoNumero(CnabCopy(l, 95, size_t(fpTamanhoMaximoNossoNum)));
        t.setCarteira(CnabCopy(l, 108, 1));
    }
}
