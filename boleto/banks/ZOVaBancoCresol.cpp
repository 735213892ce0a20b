// ZOVaBancoCresol.cpp - Cresol through Bradesco (237, correspondent 133).
#include "boleto/banks/ZOVaBancoCresol.h"

namespace
{

// Remittance instructions (109-110) beyond Bradesco's: 10 and 11 cancel a protest (not 18 and 19), 20 a new
// amount.
constexpr TZOVaCodigoTipo kRemessa[] = {
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaCancelarInstrucaoProtesto},
    {20, toRemessaAlterarValorTitulo},
};

// Bradesco's species codes (148-149).
constexpr std::pair<std::string_view, const char *> kEspecies[] = {
    {"CH", "01"}, {"DM", "02"}, {"DS", "04"}, {"DR", "06"},  {"LC", "07"}, {"NP", "12"}, {"RC", "17"},
    {"ND", "19"}, {"WR", "26"}, {"DE", "27"}, {"DAM", "28"}, {"DU", "29"}, {"EC", "30"}, {"OU", "99"},
};

// What sets Cresol apart in the remittance is data rather than overridden methods: the inherited
// record code gets this table through the constructor. Static storage keeps the table, and the two
// arrays it refers to, alive for the whole program.
constexpr TZOVaLayoutUniprime kCresol{
    .NomeBancoHeader = "BRADESCO",
    .NomeCedenteADireita = true,
    .CodigoMX = false,
    .CodigoEmpresaConvenio = true,
    .Posicao63 = "   ",
    .DescontoAntecipacao = false,
    .CondicaoTipo2 = true,
    .Posicoes140Zeros = false,
    .AceiteN = false,
    .Instrucoes157 = TZOVaLayoutUniprime::SemInstrucoes,
    .IOF = true,
    .EnderecoComComplemento = false,
    .Final335 = TZOVaLayoutUniprime::Nada,
    .ZerosMensagem322 = true,
    .Especies = kEspecies,
    .Remessa = kRemessa,
    .Motivos = {},
    .Banco = "A Cresol através do Bradesco",
};

} // namespace

TZOVaBancoCresol::TZOVaBancoCresol(TZOVaBanco &holder) : TZOVaUniprime(holder, kCresol)
{
    // These assignments run after the base constructor, so they replace whatever it stored in the
    // same fields.
    fpNumero = 237;
    fpDigito = 2;
    fpNome = "Bradesco";
    fpNumeroCorrespondente = 133;
    fpTamanhoAgencia = 5;
    fRetorno240Proprio = false;
}

// Bradesco's barcode has four agency digits.
std::string TZOVaBancoCresol::Agencia4() const
{
    const std::string agencia = OnlyNumber(Cedente().Agencia());
    // Only a leading zero is dropped: "01234" gives "1234", while "12345" keeps its five digits
    // and "1234" stays as it is.
    return agencia.size() == 5 && agencia[0] == '0' ? agencia.substr(1) : agencia;
}

void TZOVaBancoCresol::LerRetorno400(const TStringList &aRetorno)
{
    // Taken before the base reader runs, because that reader validates through
    // ValidarDadosRetorno, which uses this field. Fewer than three lines means no detail between
    // header and trailer; the field is then emptied, so the agency of an earlier file cannot
    // linger.
    fAgenciaRetorno = aRetorno.Count() >= 3 ? CnabLerTexto(aRetorno[1], 25, 5) : std::string();
    TZOVaUniprime::LerRetorno400(aRetorno);
    // Done after the base reader, so that the agency from 25-29 is the one that stays.
    if (Boleto().LeCedenteRetorno && aRetorno.Count() >= 3)
        Cedente().setAgencia(fAgenciaRetorno);
}

// An empty agency is passed on empty; any other is replaced by the one LerRetorno400 stored.
bool TZOVaBancoCresol::ValidarDadosRetorno(std::string_view aAgencia, std::string_view aContaCedente,
                                           std::string_view aCNPJCPF, bool aValidaCodCedente) const
{
    // Only the CNAB 400 reader passes an agency, read where the generic layout has it.
    return TZOVaUniprime::ValidarDadosRetorno(aAgencia.empty() ? aAgencia : fAgenciaRetorno, aContaCedente, aCNPJCPF,
                                              aValidaCodCedente);
}
