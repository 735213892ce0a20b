// ZOVaETQClass.cpp
#include "devices/ZOVaETQClass.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "devices/ZOVaETQ.h"

// Supplies what the label languages share: names for the enum values, unit conversion, line-break
// handling and the assembly of the command blocks that open and close a label. The two assembling
// methods call one virtual builder per setting, and a language changes the output by overriding a
// builder rather than the sequence. A builder with nothing to send returns an empty string, which
// AdicionarComandos drops. Element commands raise an error here until a language overrides them.
const char *ModeloName(TZOVaETQModelo V)
{
    static const char *const n[] = {"etqNenhum", "etqPpla", "etqPplb", "etqZPLII", "etqEpl2"};
    return (V >= etqNenhum && V <= etqEpl2) ? n[V] : "etqNenhum";
}

const char *OrientacaoName(TZOVaETQOrientacao V)
{
    // Indexed by the enum value, so the order must follow TZOVaETQOrientacao, where or270 comes
    // before or90.
    static const char *const n[] = {"orNormal", "or270", "or180", "or90"};
    return (V >= orNormal && V <= or90) ? n[V] : "orNormal";
}

const char *ExibeCodigoName(TZOVaETQBarraExibeCodigo V)
{
    static const char *const n[] = {"becPadrao", "becSIM", "becNAO"};
    return (V >= becPadrao && V <= becNAO) ? n[V] : "becPadrao";
}

const char *TipoCodBarraName(TZOVaTipoCodBarra V)
{
    static const char *const n[] = {"barEAN13",  "barEAN8", "barSTANDARD", "barINTERLEAVED", "barCODE128", "barCODE39",
                                    "barCODE93", "barUPCA", "barCODABAR",  "barMSI",         "barCODE11"};
    return (V >= barEAN13 && V <= barCODE11) ? n[V] : "barEAN13";
}

int PaginaDeCodigoNumero(TZOVaETQPaginaCodigo V)
{
    static constexpr int n[] = {0, 437, 850, 852, 860, 1250, 1252};
    return (V >= pceNone && V <= pce1252) ? n[V] : 0;
}

TZOVaETQClass::TZOVaETQClass(TZOVaETQ *AOwner) : fpOwner(AOwner)
{
    if (!AOwner)
        throw EZOVaETQ("Essa Classe deve ser instanciada por TZOVaETQ");
}

int TZOVaETQClass::ConverterUnidade(TZOVaETQUnidade AUnidadeSaida, int AValor)
{
    if (AUnidadeSaida == fUnidade)
        return AValor;
    const double D = fDPI == dpi300 ? 300 : fDPI == dpi600 ? 600 : 203;
    const double d = D / 2.54 / 10;
    const double v = AValor;
    double r = v;
    switch (AUnidadeSaida)
    {
    case etqMilimetros: r = fUnidade == etqPolegadas ? v * 25.4 : fUnidade == etqDots ? v / d : v / 10; break;
    case etqPolegadas: r = fUnidade == etqMilimetros ? v / 25.4 : fUnidade == etqDots ? v / D : v / 254; break;
    case etqDots: r = fUnidade == etqMilimetros ? v * d : fUnidade == etqPolegadas ? v * D : (v / 10) * d; break;
    case etqDecimoDeMilimetros:
        r = fUnidade == etqMilimetros ? v * 10 : fUnidade == etqPolegadas ? v * 254 : v / d * 10;
        break;
    }
    // nearbyint keeps the default rounding mode: halfway values go to the even neighbour.
    return static_cast<int>(std::nearbyint(r));
}

std::string TZOVaETQClass::ConverterQRCodeErrorLevel(int aErrorLevel)
{
    switch (aErrorLevel)
    {
    case 1: return "M";
    case 2: return "Q";
    case 3: return "H";
    default: return "L";
    }
}

// Breaks are first reduced to LF, with CR LF counted as one, and then written as the language's
// own break. The two passes keep a CR or LF inside the new break from being converted again.
std::string TZOVaETQClass::TratarComandoAntesDeEnviar(const std::string &aCmd)
{
    if (aCmd.find_first_not_of(' ') == std::string::npos)
        return aCmd;
    std::string lf;
    lf.reserve(aCmd.size());
    for (size_t i = 0; i < aCmd.size(); ++i)
    {
        if (aCmd[i] == '\r')
        {
            lf += '\n';
            if (i + 1 < aCmd.size() && aCmd[i + 1] == '\n')
                ++i;
        }
        else
        {
            lf += aCmd[i];
        }
    }
    const std::string quebra = QuebraDeLinha();
    if (quebra == "\n")
        return lf;
    std::string r;
    for (char c : lf)
        r += c == '\n' ? quebra : std::string(1, c);
    return r;
}

void TZOVaETQClass::VerificarLimiteCopias(int NumCopias)
{
    if (NumCopias < 1 || NumCopias > fpLimiteCopias)
        throw EZOVaETQ("NumCopias deve ser de 1 a " + std::to_string(fpLimiteCopias));
}

std::string TZOVaETQClass::ComandoCopias(int NumCopias)
{
    VerificarLimiteCopias(NumCopias);
    return {};
}

// CR LF goes only between two commands: adding "", "D10" and "S3" in turn gives "D10", CR LF,
// "S3", with no blank line for the empty one.
void TZOVaETQClass::AdicionarComandos(const std::string &ACmd, std::string &ASequencia)
{
    if (ACmd.empty())
        return;
    if (!ASequencia.empty())
        ASequencia += "\r\n";
    ASequencia += ACmd;
}

// The order of the calls is the order of the commands in the block. A builder may raise on a
// setting out of range; the partial sequence is then lost with the exception, so the caller gets
// the whole block or nothing.
std::string TZOVaETQClass::ComandosIniciarEtiqueta()
{
    std::string r;
    AdicionarComandos(ComandoBackFeed(), r);
    AdicionarComandos(ComandoAbertura(), r);
    AdicionarComandos(ComandoUnidade(), r);
    if (fpLimparMemoria)
        AdicionarComandos(ComandoLimparMemoria(), r);
    AdicionarComandos(ComandoTemperatura(), r);
    AdicionarComandos(ComandoResolucao(), r);
    AdicionarComandos(ComandoOrigemCoordenadas(), r);
    AdicionarComandos(ComandoVelocidade(), r);
    if (fPaginaDeCodigo != pceNone)
        AdicionarComandos(ComandoPaginaDeCodigo(), r);
    return r;
}

std::string TZOVaETQClass::ComandosFinalizarEtiqueta(int NumCopias, int aAvancoEtq)
{
    // Zero or a negative advance means the configured Avanco; a positive argument replaces it for
    // this call alone.
    if (aAvancoEtq <= 0)
        aAvancoEtq = fAvanco;
    std::string r;
    // Zero and negative counts become 1 before the limit check, so they do not raise here; a count
    // above the limit does.
    AdicionarComandos(ComandoCopias(NumCopias <= 0 ? 1 : NumCopias), r);
    AdicionarComandos(ComandoImprimir(), r);
    AdicionarComandos(ComandoAvancarEtiqueta(aAvancoEtq), r);
    return r;
}

void TZOVaETQClass::NaoImplementado(const char *AOperacao) const
{
    throw EZOVaETQ(std::string("Metodo: ") + AOperacao + " não implementada em: " + fpModeloStr);
}

std::string TZOVaETQClass::ComandoImprimirTexto(TZOVaETQOrientacao, const std::string &, int, int, int, int,
                                                const std::string &, int, bool)
{
    NaoImplementado("ComandoImprimirTexto");
}

std::string TZOVaETQClass::ConverterTipoBarras(TZOVaTipoCodBarra TipoBarras)
{
    return std::to_string(static_cast<int>(TipoBarras));
}

std::string TZOVaETQClass::ComandoImprimirBarras(TZOVaETQOrientacao, const std::string &, int, int, int, int,
                                                 const std::string &, int, TZOVaETQBarraExibeCodigo)
{
    NaoImplementado("ComandoImprimirBarras");
}

std::string TZOVaETQClass::ComandoImprimirQRCode(int, int, const std::string &, int, int, int)
{
    NaoImplementado("ComandoImprimirQRCode");
}

std::string TZOVaETQClass::ComandoImprimirLinha(int, int, int, int)
{
    NaoImplementado("ComandoImprimirLinha");
}

std::string TZOVaETQClass::ComandoImprimirCaixa(int, int, int, int, int, int)
{
    NaoImplementado("ComandoImprimirCaixa");
}

std::string TZOVaETQClass::ComandoImprimirImagem(int, int, int, const std::string &)
{
    NaoImplementado("ComandoImprimirImagem");
}

std::string TZOVaETQClass::ComandoCarregarImagem(std::istream &, const std::string &, bool, const std::string &)
{
    NaoImplementado("ComandoCarregarImagem");
}

std::string TZOVaETQClass::TextoSeguro(const std::string &ATexto) const
{
    std::string r = ATexto;
    // The casts matter where char is signed: accented Windows-1252 bytes from 128 up would be
    // negative there and would be blanked as well.
    for (char &c : r)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) == 127)
            c = ' ';
    return r;
}

// The width is a minimum: 7 in width 3 gives "007", while 1234 in width 3 stays "1234".
std::string TZOVaETQClass::Digitos(long long AValor, int ALargura)
{
    char b[32];
    std::snprintf(b, sizeof b, "%0*lld", ALargura, AValor);
    return b;
}

// The maximum counts kept characters, so dropped ones use no room: "logo-1.pcx" with 16 gives
// "LOGO1PCX". Names that differ only in case or punctuation end up equal, and a name without ASCII
// letters or digits gives an empty string.
std::string TZOVaETQClass::ApenasLetrasDigitos(const std::string &ANome, size_t AMaximo)
{
    std::string r;
    for (char c : ANome)
    {
        if (r.size() >= AMaximo)
            break;
        if (c >= 'a' && c <= 'z')
            r += static_cast<char>(c - 32);
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            r += c;
    }
    return r;
}

std::string TZOVaETQClass::FormatoImagem(const std::string &aTipo, const char *APadrao)
{
    std::string f = aTipo.size() > 3 ? aTipo.substr(aTipo.size() - 3) : aTipo;
    for (char &c : f)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return f.empty() ? std::string(APadrao) : f;
}

std::string TZOVaETQClass::LerTudo(std::istream &AStream)
{
    // An earlier read may have left the stream in a failed state, in which seekg does not move, so
    // the flags are cleared before rewinding.
    AStream.clear();
    AStream.seekg(0, std::ios::beg);
    return std::string(std::istreambuf_iterator<char>(AStream), std::istreambuf_iterator<char>());
}
