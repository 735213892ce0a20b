// ZOVaBancoMercantil.cpp - Banco Mercantil (389), CNAB 400 remittance layout.
#include "boleto/banks/ZOVaBancoMercantil.h"

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaModulo11.h"

namespace
{

// Remittance movement codes (109-110), both ways.
constexpr TZOVaCodigoTipo kRemessa[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaOutrasOcorrencias},
};

// Left-aligned and zero-filled on the right; a value of anything but digits, or longer than its field, raises
// naming the field, so the own-number block keeps its 15 characters.
std::string ZerosDireita(std::string_view campo, std::string_view valor, size_t largura)
{
    const std::string v = Trim(valor);
    if (v.size() > largura || (!v.empty() && !StrIsNumber(v)))
        throw EZOVaBoletoException(std::string(campo) + " \"" + v + "\" não cabe nas " + std::to_string(largura) +
                                   " posições numéricas do Banco Mercantil");
    return v + std::string(largura - v.size(), '0');
}

} // namespace

TZOVaBancoMercantil::TZOVaBancoMercantil(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 389;
    fpDigito = 1;
    fpNome = "Banco Mercantil";
    fpTamanhoMaximoNossoNum = 6;
    fpTamanhoCarteira = 2;
}

std::string TZOVaBancoMercantil::BlocoSemDigito(const TZOVaTitulo &t) const
{
    const std::string modalidade = Trim(Cedente().Modalidade);
    return ZerosDireita("Agência", Cedente().Agencia(), 4) + (modalidade.size() == 2 ? modalidade : "22") +
           CnabIdentificador("Carteira", t.Carteira(), 2) + ZerosDireita("Nosso Número", t.NossoNumero(), 6);
}

std::string TZOVaBancoMercantil::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    return ZOVaDigitoModulo11(fpModulo, BlocoSemDigito(t));
}

std::string TZOVaBancoMercantil::FormataNossoNumero(const TZOVaTitulo &t) const
{
    return BlocoSemDigito(t) + CalcularDigitoVerificador(t);
}

TZOVaTipoOcorrencia TZOVaBancoMercantil::CodOcorrenciaToTipo(int) const
{
    // The bank's return codes are not mapped here: every one reads as an occurrence of its own, never as a
    // remittance kind (which would make a payment look like a registration).
    return toRetornoOutrasOcorrencias;
}

TZOVaTipoOcorrencia TZOVaBancoMercantil::CodOcorrenciaToTipoRemessa(int codigo) const
{
    return ZOVaProcurarTipo(kRemessa, codigo).value_or(toRemessaRegistrar);
}

std::string TZOVaBancoMercantil::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    return MontarCodigoBarrasComCampoLivre(t, FormataNossoNumero(t) +
                                                  ZerosDireita("Código do Cedente", Cedente().CodigoCedente, 9) +
                                                  (t.ValorDesconto > 0 ? "2" : "0"));
}

std::string TZOVaBancoMercantil::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return FormataNossoNumero(t).substr(4);
}

std::string TZOVaBancoMercantil::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.CodigoCedente;
}

void TZOVaBancoMercantil::GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    TZOVaRegistroCNAB r(400);
    r.Texto("01REMESSA01")
        .Brancos("COBRANCA", 15)
        .Brancos(OnlyNumber(c.Agencia()), 4)
        .Zeros(OnlyNumber(c.CNPJCPF()), 15)
        .Espacos(1)
        .Brancos(c.Nome, 30)
        .Texto("389")
        .Texto("BANCO MERCANTIL")
        .Data(Hoje(), "ddmmyy")
        .Espacos(281)
        .Texto("01600   ")
        .Zeros(numeroRemessa, 5)
        .Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

void TZOVaBancoMercantil::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const std::string movimento = CnabZeros(ZOVaProcurarCodigo(kRemessa, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
    const std::string cep = OnlyNumber(s.CEP); // the eight digits: a stored "80010-000" would lose its last one
    TZOVaRegistroCNAB r(400);
    r.Texto("1")
        .Texto(t.PercentualMulta > 0 ? "092" : "000")
        .Zeros(CnabCentesimos(ZOVaMultaPercentual(t)), 13)
        .Data(IncDay(t.Vencimento(), 1), "ddmmyy")
        .Espacos(5)
        .Identificador("Código do Cedente", c.CodigoCedente, 9)
        .Zeros(t.SeuNumero, 25)
        .Texto(FormataNossoNumero(t))
        .Espacos(5)
        .Zeros(OnlyNumber(c.CNPJCPF()), 15)
        .Valor(t.ValorDocumento(), 10)
        .Texto("1")
        .Texto(movimento)
        .Brancos(t.NumeroDocumento, 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Texto("389")
        .Texto("00000")
        .Texto("01")
        .Texto(t.Aceite == atSim ? "S" : "N")
        .Data(t.DataDocumento, "ddmmyy")
        // Instruction codes are numbers: "7" goes as "07" (zeros on the right would make it instruction 70).
        .Zeros(Trim(t.Instrucao1), 2)
        .Zeros(Trim(t.Instrucao2), 2)
        .Valor(t.ValorMoraJuros, 13)
        .Data(t.DataDesconto.value() > 0 ? t.DataDesconto : TDateTime(), "ddmmyy")
        .Valor(t.ValorDesconto, 13)
        .Repete('0', 13)
        .Repete('0', 13)
        .Texto(s.Pessoa == pFisica     ? "01"
               : s.Pessoa == pJuridica ? "02"
                                       : "99")
        .Zeros(OnlyNumber(s.CNPJCPF), 14)
        .Brancos(s.NomeSacado, 40)
        .Brancos(s.Logradouro + s.Numero, 40)
        .Brancos(s.Bairro, 12)
        .Texto(cep.substr(0, 8) + std::string(8 - std::min<size_t>(8, cep.size()), '0'))
        .Brancos(s.Cidade, 15)
        .Brancos(s.UF, 2)
        .Brancos(s.Avalista(), 30)
        .Espacos(12)
        .Texto("1")
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    aRemessa.Add(r.FimMaiusculas());
}

// No CNAB 240 detail of its own: the file is refused at its header, before any title.
std::string TZOVaBancoMercantil::GerarRegistroHeader240(int)
{
    throw EZOVaBoletoException("O Banco Mercantil não tem layout de remessa CNAB240: use o CNAB400");
}

std::string TZOVaBancoMercantil::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    return GerarRegistroHeader240(IndiceTitulo(t));
}
