// ZOVaETQ.cpp
//   Label component: command list, label states, model change, code-page encoding and the log.
#include "devices/ZOVaETQ.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <sstream>

#include "devices/ZOVaDeviceUtil.h"
#include "devices/ZOVaETQEpl2.h"
#include "devices/ZOVaETQPpla.h"
#include "devices/ZOVaETQZplII.h"
#include "base/ZOVaUtil.h"

using namespace ZOVaDeviceUtil;

// ---------------------------------------------------------------------------------------------------------
// Command list
// ---------------------------------------------------------------------------------------------------------

int TZOVaETQCmdList::Add(const std::string &S)
{
    // Empty commands are not stored, and -1 tells the caller that no index was given out.
    if (S.empty())
        return -1;
    fItens.push_back(S);
    return Count() - 1;
}

void TZOVaETQCmdList::Insert(int AIndex, const std::string &S)
{
    if (S.empty())
        return;
    // An index outside the list is pulled to the nearest end: with three items, 9 becomes 3 and
    // appends, while -1 becomes 0.
    fItens.insert(fItens.begin() + std::clamp(AIndex, 0, Count()), S);
}

// ---------------------------------------------------------------------------------------------------------
// Code pages
// ---------------------------------------------------------------------------------------------------------

namespace
{
// Windows-1252 bytes into another single-byte code page through iconv; a character the target lacks
// becomes "?".
std::string TraduzirCodePage(const std::string &ACp1252, int ADestino)
{
    // The two families have different iconv names: 1250 gives "CP1250", while 850 gives "IBM850".
    const std::string destino = ADestino == 1250 ? "CP1250" : "IBM" + std::to_string(ADestino);
    iconv_t cd = ::iconv_open(destino.c_str(), "CP1252");
    // When iconv does not know the target, the text goes on in its Windows-1252 bytes instead of
    // being lost.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return ACp1252;
    std::string r;
    for (char ch : ACp1252)
    {
        // Each byte is converted in a call of its own, so a character without a counterpart costs
        // only itself and the rest of the text goes on.
        char in = ch, out[8];
        char *pi = &in;
        char *po = out;
        size_t ni = 1, no = sizeof out;
        if (::iconv(cd, &pi, &ni, &po, &no) == static_cast<size_t>(-1))
            r += '?';
        else
            r.append(out, static_cast<size_t>(po - out));
    }
    ::iconv_close(cd);
    return r;
}

// Bytes 192 to 255 become indexes 0 to 63, so the table must keep exactly 64 letters. Lower bytes
// pass unchanged, and CodificarPaginaDeCodigo deals with those that are not printable.
char LetraSimples(unsigned char c)
{
    // Windows-1252 letters from 192 up, read as their plain forms.
    static const char tabela[] = "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbBaaaaaaaceeeeiiiionooooo/0uuuuyby";
    return c >= 192 ? tabela[c - 192] : static_cast<char>(c);
}
}

// Turns UTF-8 text into the bytes of the chosen code page. Page 1252 needs no second step and
// other page numbers go through iconv. Number 0 means no page: accented letters lose their
// accents, so "Ação" becomes "Acao".
std::string TZOVaETQ::CodificarPaginaDeCodigo(const std::string &ATexto) const
{
    const std::string ansi = UTF8ToCP1252(ATexto);
    const int cp = PaginaDeCodigoNumero(PaginaDeCodigo());
    if (cp != 0)
        return cp == 1252 ? ansi : TraduzirCodePage(ansi, cp);
    std::string r = ansi;
    for (char &ch : r)
    {
        const auto c = static_cast<unsigned char>(ch);
        char s = LetraSimples(c);
        const auto u = static_cast<unsigned char>(s);
        // Only printable ASCII and the control bytes 8, 10 and 13 survive. The rest turns into a
        // space, for example the degree sign (176), which LetraSimples leaves alone. One byte
        // replaces one byte, so the length stays.
        if ((u < 32 || u > 126) && u != 8 && u != 10 && u != 13)
            s = ' ';
        ch = s;
    }
    return r;
}

// Used for barcode and QR contents. Unlike printed text, they skip CodificarPaginaDeCodigo, so the
// selected code page does not change the encoded data.
std::string TZOVaETQ::Seguro(const std::string &ATextoUtf8) const
{
    return fsETQ->TextoSeguro(UTF8ToCP1252(ATextoUtf8));
}

// ---------------------------------------------------------------------------------------------------------
// Life cycle
// ---------------------------------------------------------------------------------------------------------

TZOVaETQ::TZOVaETQ() : fsDevice(std::make_unique<TZOVaDevice>()), fsETQ(std::make_unique<TZOVaETQClass>(this))
{
    // As this default is not empty, Ativar opens the device unless the port is cleared.
    fsDevice->setPorta("LPT1");
    fsDevice->Serial()->DeadlockTimeout = 1000;
    fsDevice->WinUSB()->setHardwareType(htLabelPrinter);
    LimparEstadoEtiqueta();
}

TZOVaETQ::~TZOVaETQ()
{
    try
    {
        // Closing the device may throw, and an exception that left a destructor would end the
        // program.
        Desativar();
    }
    catch (...)
    {}
}

// Resets the label state. Both flags false means no label has begun, the first alone means one is
// open, and the second alone means one is finished but its end commands are not queued yet. The
// command list is not touched, so elements queued before Ativar survive it.
void TZOVaETQ::LimparEstadoEtiqueta()
{
    fsEtqInicializada = false;
    fsEtqFinalizada = false;
    fsCopias = 1;
    fsAvancoEtq = 0;
}

// Replaces the object that builds the printer commands and carries the user's settings over to the
// new one. Asking for the current model returns early, even while active.
void TZOVaETQ::setModelo(TZOVaETQModelo Value)
{
    GravarLog(std::string("- SetModelo. ") + ModeloName(Value));
    if (Value == fsModelo)
        return;
    // Read before the switch below, because assigning the new object destroys the old one.
    const int temperatura = fsETQ->Temperatura();
    const bool limpar = fsETQ->LimparMemoria();
    const int avanco = fsETQ->Avanco();
    const TZOVaETQUnidade unidade = fsETQ->Unidade();
    const TZOVaETQDPI dpi = fsETQ->DPI();
    const int velocidade = fsETQ->Velocidade();
    // Checked before anything is replaced, so the exception leaves model and settings as they
    // were.
    if (fsAtivo)
        throw EZOVaETQ("Não é possível mudar o Modelo com ZOVaETQ Ativo");
    switch (Value)
    {
    case etqPpla: fsETQ = std::make_unique<TZOVaETQPpla>(this); break;
    case etqPplb:
    // Both models share one command builder; only fsModelo tells them apart afterwards.
    case etqEpl2: fsETQ = std::make_unique<TZOVaETQEpl2>(this); break;
    case etqZPLII: fsETQ = std::make_unique<TZOVaETQZplII>(this); break;
    default: fsETQ = std::make_unique<TZOVaETQClass>(this); break;
    }
    fsETQ->setTemperatura(temperatura);
    fsETQ->setLimparMemoria(limpar);
    fsETQ->setAvanco(avanco);
    fsETQ->setUnidade(unidade);
    fsETQ->setDPI(dpi);
    fsETQ->setVelocidade(velocidade);
    fsModelo = Value;
}

// Detects the printer, adjusts the model if needed, opens the device and only then marks the
// component active. An exception on the way leaves it inactive.
void TZOVaETQ::Ativar()
{
    if (fsAtivo)
        return;
    const std::string traco(80, '-');
    // Written before detection, so the model and port in this line are the configured ones, which
    // the steps below may still change.
    GravarLog("\r\n" + traco + "\r\nATIVAR - " + HoraFormatada("dd/mm/yy hh:nn:ss:zzz") + " - Modelo: " + ModeloStr() +
              " - Porta: " + Porta() + " - Device: " + fsDevice->DeviceToString(false) + "\r\n" + traco + "\r\n");
    // With an empty port no device is opened, yet the component still becomes active.
    if (!Porta().empty())
    {
        // These presets pass the checks below: when detection finds nothing, the hardware is
        // accepted and the model stays.
        int protocolo = 0;
        TZOVaUSBHardwareType tipo = htLabelPrinter;
        fsDevice->DetectarTipoEProtocoloDispositivoUSB(tipo, protocolo);
        // An unknown kind is let through; only hardware recognised as something else is refused.
        if (tipo != htUnknown && tipo != htLabelPrinter)
            throw EZOVaETQ("Porta: " + Porta() + " não está conectada a uma Impressora de Etiquetas");
        // The protocol number is used directly as the model's enumeration value, so the two
        // numberings must stay aligned up to etqEpl2. This has to happen before fsAtivo is set,
        // since setModelo throws on an active component.
        if (protocolo > 0 && protocolo <= etqEpl2)
            setModelo(static_cast<TZOVaETQModelo>(protocolo));
        fsDevice->Ativar();
    }
    fsAtivo = true;
    LimparEstadoEtiqueta();
}

void TZOVaETQ::Desativar()
{
    if (!fsAtivo)
        return;
    GravarLog("DESATIVAR");
    // Same test as in Ativar: with an empty port there is no device to close.
    if (!Porta().empty())
        fsDevice->Desativar();
    fsAtivo = false;
}

// ---------------------------------------------------------------------------------------------------------
// Labels
// ---------------------------------------------------------------------------------------------------------

void TZOVaETQ::IniciarEtiqueta()
{
    GravarLog("- IniciarEtiqueta");
    // Must come before the start commands are built, because activation can change the model and
    // with it fsETQ.
    if (!fsAtivo)
        Ativar();
    const std::string inicio = fsETQ->ComandosIniciarEtiqueta();
    if (fsEtqInicializada || fsEtqFinalizada)
    {
        // The finished label gets its end commands only now, with the copies and feed that
        // FinalizarEtiqueta stored for it.
        if (fsEtqFinalizada)
            AdicionarComando(fsETQ->ComandosFinalizarEtiqueta(fsCopias, fsAvancoEtq));
        AdicionarComando(inicio);
    }
    else
    {
        // Elements may have been queued before any label was begun, so the start goes in front of
        // them: a list with T1 and T2 becomes start, T1, T2.
        fsListaCmd.Insert(0, inicio);
    }
    fsEtqInicializada = true;
    fsEtqFinalizada = false;
    // Back to the defaults, so the previous label's values do not pass to this one.
    fsCopias = 1;
    fsAvancoEtq = 0;
}

// Only records that the label is finished, with its copies and feed. The end commands are queued
// later by IniciarEtiqueta or Imprimir, which is why Imprimir can still change the values.
void TZOVaETQ::FinalizarEtiqueta(int Copias, int AvancoEtq)
{
    GravarLog("- FinalizarEtiqueta: Copias:" + std::to_string(Copias) + ", AvancoEtq:" + std::to_string(AvancoEtq));
    // Wraps elements queued without a start into a label of their own.
    if (!fsEtqInicializada)
        IniciarEtiqueta();
    fsEtqFinalizada = true;
    fsEtqInicializada = false;
    fsCopias = Copias;
    fsAvancoEtq = AvancoEtq;
}

// Closes the last label, joins the whole command list into one stream and sends it. Whether it
// succeeds or throws, the list and label state are empty afterwards.
void TZOVaETQ::Imprimir(int Copias, int AvancoEtq)
{
    GravarLog("- Imprimir. Copias:" + std::to_string(Copias) + ", AvancoEtq:" + std::to_string(AvancoEtq));
    try
    {
        if (!fsAtivo)
            Ativar();
        // Elements were queued without IniciarEtiqueta, or there are none; either way the stream
        // needs a start.
        if (!fsEtqInicializada && !fsEtqFinalizada)
            IniciarEtiqueta();
        if (fsEtqFinalizada)
        {
            // For a finished label the arguments count only when above their defaults. After
            // FinalizarEtiqueta(3, 0), Imprimir(1, 0) still prints 3 copies, while Imprimir(5, 0)
            // prints 5.
            if (Copias > 1)
                fsCopias = Copias;
            if (AvancoEtq > 0)
                fsAvancoEtq = AvancoEtq;
        }
        else
        {
            FinalizarEtiqueta(Copias, AvancoEtq);
        }
        // Only the last label is still without its end; IniciarEtiqueta queued the ends of the
        // finished ones before it.
        AdicionarComando(fsETQ->ComandosFinalizarEtiqueta(fsCopias, fsAvancoEtq));
        if (fsETQ->LimparMemoria())
            AdicionarComando(fsETQ->ComandoLimparMemoria());
        std::string fluxo;
        for (const auto &c : fsListaCmd.Itens())
            fluxo += c + "\r\n";
        // The model gets the complete stream, so its final changes can depend on all the commands
        // together.
        fluxo = fsETQ->TratarComandoAntesDeEnviar(fluxo);
        // Logged before sending, so the stream is on record even when the device fails.
        GravarLog(fluxo, true);
        fsDevice->EnviaString(fluxo);
    }
    catch (...)
    {
        // Discards the commands so the next label does not start with leftovers of this one. That
        // covers a failed activation too: the caller has to queue the elements again before
        // retrying.
        fsListaCmd.Clear();
        LimparEstadoEtiqueta();
        throw;
    }
    fsListaCmd.Clear();
    LimparEstadoEtiqueta();
}

// ---------------------------------------------------------------------------------------------------------
// Elements
// ---------------------------------------------------------------------------------------------------------

void TZOVaETQ::ImprimirTexto(TZOVaETQOrientacao Orientacao, int Fonte, int MultiplicadorH, int MultiplicadorV,
                             int Vertical, int Horizontal, const std::string &Texto, int SubFonte, bool ImprimirReverso)
{
    // Numbers from 10 up become letters: 10 + 55 is 65, "A", and 35 gives "Z".
    const std::string f(1, static_cast<char>(Fonte < 10 ? '0' + Fonte : Fonte + 55));
    ImprimirTexto(Orientacao, f, MultiplicadorH, MultiplicadorV, Vertical, Horizontal, Texto, SubFonte,
                  ImprimirReverso);
}

void TZOVaETQ::ImprimirTexto(TZOVaETQOrientacao Orientacao, const std::string &Fonte, int MultiplicadorH,
                             int MultiplicadorV, int Vertical, int Horizontal, const std::string &Texto, int SubFonte,
                             bool ImprimirReverso)
{
    GravarLog(std::string("- ImprimirTexto:  Orientacao:") + OrientacaoName(Orientacao) + ", Fonte:" + Fonte +
              ", MultiplicadorH:" + std::to_string(MultiplicadorH) +
              ", MultiplicadorV:" + std::to_string(MultiplicadorV) + ", Vertical:" + std::to_string(Vertical) +
              ", Horizontal:" + std::to_string(Horizontal) + ", Texto:" + Texto +
              ", SubFonte:" + std::to_string(SubFonte) + ", ImprimirReverso:" + BoolStr(ImprimirReverso));
    // The code page comes first, so TextoSeguro works on the final bytes. The left margin is added
    // only here, so the log shows the position as the caller gave it; the other elements follow
    // the same rule.
    AdicionarComando(fsETQ->ComandoImprimirTexto(
        Orientacao, Fonte, MultiplicadorH, MultiplicadorV, Vertical, Horizontal + fsMargemEsquerda,
        fsETQ->TextoSeguro(CodificarPaginaDeCodigo(Texto)), SubFonte, ImprimirReverso));
}

void TZOVaETQ::ImprimirBarras(TZOVaETQOrientacao Orientacao, TZOVaTipoCodBarra TipoBarras, int LarguraBarraLarga,
                              int LarguraBarraFina, int Vertical, int Horizontal, const std::string &Texto,
                              int AlturaCodBarras, TZOVaETQBarraExibeCodigo ExibeCodigo)
{
    // An empty code means the model lacks this barcode type; the exception comes before anything
    // is queued.
    const std::string codigo = fsETQ->ConverterTipoBarras(TipoBarras);
    if (codigo.empty())
        throw EZOVaETQ(std::string("Código ") + TipoCodBarraName(TipoBarras) + "não suportado por: " + ModeloStr());
    ImprimirBarras(Orientacao, codigo, LarguraBarraLarga, LarguraBarraFina, Vertical, Horizontal, Texto,
                   AlturaCodBarras, ExibeCodigo);
}

void TZOVaETQ::ImprimirBarras(TZOVaETQOrientacao Orientacao, const std::string &TipoBarras,
                              const std::string &LarguraBarraLarga, const std::string &LarguraBarraFina, int Vertical,
                              int Horizontal, const std::string &Texto, int AlturaCodBarras,
                              TZOVaETQBarraExibeCodigo ExibeCodigo)
{
    // Accepts a width as a number or as a letter, the reverse of the font conversion: "12" gives
    // 12 and "b" gives 66 - 55 = 11. Only the first character of a letter width counts.
    auto largura = [](const std::string &s) {
        if (StrIsNumber(s))
        {
            try
            {
                return std::stoi(s);
            }
            catch (...)
            {
                // Digits too large for an int end up here.
                return 0;
            }
        }
        const char c = s.empty() ? 'A' : UpperCase(s.substr(0, 1))[0];
        return static_cast<unsigned char>(c) - 55;
    };
    ImprimirBarras(Orientacao, TipoBarras, largura(LarguraBarraLarga), largura(LarguraBarraFina), Vertical, Horizontal,
                   Texto, AlturaCodBarras, ExibeCodigo);
}

// The other two overloads end in this one, so logging and the left margin are applied once.
void TZOVaETQ::ImprimirBarras(TZOVaETQOrientacao Orientacao, const std::string &TipoBarras, int LarguraBarraLarga,
                              int LarguraBarraFina, int Vertical, int Horizontal, const std::string &Texto,
                              int AlturaCodBarras, TZOVaETQBarraExibeCodigo ExibeCodigo)
{
    GravarLog(std::string("- ImprimirBarras:  Orientacao:") + OrientacaoName(Orientacao) +
              ", TipoBarras:" + TipoBarras + ", LarguraBarraLarga:" + std::to_string(LarguraBarraLarga) +
              ", LarguraBarraFina:" + std::to_string(LarguraBarraFina) + ", Vertical:" + std::to_string(Vertical) +
              ", Horizontal:" + std::to_string(Horizontal) + ", Texto:" + Texto +
              ", AlturaCodBarras:" + std::to_string(AlturaCodBarras) + ", ExibeCodigo:" + ExibeCodigoName(ExibeCodigo));
    AdicionarComando(fsETQ->ComandoImprimirBarras(Orientacao, fsETQ->TextoSeguro(TipoBarras), LarguraBarraLarga,
                                                  LarguraBarraFina, Vertical, Horizontal + fsMargemEsquerda,
                                                  Seguro(Texto), AlturaCodBarras, ExibeCodigo));
}

void TZOVaETQ::ImprimirQRCode(int Vertical, int Horizontal, const std::string &Texto, int LarguraModulo, int ErrorLevel,
                              int Tipo)
{
    // Limits the values before logging, so the log shows what the command uses: Tipo 0 becomes 1
    // and 7 becomes 2, and a module is at least 1 wide.
    Tipo = Tipo < 2 ? 1 : 2;
    if (LarguraModulo <= 0)
        LarguraModulo = 1;
    GravarLog("- ImprimirQRCode:  Vertical:" + std::to_string(Vertical) + ", Horizontal:" + std::to_string(Horizontal) +
              ", Texto:" + Texto + ", LarguraModulo:" + std::to_string(LarguraModulo) +
              ", ErrorLevel:" + std::to_string(ErrorLevel) + ", Tipo:" + std::to_string(Tipo));
    AdicionarComando(fsETQ->ComandoImprimirQRCode(Vertical, Horizontal + fsMargemEsquerda, Seguro(Texto), LarguraModulo,
                                                  ErrorLevel, Tipo));
}

void TZOVaETQ::ImprimirLinha(int Vertical, int Horizontal, int Largura, int Altura)
{
    GravarLog("- ImprimirLinha:  Vertical:" + std::to_string(Vertical) + ", Horizontal:" + std::to_string(Horizontal) +
              ", Largura:" + std::to_string(Largura) + ", Altura:" + std::to_string(Altura));
    // The margin shifts the starting point only; width and height stay as given.
    AdicionarComando(fsETQ->ComandoImprimirLinha(Vertical, Horizontal + fsMargemEsquerda, Largura, Altura));
}

void TZOVaETQ::ImprimirCaixa(int Vertical, int Horizontal, int Largura, int Altura, int EspessuraVertical,
                             int EspessuraHorizontal)
{
    GravarLog("- ImprimirCaixa:  Vertical:" + std::to_string(Vertical) + ", Horizontal:" + std::to_string(Horizontal) +
              ", Largura:" + std::to_string(Largura) + ", Altura:" + std::to_string(Altura) + ", EspessuraVertical:" +
              std::to_string(EspessuraVertical) + ", EspessuraHorizontal:" + std::to_string(EspessuraHorizontal));
    // The box moves as a whole, because its size is passed apart from its position.
    AdicionarComando(fsETQ->ComandoImprimirCaixa(Vertical, Horizontal + fsMargemEsquerda, Largura, Altura,
                                                 EspessuraVertical, EspessuraHorizontal));
}

// Queues only a reference by name; the image data itself travels through CarregarImagem.
void TZOVaETQ::ImprimirImagem(int MultiplicadorImagem, int Vertical, int Horizontal, const std::string &NomeImagem)
{
    GravarLog("- ImprimirImagem:  MultiplicadorImagem:" + std::to_string(MultiplicadorImagem) + ", Vertical:" +
              std::to_string(Vertical) + ", Horizontal:" + std::to_string(Horizontal) + ", NomeImagem:" + NomeImagem);
    AdicionarComando(
        fsETQ->ComandoImprimirImagem(MultiplicadorImagem, Vertical, Horizontal + fsMargemEsquerda, NomeImagem));
}

// Sends the image to the printer at once instead of queueing it, so it arrives ahead of commands
// still waiting for Imprimir.
void TZOVaETQ::CarregarImagem(std::istream &aStream, const std::string &NomeImagem, bool Flipped,
                              const std::string &Tipo)
{
    // Error flags left by earlier use would make the seeks fail, and copying an empty file into
    // the stream also sets one.
    aStream.clear();
    aStream.seekg(0, std::ios::end);
    const long long tamanho = static_cast<long long>(aStream.tellg());
    // Measuring left the position at the end; without this the model would find nothing to read.
    aStream.seekg(0, std::ios::beg);
    GravarLog("- CarregarImagem:  AStream.Size: " + std::to_string(tamanho) + ", NomeImagem: " + NomeImagem +
              ", Flipped: " + BoolStr(Flipped) + ", Tipo: " + Tipo);
    // The device must be open for the direct send, and activation may still change the model that
    // builds the command.
    if (!fsAtivo)
        Ativar();
    const std::string cmd = fsETQ->ComandoCarregarImagem(aStream, NomeImagem, Flipped, Tipo);
    GravarLog(cmd, true);
    fsDevice->EnviaString(cmd);
}

void TZOVaETQ::CarregarImagem(const std::string &ArquivoImagem, const std::string &NomeImagem, bool Flipped)
{
    // Refuses directories as well as missing files.
    if (!std::filesystem::is_regular_file(ArquivoImagem))
        throw EZOVaETQ("Arquivo " + ArquivoImagem + " não encontrado");
    std::ifstream f(ArquivoImagem, std::ios::binary);
    std::stringstream ms;
    // Reads the whole file into memory, which gives the other overload a stream it can rewind.
    ms << f.rdbuf();
    // The extension is passed with its dot, such as ".bmp".
    CarregarImagem(ms, NomeImagem, Flipped, std::filesystem::path(ArquivoImagem).extension().string());
}

// ---------------------------------------------------------------------------------------------------------
// Log
// ---------------------------------------------------------------------------------------------------------

void TZOVaETQ::GravarLog(const std::string &aString, bool Traduz)
{
    // Printer streams ask for translation so that their control bytes become readable; plain
    // messages go through unchanged.
    const std::string linha = Traduz ? TraduzirBytes(aString) : aString;
    bool tratado = false;
    // The handler sees the line first, without the time stamp, and can set tratado to keep it out
    // of the file.
    if (fsOnGravarLog)
        fsOnGravarLog(linha, tratado);
    if (!tratado && !fsArqLOG.empty())
        AnexarLinha(fsArqLOG, "-- " + HoraLog() + " " + linha);
}
