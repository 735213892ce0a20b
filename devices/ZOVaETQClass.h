// ZOVaETQClass.h
//   The label-language base: unit conversion, start and finish sequences, copy limit and the not-implemented
//   error shared by PPLA, ZPL II and EPL2. Commands are byte strings in the ANSI code page (Windows-1252);
//   positions and sizes are integers in Unidade. Range and format errors raise EZOVaETQ and add nothing.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>

// Declares the settings enums, the error type and the base class that turns label operations into
// printer command strings. TZOVaETQ holds one language object through a unique_ptr and forwards
// its settings to the setters, which store values unchecked; a range check runs only when the
// command concerned is built. Builders with an empty default are optional for a language, while
// the element builders raise until overridden. A language adjusts the protected fields in its
// constructor, as EPL2 does with its name, copy limit and unit.
enum TZOVaETQModelo
{
    etqNenhum,
    etqPpla,
    etqPplb,
    etqZPLII,
    etqEpl2
};
enum TZOVaETQUnidade
{
    etqMilimetros,
    etqPolegadas,
    etqDots,
    // A tenth of a millimetre: 254 of them make one inch.
    etqDecimoDeMilimetros
};
enum TZOVaETQDPI
{
    dpi203,
    dpi300,
    dpi600
};
// The declaration order is not the order of rotation: or270 is 1 and or90 is 3. A language has to
// map the values instead of printing the ordinal, as EPL2 does with "3" for or270 and "1" for
// or90.
enum TZOVaETQOrientacao
{
    orNormal,
    or270,
    or180,
    or90
};
enum TZOVaETQBarraExibeCodigo
{
    becPadrao,
    becSIM,
    becNAO
};
enum TZOVaETQBackFeed
{
    // In EPL2 this sends no back-feed command, so the printer keeps the setting it has.
    bfNone,
    bfOn,
    bfOff
};
enum TZOVaETQOrigem
{
    ogNone,
    ogTop,
    ogBottom
};
enum TZOVaETQPaginaCodigo
{
    pceNone,
    pce437,
    pce850,
    pce852,
    pce860,
    pce1250,
    pce1252
};
// The base ConverterTipoBarras returns the ordinal as text and TipoCodBarraName indexes a table
// with it, so a new type belongs at the end, with the table and the upper bound of its check
// extended to match.
enum TZOVaTipoCodBarra
{
    barEAN13,
    barEAN8,
    barSTANDARD,
    barINTERLEAVED,
    barCODE128,
    barCODE39,
    barCODE93,
    barUPCA,
    barCODABAR,
    barMSI,
    barCODE11
};

const char *ModeloName(TZOVaETQModelo V);
const char *OrientacaoName(TZOVaETQOrientacao V);
const char *ExibeCodigoName(TZOVaETQBarraExibeCodigo V);
const char *TipoCodBarraName(TZOVaTipoCodBarra V);
int PaginaDeCodigoNumero(TZOVaETQPaginaCodigo V); // 437 ... 1252; 0 for pceNone

class EZOVaETQ : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Only declared, because devices/ZOVaETQ.h includes this header and including it back would be
// circular.
class TZOVaETQ;

class TZOVaETQClass
{
public:
    // Raises "Essa Classe deve ser instanciada por TZOVaETQ" without an owner.
    explicit TZOVaETQClass(TZOVaETQ *AOwner);
    // Virtual because TZOVaETQ destroys the language object through a pointer to this base.
    virtual ~TZOVaETQClass() = default;

    virtual int ConverterUnidade(TZOVaETQUnidade AUnidadeSaida, int AValor);
    // An empty result, here and in the other builders with this default, means there is no command
    // to send; the start and finish sequences leave no blank line for it.
    virtual std::string ComandoAbertura() { return {}; }
    virtual std::string ComandoBackFeed() { return {}; }
    virtual std::string ComandoUnidade() { return {}; }
    virtual std::string ComandoTemperatura() { return {}; }
    virtual std::string ComandoPaginaDeCodigo() { return {}; }
    virtual std::string ComandoResolucao() { return {}; }
    virtual std::string ComandoOrigemCoordenadas() { return {}; }
    virtual std::string ComandoVelocidade() { return {}; }
    virtual std::string ConverterQRCodeErrorLevel(int aErrorLevel);
    virtual std::string TratarComandoAntesDeEnviar(const std::string &aCmd);
    virtual std::string ComandoLimparMemoria() { return {}; }
    // The base checks the count and returns nothing. An override must call VerificarLimiteCopias
    // itself, since the finish sequence has no other check of the upper limit.
    virtual std::string ComandoCopias(int NumCopias);
    virtual std::string ComandoImprimir() { return {}; }
    virtual std::string ComandoAvancarEtiqueta(int) { return {}; }
    virtual std::string ComandosIniciarEtiqueta();
    virtual std::string ComandosFinalizarEtiqueta(int NumCopias, int aAvancoEtq);
    virtual std::string ComandoImprimirTexto(TZOVaETQOrientacao aOrientacao, const std::string &aFonte,
                                             int aMultHorizontal, int aMultVertical, int aVertical, int aHorizontal,
                                             const std::string &aTexto, int aSubFonte, bool aImprimirReverso);
    virtual std::string ConverterTipoBarras(TZOVaTipoCodBarra TipoBarras);
    virtual std::string ComandoImprimirBarras(TZOVaETQOrientacao aOrientacao, const std::string &aTipoBarras,
                                              int aBarraLarga, int aBarraFina, int aVertical, int aHorizontal,
                                              const std::string &aTexto, int aAlturaBarras,
                                              TZOVaETQBarraExibeCodigo aExibeCodigo);
    virtual std::string ComandoImprimirQRCode(int aVertical, int aHorizontal, const std::string &aTexto,
                                              int aLarguraModulo, int aErrorLevel, int aTipo);
    virtual std::string ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura);
    virtual std::string ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura,
                                             int aEspVertical, int aEspHorizontal);
    virtual std::string ComandoImprimirImagem(int aMultImagem, int aVertical, int aHorizontal,
                                              const std::string &aNomeImagem);
    virtual std::string ComandoCarregarImagem(std::istream &aStream, const std::string &aNomeImagem, bool aFlipped,
                                              const std::string &aTipo);

    // Element data is made safe for the language before it enters a command: a line break or another
    // control byte would start a command of its own. The base blanks every byte below 32 and DEL.
    virtual std::string TextoSeguro(const std::string &ATexto) const;

    TZOVaETQPaginaCodigo PaginaDeCodigo() const { return fPaginaDeCodigo; }
    void setPaginaDeCodigo(TZOVaETQPaginaCodigo V) { fPaginaDeCodigo = V; }
    TZOVaETQUnidade Unidade() const { return fUnidade; }
    // Changing the unit rescales nothing already built; it changes how later calls read their
    // integers.
    void setUnidade(TZOVaETQUnidade V) { fUnidade = V; }
    int Temperatura() const { return fTemperatura; }
    void setTemperatura(int V) { fTemperatura = V; }
    int Velocidade() const { return fVelocidade; }
    void setVelocidade(int V) { fVelocidade = V; }
    TZOVaETQDPI DPI() const { return fDPI; }
    void setDPI(TZOVaETQDPI V) { fDPI = V; }
    int Avanco() const { return fAvanco; }
    void setAvanco(int V) { fAvanco = V; }
    TZOVaETQBackFeed BackFeed() const { return fpBackFeed; }
    void setBackFeed(TZOVaETQBackFeed V) { fpBackFeed = V; }
    bool LimparMemoria() const { return fpLimparMemoria; }
    void setLimparMemoria(bool V) { fpLimparMemoria = V; }
    TZOVaETQOrigem Origem() const { return fpOrigem; }
    void setOrigem(TZOVaETQOrigem V) { fpOrigem = V; }
    const std::string &ModeloStr() const { return fpModeloStr; }
    int LimiteCopias() const { return fpLimiteCopias; }

protected:
    // The language's line break: LF (base and EPL2), CR (PPLA), CR LF (ZPL II).
    virtual std::string QuebraDeLinha() const { return "\n"; }
    void VerificarLimiteCopias(int NumCopias);
    // The attribute lets the builders that return a string end with this call and have no return
    // statement.
    [[noreturn]] void NaoImplementado(const char *AOperacao) const;
    static void AdicionarComandos(const std::string &ACmd, std::string &ASequencia);
    // Shared builders of the languages.
    static std::string Digitos(long long AValor, int ALargura); // zero-padded decimal
    static std::string ApenasLetrasDigitos(const std::string &ANome, size_t AMaximo);
    static std::string FormatoImagem(const std::string &aTipo, const char *APadrao); // last 3 characters, upper
    static std::string LerTudo(std::istream &AStream);

    // A plain pointer that is not freed here; the constructor refuses null.
    TZOVaETQ *fpOwner;
    TZOVaETQPaginaCodigo fPaginaDeCodigo = pceNone;
    TZOVaETQUnidade fUnidade = etqDecimoDeMilimetros;
    int fTemperatura = 10;
    // In EPL2 a negative value sends no speed command, while 0 is a real setting and gives "S0".
    int fVelocidade = -1;
    TZOVaETQDPI fDPI = dpi203;
    // Used by ComandosFinalizarEtiqueta when the advance passed to it is zero or negative.
    int fAvanco = 0;
    TZOVaETQBackFeed fpBackFeed = bfNone;
    bool fpLimparMemoria = true;
    TZOVaETQOrigem fpOrigem = ogNone;
    std::string fpModeloStr = "Não Definida";
    // The highest count VerificarLimiteCopias accepts; a language may replace it, as EPL2 does
    // with 65535.
    int fpLimiteCopias = 999;
};
