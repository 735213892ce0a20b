// pcnConversaoNFe.cpp - code tables of the NF-e enumerations and the DANFE descriptions.
#include "fiscal/nfe/pcnConversaoNFe.h"
#include "fiscal/nfe/pcnConversaoNFeNT.h"

#include <array>
#include <cmath>
#include <span>

#include "base/ZOVaUtil.h"

namespace
{
template <class E, size_t N>
using Tabela = std::array<TCodigoEnum<E>, N>;

constexpr Tabela<TpcnFinalidadeNFe, 4> kFinNFe{
    {{"1", fnNormal}, {"2", fnComplementar}, {"3", fnAjuste}, {"4", fnDevolucao}}};
constexpr Tabela<TpcnModeloDF, 2> kModeloDF{{{"55", moNFe}, {"65", moNFCe}}};
constexpr Tabela<TpcnVersaoDF, 4> kVersaoDF{{{"2.00", ve200}, {"3.00", ve300}, {"3.10", ve310}, {"4.00", ve400}}};
constexpr Tabela<TpcnVersaoQrCode, 3> kVersaoQrCode{{{"0", veqr000}, {"1", veqr100}, {"2", veqr200}}};
constexpr Tabela<TpcnTipoOperacao, 4> kTpOP{
    {{"1", toVendaConcessionaria}, {"2", toFaturamentoDireto}, {"3", toVendaDireta}, {"0", toOutros}}};
constexpr Tabela<TpcnCondicaoVeiculo, 3> kCondVeic{{{"1", cvAcabado}, {"2", cvInacabado}, {"3", cvSemiAcabado}}};
constexpr Tabela<TpcnTipoArma, 2> kTpArma{{{"0", taUsoPermitido}, {"1", taUsoRestrito}}};
constexpr Tabela<TpcnIndEscala, 3> kIndEscala{{{"S", ieRelevante}, {"N", ieNaoRelevante}, {"", ieNenhum}}};
constexpr Tabela<TpcnModalidadeFrete, 6> kModFrete{{{"0", mfContaEmitente},
                                                    {"1", mfContaDestinatario},
                                                    {"2", mfContaTerceiros},
                                                    {"3", mfProprioRemetente},
                                                    {"4", mfProprioDestinatario},
                                                    {"9", mfSemFrete}}};
// Three operations share the event reception service; reading the name back gives the last of them.
constexpr Tabela<TLayOut, 17> kServico{{
    {"NfeRecepcao", LayNfeRecepcao},
    {"NfeRetRecepcao", LayNfeRetRecepcao},
    {"NfeCancelamento", LayNfeCancelamento},
    {"NfeInutilizacao", LayNfeInutilizacao},
    {"NfeConsultaProtocolo", LayNfeConsulta},
    {"NfeStatusServico", LayNfeStatusServico},
    {"NfeConsultaCadastro", LayNfeCadastro},
    {"RecepcaoEvento", LayNFeCCe},
    {"RecepcaoEvento", LayNFeEvento},
    {"RecepcaoEvento", LayNFeEventoAN},
    {"NfeConsultaDest", LayNFeConsNFeDest},
    {"NfeDownloadNF", LayNFeDownloadNFe},
    {"NfeAutorizacao", LayNfeAutorizacao},
    {"NfeRetAutorizacao", LayNfeRetAutorizacao},
    {"AdministrarCSCNFCe", LayAdministrarCSCNFCe},
    {"NFeDistribuicaoDFe", LayDistDFeInt},
    {"EventoEPEC", LayNFCeEPEC},
}};
constexpr Tabela<TSchemaNFe, 12> kSchemaEvento{{
    {"e110110", schEnvCCe},
    {"e110111", schcancNFe},
    {"e110112", schCancSubst},
    {"e110140", schEnvEPEC},
    {"e111500", schPedProrrog1},
    {"e111501", schPedProrrog2},
    {"e111502", schCanPedProrrog1},
    {"e111503", schCanPedProrrog2},
    {"e210200", schManifDestConfirmacao},
    {"e210210", schManifDestCiencia},
    {"e210220", schManifDestDesconhecimento},
    {"e210240", schManifDestOperNaoRealizada},
}};
constexpr Tabela<TpcnTpEvento, 18> kTpEventoNFe{{
    {"-99999", teNaoMapeado},
    {"110110", teCCe},
    {"110111", teCancelamento},
    {"110112", teCancSubst},
    {"110140", teEPECNFe},
    {"111500", tePedProrrog1},
    {"111501", tePedProrrog2},
    {"111502", teCanPedProrrog1},
    {"111503", teCanPedProrrog2},
    {"210200", teManifDestConfirmacao},
    {"210210", teManifDestCiencia},
    {"210220", teManifDestDesconhecimento},
    {"210240", teManifDestOperNaoRealizada},
    {"610600", teRegistroCTe},
    {"610614", teMDFeAutorizadoComCTe},
    {"790700", teAverbacaoExportacao},
    {"990900", teVistoriaSuframa},
    {"990910", teConfInternalizacao},
}};

template <class E, size_t N>
std::string paraTexto(E t, const Tabela<E, N> &tabela)
{
    return EnumeradoToStr(t, std::span<const TCodigoEnum<E>>(tabela));
}
template <class E, size_t N>
E deTexto(bool &ok, std::string_view s, const Tabela<E, N> &tabela)
{
    return StrToEnumerado(ok, s, std::span<const TCodigoEnum<E>>(tabela));
}

// One printed description: the code and its DANFE text.
struct TDescricao
{
    int codigo;
    std::string_view texto;
};

template <size_t N>
std::string descrever(int codigo, const std::array<TDescricao, N> &tabela, std::string_view naoDefinido)
{
    for (const auto &d : tabela)
        if (d.codigo == codigo)
            return std::string(d.texto);
    return std::to_string(codigo) + std::string(naoDefinido);
}

template <size_t N>
std::string descreverTexto(std::string_view codigo, const std::array<TDescricao, N> &tabela,
                           std::string_view naoDefinido)
{
    const int n = StrToIntDef(codigo, 0);
    for (const auto &d : tabela)
        if (d.codigo == n)
            return std::string(d.texto);
    return std::string(codigo) + std::string(naoDefinido);
}

constexpr std::array<TDescricao, 6> kRestricao{{{0, "0-NÃO HÁ"},
                                                {1, "1-ALIENAÇÃO FIDUCIÁRIA"},
                                                {2, "2-RESERVA DE DOMICÍLIO"},
                                                {3, "3-RESERVA DE DOMÍNIO"},
                                                {4, "4-PENHOR DE VEÍCULOS"},
                                                {9, "9-OUTRAS"}}};
constexpr std::array<TDescricao, 16> kCorDENATRAN{{{1, "01-AMARELO"},
                                                   {2, "02-AZUL"},
                                                   {3, "03-BEGE"},
                                                   {4, "04-BRANCA"},
                                                   {5, "05-CINZA"},
                                                   {6, "06-DOURADA"},
                                                   {7, "07-GRENÁ"},
                                                   {8, "08-LARANJA"},
                                                   {9, "09-MARROM"},
                                                   {10, "10-PRATA"},
                                                   {11, "11-PRETA"},
                                                   {12, "12-ROSA"},
                                                   {13, "13-ROXA"},
                                                   {14, "14-VERDE"},
                                                   {15, "15-VERMELHA"},
                                                   {16, "16-FANTASIA"}}};
constexpr std::array<TDescricao, 7> kEspecie{{{1, "01-PASSAGEIRO"},
                                              {2, "02-CARGA"},
                                              {3, "03-MISTO"},
                                              {4, "04-CORRIDA"},
                                              {5, "05-TRAÇÃO"},
                                              {6, "06-ESPECIAL"},
                                              {7, "07-COLEÇÃO"}}};
constexpr std::array<TDescricao, 26> kTipoVeiculo{{{1, "01-BICICLETA"},
                                                   {2, "02-CICLOMOTOR"},
                                                   {3, "03-MOTONETA"},
                                                   {4, "04-MOTOCICLETA"},
                                                   {5, "05-TRICICLO"},
                                                   {6, "06-AUTOMÓVEL"},
                                                   {7, "07-MICROONIBUS"},
                                                   {8, "08-ONIBUS"},
                                                   {9, "09-BONDE"},
                                                   {10, "10-REBOQUE"},
                                                   {11, "11-SEMI-REBOQUE"},
                                                   {12, "12-CHARRETE"},
                                                   {13, "13-CAMIONETA"},
                                                   {14, "14-CAMINHÃO"},
                                                   {15, "15-CARROÇA"},
                                                   {16, "16-CARRO DE MÃO"},
                                                   {17, "17-CAMINHÃO TRATOR"},
                                                   {18, "18-TRATOR DE RODAS"},
                                                   {19, "19-TRATOR DE ESTEIRAS"},
                                                   {20, "20-TRATOR MISTO"},
                                                   {21, "21-QUADRICICLO"},
                                                   {22, "22-CHASSI/PLATAFORMA"},
                                                   {23, "23-CAMINHONETE"},
                                                   {24, "24-SIDE-CAR"},
                                                   {25, "25-UTILITÁRIO"},
                                                   {26, "26-MOTOR-CASA"}}};
constexpr std::array<TDescricao, 18> kCombustivel{{{1, "01-ÁLCOOL"},
                                                   {2, "02-GASOLINA"},
                                                   {3, "03-DIESEL"},
                                                   {4, "04-GASOGÊNIO"},
                                                   {5, "05-GÁS METANO"},
                                                   {6, "06-ELETRICO/F INTERNA"},
                                                   {7, "07-ELETRICO/F EXTERNA"},
                                                   {8, "08-GASOLINA/GNC"},
                                                   {9, "09-ÁLCOOL/GNC"},
                                                   {10, "10-DIESEL / GNC"},
                                                   {11, "11-VIDE CAMPO OBSERVAÇÃO"},
                                                   {12, "12-ÁLCOOL/GNV"},
                                                   {13, "13-GASOLINA/GNV"},
                                                   {14, "14-DIESEL/GNV"},
                                                   {15, "15-GÁS NATURAL VEICULAR"},
                                                   {16, "16-ÁLCOOL/GASOLINA"},
                                                   {17, "17-GASOLINA/ÁLCOOL/GNV"},
                                                   {18, "18-GASOLINA/ELÉTRICO"}}};
// Fields the technical notes added to layout 4.00 after its first package.
constexpr Tabela<TpcnIndIntermed, 3> kIndIntermed{
    {{"", iiNenhum}, {"0", iiSemIntermediador}, {"1", iiComIntermediador}}};
constexpr Tabela<TpcnIndDeduzDeson, 3> kIndDeduzDeson{{{"", iddNenhum}, {"0", iddNao}, {"1", iddSim}}};
constexpr Tabela<TpcnIndSomaST, 3> kIndSomaST{{{"", isNenhum}, {"0", isNaoCompoe}, {"1", isCompoe}}};
constexpr Tabela<TpcnTipoAto, 4> kTpAto{
    {{"", tpatoNenhum}, {"08", tpatoTermoAcordo}, {"10", tpatoRegimeEspecial}, {"12", tpatoAutorizacaoEspecifica}}};
constexpr Tabela<TpcnMotRedAdRem, 3> kMotRedAdRem{{{"", mraNenhum}, {"1", mraTransporteColetivo}, {"9", mraOutros}}};
constexpr Tabela<TpcnIndImport, 2> kIndImport{{{"0", iimNacional}, {"1", iimImportado}}};

} // namespace

#define PCN_CONVERSAO_NFE_DEF(E, ToStr, StrTo, tabela)                                                                 \
    std::string ToStr(E t)                                                                                             \
    {                                                                                                                  \
        return paraTexto(t, tabela);                                                                                   \
    }                                                                                                                  \
    E StrTo(bool &ok, std::string_view s)                                                                              \
    {                                                                                                                  \
        return deTexto(ok, s, tabela);                                                                                 \
    }

PCN_CONVERSAO_NFE_DEF(TpcnFinalidadeNFe, FinNFeToStr, StrToFinNFe, kFinNFe)
PCN_CONVERSAO_NFE_DEF(TpcnModeloDF, ModeloDFToStr, StrToModeloDF, kModeloDF)
PCN_CONVERSAO_NFE_DEF(TpcnVersaoDF, VersaoDFToStr, StrToVersaoDF, kVersaoDF)
PCN_CONVERSAO_NFE_DEF(TpcnTipoOperacao, tpOPToStr, StrTotpOP, kTpOP)
PCN_CONVERSAO_NFE_DEF(TpcnCondicaoVeiculo, condVeicToStr, StrTocondVeic, kCondVeic)
PCN_CONVERSAO_NFE_DEF(TpcnTipoArma, tpArmaToStr, StrTotpArma, kTpArma)
PCN_CONVERSAO_NFE_DEF(TpcnIndEscala, IndEscalaToStr, StrToIndEscala, kIndEscala)
PCN_CONVERSAO_NFE_DEF(TpcnModalidadeFrete, modFreteToStr, StrTomodFrete, kModFrete)
PCN_CONVERSAO_NFE_DEF(TLayOut, LayOutToServico, ServicoToLayOut, kServico)
PCN_CONVERSAO_NFE_DEF(TpcnIndIntermed, indIntermedToStr, StrToindIntermed, kIndIntermed)
PCN_CONVERSAO_NFE_DEF(TpcnIndDeduzDeson, indDeduzDesonToStr, StrToindDeduzDeson, kIndDeduzDeson)
PCN_CONVERSAO_NFE_DEF(TpcnIndSomaST, indSomaSTToStr, StrToindSomaST, kIndSomaST)
PCN_CONVERSAO_NFE_DEF(TpcnTipoAto, tpAtoToStr, StrTotpAto, kTpAto)
PCN_CONVERSAO_NFE_DEF(TpcnMotRedAdRem, motRedAdRemToStr, StrTomotRedAdRem, kMotRedAdRem)
PCN_CONVERSAO_NFE_DEF(TpcnIndImport, indImportToStr, StrToindImport, kIndImport)
#undef PCN_CONVERSAO_NFE_DEF

std::string VersaoQrCodeToStr(TpcnVersaoQrCode t)
{
    return paraTexto(t, kVersaoQrCode);
}

double VersaoQrCodeToDbl(TpcnVersaoQrCode t)
{
    switch (t)
    {
    case veqr100: return 1;
    case veqr200: return 2;
    default: return 0;
    }
}

double VersaoDFToDbl(TpcnVersaoDF t)
{
    switch (t)
    {
    case ve300: return 3.00;
    case ve310: return 3.10;
    case ve400: return 4.00;
    default: return 2.00;
    }
}

TpcnVersaoDF DblToVersaoDF(bool &ok, double d)
{
    ok = true;
    // The 3.1 bound lies just below the double nearest to 3.1, so VersaoDFToDbl(ve310) converts back to ve310.
    constexpr long double kLimite310 = 3.0999999999999L;
    if (std::isnan(d) || d < 3.0)
        return ve200;
    if ((long double)d < kLimite310)
        return ve300;
    if (d < 4.0)
        return ve310;
    return ve400;
}

std::string ModeloDFToPrefixo(TpcnModeloDF t)
{
    return t == moNFCe ? "NFCe" : "NFe";
}

TSchemaNFe LayOutToSchema(TLayOut t)
{
    switch (t)
    {
    case LayNfeRecepcao:
    case LayNfeAutorizacao: return schNfe;
    case LayNfeRetRecepcao: return schconsReciNFe;
    case LayNfeCancelamento: return schcancNFe;
    case LayNfeInutilizacao: return schInutNFe;
    case LayNfeConsulta: return schconsSitNFe;
    case LayNfeStatusServico: return schconsStatServ;
    case LayNfeCadastro: return schconsCad;
    case LayNFeCCe:
    case LayNFeEvento:
    case LayNFeEventoAN: return schenvEvento;
    case LayNFeConsNFeDest: return schconsNFeDest;
    case LayNFeDownloadNFe: return schdownloadNFe;
    case LayNfeRetAutorizacao: return schretEnviNFe;
    case LayAdministrarCSCNFCe: return schadmCscNFCe;
    case LayDistDFeInt: return schdistDFeInt;
    case LayNFCeEPEC: return scheventoEPEC;
    }
    return schErro;
}

std::string SchemaNFeToStr(TSchemaNFe t)
{
    // The member's identifier without its "sch" prefix.
    static constexpr std::string_view kNomes[] = {"Erro",
                                                  "Nfe",
                                                  "cancNFe",
                                                  "InutNFe",
                                                  "EnvCCe",
                                                  "EnvEventoCancNFe",
                                                  "EnvConfRecebto",
                                                  "EnvEPEC",
                                                  "consReciNFe",
                                                  "consSitNFe",
                                                  "consStatServ",
                                                  "consCad",
                                                  "envEvento",
                                                  "consNFeDest",
                                                  "downloadNFe",
                                                  "retEnviNFe",
                                                  "admCscNFCe",
                                                  "distDFeInt",
                                                  "eventoEPEC",
                                                  "CancSubst",
                                                  "PedProrrog1",
                                                  "PedProrrog2",
                                                  "CanPedProrrog1",
                                                  "CanPedProrrog2",
                                                  "ManifDestConfirmacao",
                                                  "ManifDestCiencia",
                                                  "ManifDestDesconhecimento",
                                                  "ManifDestOperNaoRealizada"};
    const size_t i = size_t(t);
    return i < std::size(kNomes) ? std::string(kNomes[i]) : std::string();
}

std::string SchemaEventoToStr(TSchemaNFe t)
{
    return paraTexto(t, kSchemaEvento);
}

TpcnTpEvento StrToTpEventoNFe(bool &ok, std::string_view s)
{
    return deTexto(ok, s, kTpEventoNFe);
}

namespace
{
// The shared readers (distribution answers) reach the NF-e event codes by the kind's name.
[[maybe_unused]] const bool kEventosNFe = (RegisterStrToTpEventoDFe(StrToTpEventoNFe, "NFe"), true);
} // namespace

std::span<const TTabelaCodigos> TabelasCodigosNFe()
{
    // The event codes are written by ordinal (TpEventoToStr, pcnConversao.cpp) and read through the NF-e's own
    // table: the walk checks that both agree.
    static constexpr TTabelaCodigos kTabelas[] = {
        DescreverTabela<kFinNFe, FinNFeToStr, StrToFinNFe>("TpcnFinalidadeNFe"),
        DescreverTabela<kModeloDF, ModeloDFToStr, StrToModeloDF>("TpcnModeloDF"),
        DescreverTabela<kVersaoDF, VersaoDFToStr, StrToVersaoDF>("TpcnVersaoDF"),
        DescreverTabela<kVersaoQrCode, VersaoQrCodeToStr, nullptr>("TpcnVersaoQrCode"),
        DescreverTabela<kTpOP, tpOPToStr, StrTotpOP>("TpcnTipoOperacao"),
        DescreverTabela<kCondVeic, condVeicToStr, StrTocondVeic>("TpcnCondicaoVeiculo"),
        DescreverTabela<kTpArma, tpArmaToStr, StrTotpArma>("TpcnTipoArma"),
        DescreverTabela<kIndEscala, IndEscalaToStr, StrToIndEscala>("TpcnIndEscala"),
        DescreverTabela<kModFrete, modFreteToStr, StrTomodFrete>("TpcnModalidadeFrete"),
        DescreverTabela<kServico, LayOutToServico, ServicoToLayOut>("TLayOut"),
        DescreverTabela<kSchemaEvento, SchemaEventoToStr, nullptr>("TSchemaNFe evento"),
        DescreverTabela<kTpEventoNFe, TpEventoToStr, StrToTpEventoNFe>("TpcnTpEvento NF-e"),
        DescreverTabela<kIndIntermed, indIntermedToStr, StrToindIntermed>("TpcnIndIntermed"),
        DescreverTabela<kIndDeduzDeson, indDeduzDesonToStr, StrToindDeduzDeson>("TpcnIndDeduzDeson"),
        DescreverTabela<kIndSomaST, indSomaSTToStr, StrToindSomaST>("TpcnIndSomaST"),
        DescreverTabela<kTpAto, tpAtoToStr, StrTotpAto>("TpcnTipoAto"),
        DescreverTabela<kMotRedAdRem, motRedAdRemToStr, StrTomotRedAdRem>("TpcnMotRedAdRem"),
        DescreverTabela<kIndImport, indImportToStr, StrToindImport>("TpcnIndImport"),
    };
    return kTabelas;
}

// ----- DANFE descriptions ----------------------------------------------------------------------------------------

std::string VeiculosRestricaoStr(int tpRest)
{
    return descrever(tpRest, kRestricao, "NÃO DEFINIDO");
}

std::string VeiculosCorDENATRANStr(std::string_view cCorDENATRAN)
{
    return descreverTexto(cCorDENATRAN, kCorDENATRAN, "NÃO DEFINIDA");
}

std::string VeiculosCondicaoStr(TpcnCondicaoVeiculo t)
{
    switch (t)
    {
    case cvAcabado: return "1-ACABADO";
    case cvInacabado: return "2-INACABADO";
    case cvSemiAcabado: return "3-SEMI-ACABADO";
    }
    return {};
}

std::string VeiculosVinStr(std::string_view VIN)
{
    if (VIN == "R")
        return "R-REMARCADO";
    if (VIN == "N")
        return "N-NORMAL";
    return "NÃO DEFINIDA";
}

std::string VeiculosEspecieStr(int espVeic)
{
    return descrever(espVeic, kEspecie, "NÃO DEFINIDA");
}

std::string VeiculosTipoStr(int tpVeic)
{
    return descrever(tpVeic, kTipoVeiculo, "NÃO DEFINIDO");
}

std::string VeiculosCombustivelStr(std::string_view tpComb)
{
    return descreverTexto(tpComb, kCombustivel, "NÃO DEFINIDO");
}

std::string VeiculosTipoOperStr(TpcnTipoOperacao t)
{
    switch (t)
    {
    case toVendaConcessionaria: return "1-VENDA CONCESSIONÁRIA";
    case toFaturamentoDireto: return "2-FAT. DIRETO CONS. FINAL";
    case toVendaDireta: return "3-VENDA DIRETA";
    case toOutros: return "0-OUTROS";
    }
    return {};
}

std::string ArmaTipoStr(TpcnTipoArma t)
{
    return t == taUsoRestrito ? "1-USO RESTRITO" : "0-USO PERMITIDO";
}

std::string modFreteToDesStr(TpcnModalidadeFrete t, TpcnVersaoDF versao)
{
    switch (t)
    {
    case mfContaEmitente: return versao == ve400 ? "0 - REMETENTE" : "0 - EMITENTE";
    case mfContaDestinatario: return versao == ve400 ? "1 - DESTINATARIO" : "1 - DEST/REM";
    case mfContaTerceiros: return "2 - TERCEIROS";
    case mfProprioRemetente: return "3 - PROP/REMT";
    case mfProprioDestinatario: return "4 - PROP/DEST";
    case mfSemFrete: return "9 - SEM FRETE";
    }
    return {};
}
