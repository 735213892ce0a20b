// ZOVaDeviceSerial.cpp
//   Serial transport over the termios port object.
#include "devices/ZOVaDeviceSerial.h"
#include "base/ZOVaUtil.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "devices/ZOVaDevice.h"
#include "devices/ZOVaDeviceUtil.h"

using namespace ZOVaDeviceUtil;

// Drives a termios port object from the device's settings. Setters and SetParamsString store baud,
// data bits, parity, stop bits and handshake in fields, and ConfigurarSerial carries them to the
// port once it is open, so settings may be given before Conectar. RaiseExcept is on by default, so
// that port errors arrive as exceptions which Conectar translates; methods that switch it off must
// put it back.
TZOVaDeviceSerial::TZOVaDeviceSerial(TZOVaDevice *AOwner)
    : TZOVaDeviceClass(AOwner), fsSerial(std::make_unique<TZOVaSerialPort>())
{
    fsSerial->RaiseExcept = true;
}

TZOVaDeviceSerial::~TZOVaDeviceSerial() = default;

// The name matches in any letter case: "com3" and "\\.\COM3" both give /dev/ttyS2. "COM0" and
// paths such as /dev/ttyUSB0 are returned as given.
std::string TZOVaDeviceSerial::NoDispositivo(const std::string &APorta)
{
    // DOS numbering: COM1 is the first UART, /dev/ttyS0; "\\.\COMn" is the same port in the device name space.
    std::string u = UpperCase(APorta);
    if (u.starts_with("\\\\.\\"))
        u.erase(0, 4);
    if (u.size() > 3 && u.starts_with("COM") && StrIsNumber(u.substr(3)))
    {
        const int n = std::stoi(u.substr(3));
        if (n >= 1)
            return "/dev/ttyS" + std::to_string(n - 1);
    }
    return APorta;
}

// Sets only the fields; an open port sees them at the next ConfigurarSerial. fsStop holds a code
// and not a count: 0 is one stop bit, 1 is one and a half, 2 is two.
void TZOVaDeviceSerial::ValoresPadroes()
{
    fsHardFlow = false;
    fsSoftFlow = false;
    fsHandShake = hsNenhum;
    fsParity = 'N';
    fsData = 8;
    fsBaud = 9600;
    fsStop = 0;
}

// fsParity keeps the letter handed to Config; a letter not listed here reads as no parity.
TZOVaSerialParity TZOVaDeviceSerial::Parity() const
{
    switch (fsParity)
    {
    case 'O': return pOdd;
    case 'E': return pEven;
    case 'M': return pMark;
    case 'S': return pSpace;
    default: return pNone;
    }
}

TZOVaSerialStop TZOVaDeviceSerial::Stop() const
{
    return fsStop == 1 ? s1eMeio : fsStop == 2 ? s2 : s1;
}

// Does nothing while the port is closed, which lets the setters call it at any time; Conectar
// calls it again after opening.
void TZOVaDeviceSerial::ConfigurarSerial()
{
    if (!fsSerial->IsOpen())
        return;
    GravaLog("  ConfigurarSerial");
    fsSerial->Config(fsBaud, fsData, fsParity, fsStop, fsSoftFlow, fsHardFlow);
    // Config receives only the software and hardware flow flags, so the output line that belongs
    // to the chosen handshake is raised separately, after it. DTR/DSR has no flag of its own and
    // is handled only here and in EmLinha.
    if (fsHandShake == hsRTS_CTS)
    {
        GravaLog("  Serial.RTS");
        fsSerial->SetRTS(true);
    }
    else if (fsHandShake == hsDTR_DSR)
    {
        GravaLog("  Serial.DTR");
        fsSerial->SetDTR(true);
    }
}

// An unchanged value returns before the log and the range check. The range check relies on
// DoException not returning; otherwise the rejected value would be stored and sent to the port.
void TZOVaDeviceSerial::SetBaud(int Value)
{
    if (Value == fsBaud)
        return;
    GravaLog("SetBaud(" + std::to_string(Value) + ")");
    if (Value < 50 || Value > 4000000)
        DoException(EZOVaDeviceException("Valor deve estar na faixa de 50 a 4000000.\n"
                                         "Normalmente os equipamentos Seriais utilizam: 9600"));
    fsBaud = Value;
    ConfigurarSerial();
}

// Follows the same order as SetBaud: unchanged value, range check, store, configure.
void TZOVaDeviceSerial::SetData(int Value)
{
    if (Value == fsData)
        return;
    GravaLog("SetData(" + std::to_string(Value) + ")");
    if (Value < 5 || Value > 8)
        DoException(EZOVaDeviceException("Valor deve estar na faixa de 5 a 8.\n"
                                         "Normalmente os equipamentos Seriais utilizam: 7 ou 8"));
    fsData = Value;
    ConfigurarSerial();
}

void TZOVaDeviceSerial::SetParity(TZOVaSerialParity Value)
{
    if (Value == Parity())
        return;
    GravaLog(std::string("SetParity(") + ParityName(Value) + ")");
    fsParity = Value == pOdd ? 'O' : Value == pEven ? 'E' : Value == pMark ? 'M' : Value == pSpace ? 'S' : 'N';
    ConfigurarSerial();
}

void TZOVaDeviceSerial::SetStop(TZOVaSerialStop Value)
{
    if (Value == Stop())
        return;
    GravaLog(std::string("SetStop(") + StopName(Value) + ")");
    fsStop = Value == s1eMeio ? 1 : Value == s2 ? 2 : 0;
    ConfigurarSerial();
}

// Sets the handshake and both flow flags together, so choosing one mode clears the flags of the
// other. DTR/DSR leaves both flags false.
void TZOVaDeviceSerial::SetHandShake(TZOVaHandShake Value)
{
    GravaLog(std::string("SetHandShake(") + HandShakeName(Value) + ")");
    fsHandShake = Value;
    fsHardFlow = Value == hsRTS_CTS;
    fsSoftFlow = Value == hsXON_XOFF;
    ConfigurarSerial();
}

void TZOVaDeviceSerial::SetHardFlow(bool Value)
{
    GravaLog("SetHardFlow(" + BoolStr(Value) + ")");
    // False resets the handshake only if it is RTS/CTS; another chosen mode stays.
    if (Value)
        fsHandShake = hsRTS_CTS;
    else if (fsHandShake == hsRTS_CTS)
        fsHandShake = hsNenhum;
}

void TZOVaDeviceSerial::SetSoftFlow(bool Value)
{
    GravaLog("SetSoftFlow(" + BoolStr(Value) + ")");
    if (Value)
        fsHandShake = hsXON_XOFF;
    else if (fsHandShake == hsXON_XOFF)
        fsHandShake = hsNenhum;
}

// Writes the settings in the form SetParamsString reads. With ApenasExcecoes only values that
// differ from the defaults appear: 19200 baud and even parity give "BAUD=19200 PARITY=E". Without
// it the defaults are written as well.
std::string TZOVaDeviceSerial::ParametrosSerial(bool ApenasExcecoes)
{
    std::string r;
    auto item = [&](bool escrever, const std::string &texto) {
        if (escrever || !ApenasExcecoes)
            r += " " + texto;
    };
    item(fsBaud != 9600, "BAUD=" + std::to_string(fsBaud));
    item(fsData != 8, "DATA=" + std::to_string(fsData));
    item(fsParity != 'N', std::string("PARITY=") + fsParity);
    item(fsStop != 0, std::string("STOP=") + (fsStop == 1 ? "1,5" : fsStop == 2 ? "2" : "1"));
    const char *hs = fsHandShake == hsXON_XOFF  ? "XON/XOFF"
                     : fsHandShake == hsRTS_CTS ? "RTS/CTS"
                     : fsHandShake == hsDTR_DSR ? "DTR/DSR"
                                                : "";
    item(fsHandShake != hsNenhum, std::string("HANDSHAKE=") + hs);
    // A bare word without a value, so it is written only when the flag is set, even in the full
    // listing.
    if (fsHardFlow)
        r += " HARDFLOW";
    if (fsSoftFlow)
        r += " SOFTFLOW";
    item(fpOwner->MaxBandwidth() > 0, "MAXBANDWIDTH=" + std::to_string(fpOwner->MaxBandwidth()));
    item(fpOwner->SendBytesCount() > 0, "SENDBYTESCOUNT=" + std::to_string(fpOwner->SendBytesCount()));
    item(fpOwner->SendBytesInterval() > 0, "SENDBYTESINTERVAL=" + std::to_string(fpOwner->SendBytesInterval()));
    // Each item starts with a space; the first one is removed here, and an empty result has none
    // to remove.
    if (!r.empty())
        r.erase(0, 1);
    GravaLog("  DeviceToString: " + r);
    return r;
}

// Starts from the defaults, so a serial setting missing from the text returns to its default
// instead of keeping its earlier value. The three send limits belong to the owner and keep their
// current values when missing.
void TZOVaDeviceSerial::SetParamsString(const std::string &Value)
{
    GravaLog("SetParamsString(" + Value + ")");
    ValoresPadroes();
    const std::string S = UpperCase(Trim(Value));

    // Finds the key anywhere in the text and takes the word after it; the equals sign is optional
    // and may have spaces around it. "BAUD = 19200 DATA=7" gives "19200" for BAUD. A missing key
    // gives an empty string.
    auto valor = [&S](const std::string &chave) -> std::string {
        const size_t p = S.find(chave);
        if (p == std::string::npos)
            return {};
        std::string v = Trim(S.substr(p + chave.size(), 200));
        if (v.starts_with("="))
            v = Trim(v.substr(1));
        const size_t b = v.find(' ');
        return Trim(b == std::string::npos ? v : v.substr(0, b));
    };
    // Accepts a number only if the whole word was used: "8" gives 8, while "8N1" stops after one
    // character and keeps the current value. Empty or overflowing text makes stoi throw and also
    // keeps it.
    auto inteiro = [](const std::string &v, int atual) {
        try
        {
            size_t usados = 0;
            const int n = std::stoi(v, &usados);
            return usados == v.size() ? n : atual;
        }
        catch (...)
        {
            return atual;
        }
    };

    SetBaud(inteiro(valor("BAUD"), fsBaud));
    const std::string par = valor("PARITY");
    // Only the first letter counts, so "EVEN" and "E" are the same; any letter outside the five
    // keeps the default.
    if (!par.empty() && std::string("EMNOS").find(par[0]) != std::string::npos)
        fsParity = par[0];
    SetData(inteiro(valor("DATA"), fsData));
    const std::string st = valor("STOP");
    if (st == "1")
        SetStop(s1);
    else if (st == "1,5")
        SetStop(s1eMeio);
    else if (st == "2")
        SetStop(s2);
    // These two words come before HANDSHAKE, so an explicit HANDSHAKE value has the last say. When
    // both words are present without it, XON/XOFF remains because it is set second.
    SetHardFlow(S.find("HARDFLOW") != std::string::npos);
    SetSoftFlow(S.find("SOFTFLOW") != std::string::npos);
    const std::string hs = valor("HANDSHAKE");
    if (hs == "XON/XOFF")
        SetHandShake(hsXON_XOFF);
    else if (hs == "DTR/DSR")
        SetHandShake(hsDTR_DSR);
    else if (hs == "RTS/CTS")
        SetHandShake(hsRTS_CTS);
    fpOwner->setMaxBandwidth(inteiro(valor("MAXBANDWIDTH"), fpOwner->MaxBandwidth()));
    fpOwner->setSendBytesCount(inteiro(valor("SENDBYTESCOUNT"), fpOwner->SendBytesCount()));
    fpOwner->setSendBytesInterval(inteiro(valor("SENDBYTESINTERVAL"), fpOwner->SendBytesInterval()));
}

int TZOVaDeviceSerial::GetMaxSendBandwidth()
{
    return fsSerial->MaxSendBandwidth;
}
int TZOVaDeviceSerial::GetTimeOutMilissegundos()
{
    return fsSerial->DeadlockTimeout;
}
void TZOVaDeviceSerial::SetMaxSendBandwidth(int Value)
{
    fsSerial->MaxSendBandwidth = Value;
}
// Holds only until the next Conectar, which stores its own time-out in the same field.
void TZOVaDeviceSerial::SetTimeOutMilissegundos(int Value)
{
    fsSerial->DeadlockTimeout = Value;
}

// Closes any earlier connection, then opens, configures and clears the port; ConfigurarSerial
// would do nothing before the open. Port errors leave as EZOVaDeviceException through DoException.
void TZOVaDeviceSerial::Conectar(const std::string &APorta, int ATimeOutMilissegundos)
{
    TZOVaDeviceClass::Conectar(APorta, ATimeOutMilissegundos);
    try
    {
        Desconectar(true);
        fsSerial->DeadlockTimeout = ATimeOutMilissegundos;
        fsSerial->Connect(NoDispositivo(APorta));
        ConfigurarSerial();
        Limpar();
    }
    catch (const EZOVaSerialError &E)
    {
        // A missing node is reported under the name the caller used, such as COM3, and not under
        // its /dev path; other errors keep the port's own text.
        const std::string msg = E.Codigo() == ENOENT ? "Porta " + APorta + " não encontrada" : std::string(E.what());
        // Closing a port that has just failed may fail again; with exceptions off, that cannot
        // replace the error being reported.
        fsSerial->RaiseExcept = false;
        fsSerial->CloseSocket();
        fsSerial->RaiseExcept = true;
        DoException(EZOVaDeviceException(msg));
    }
    catch (const EZOVaDeviceException &)
    {
        // Keeps device errors out of the next handler, which would put "Exception: " in front of
        // their text.
        throw;
    }
    catch (const std::exception &E)
    {
        DoException(EZOVaDeviceException(std::string("Exception: ") + E.what()));
    }
}

void TZOVaDeviceSerial::Desconectar(bool IgnorarErros)
{
    TZOVaDeviceClass::Desconectar(IgnorarErros);
    // IgnorarErros works by silencing the port object for this one close. RaiseExcept is set back
    // to true on both ways out, because later opens and sends depend on errors being raised.
    fsSerial->RaiseExcept = !IgnorarErros;
    try
    {
        if (fsSerial->IsOpen())
            fsSerial->CloseSocket();
    }
    catch (...)
    {
        fsSerial->RaiseExcept = true;
        throw;
    }
    fsSerial->RaiseExcept = true;
}

// Waits for the other side's ready line: CTS for RTS/CTS, DSR for DTR/DSR. Without either
// handshake an open port counts as ready at once. The line is read at least once, even with a
// time-out of 0, and then every 10 ms.
bool TZOVaDeviceSerial::EmLinha(int ATimeOutMilissegundos)
{
    if (!fsSerial->IsOpen())
        return false;
    const long long limite = AgoraMs() + ATimeOutMilissegundos;
    for (;;)
    {
        const bool ok = fsHandShake == hsRTS_CTS ? fsSerial->CTS() : fsHandShake == hsDTR_DSR ? fsSerial->DSR() : true;
        if (ok || AgoraMs() > limite)
            return ok;
        Dormir(10);
    }
}

int TZOVaDeviceSerial::BytesParaLer()
{
    return fsSerial->WaitingData();
}

// Sends in blocks of SendBytesCount, or in one block when that is 0: 10 bytes with a count of 4 go
// as 4, 4 and 2. Only accepted bytes move the position, so if 3 of 4 are taken the next block
// starts at byte 3. An empty string sends nothing and is no error.
void TZOVaDeviceSerial::EnviaString(const std::string &AString)
{
    GravaLog("  TZOVaDeviceSerial.EnviaString");
    const size_t tamanho =
        fpOwner->SendBytesCount() > 0 ? static_cast<size_t>(fpOwner->SendBytesCount()) : AString.size();
    size_t pos = 0;
    int falhas = 0;
    while (pos < AString.size() && falhas < 10)
    {
        GravaLog("  BytesToSend:" + std::to_string(tamanho));
        const int n = std::min(tamanho, AString.size() - pos);
        const int aceitos = fsSerial->SendBuffer(AString.data() + pos, n);
        if (aceitos > 0)
        {
            // Only failures in a row count; any progress gives the port ten new attempts.
            falhas = 0;
        }
        else
        {
            ++falhas;
            GravaLog("  FailCount:" + std::to_string(falhas));
        }
        // Also runs after a failed attempt, before the same bytes are tried again.
        PausaEntrePedacos();
        // A negative result must not move the position, which is unsigned and would wrap around.
        pos += static_cast<size_t>(std::max(aceitos, 0));
    }
    if (falhas >= 10)
        DoException(EZOVaDeviceException("Erro ao enviar dados para a porta: " + fpPorta));
}

void TZOVaDeviceSerial::EnviaByte(uint8_t AByte)
{
    fsSerial->SendByte(AByte);
}

std::string TZOVaDeviceSerial::LeString(int ATimeOutMilissegundos, int NumBytes, const std::string &Terminador)
{
    const int t = ATimeOutMilissegundos;
    // LerConforme receives the port's three ways of reading, by count, up to a terminator, or as a
    // packet; each one uses the same time-out.
    return LerConforme(
        NumBytes, Terminador, [&](int n) { return fsSerial->RecvBufferStr(n, t); },
        [&](const std::string &term) { return fsSerial->RecvTerminated(t, term); },
        [&] { return fsSerial->RecvPacket(t); });
}

int TZOVaDeviceSerial::LeByte(int ATimeOutMilissegundos)
{
    return fsSerial->RecvByte(ATimeOutMilissegundos);
}

void TZOVaDeviceSerial::Limpar()
{
    fsSerial->Purge();
}

// Adds the ports that can be opened to the list, without clearing it first. COM1 to
// COM(UltimaPorta) are tried under their ttyS nodes but listed by COM name; an UltimaPorta below 1
// skips them.
void TZOVaDeviceSerial::AcharPortasSeriais(std::vector<std::string> &AStringList, int UltimaPorta)
{
    GravaLog("AcharPortasSeriais(" + std::to_string(UltimaPorta) + ")");
    // A port object of its own, so the device's open connection is not touched. With exceptions
    // off, the outcome of each open is read from LastError.
    TZOVaSerialPort teste;
    teste.RaiseExcept = false;
    auto tentar = [&](const std::string &nome, const std::string &no) {
        try
        {
            teste.Connect(no);
            const int e = teste.LastError();
            // Leaves out nodes that are missing, forbidden, busy or not a terminal. On Linux a
            // ttyS node can exist with no UART behind it, and its terminal calls then fail with
            // EIO. Any other error still lists the port.
            if (e != ENOENT && e != EACCES && e != EBUSY && e != ENOTTY && e != ENXIO && e != EIO)
                AStringList.push_back(nome);
            teste.CloseSocket();
        }
        catch (...)
        {}
    };
    for (int n = 1; n <= UltimaPorta; ++n)
        tentar("COM" + std::to_string(n), NoDispositivo("COM" + std::to_string(n)));
    // USB adapters and CDC devices have no COM number on Linux; list them by their nodes.
    std::vector<std::string> nos;
    // With an error code, a /dev that cannot be opened gives an empty loop instead of an
    // exception.
    std::error_code ec;
    for (const auto &e : std::filesystem::directory_iterator("/dev", ec))
    {
        const std::string nome = e.path().filename().string();
        if (nome.starts_with("ttyUSB") || nome.starts_with("ttyACM"))
            nos.push_back(e.path().string());
    }
    // Directory order is unspecified. The sort is by text, so ttyACM nodes come before ttyUSB ones
    // and ttyUSB10 comes before ttyUSB2.
    std::sort(nos.begin(), nos.end());
    for (const auto &no : nos)
        tentar(no, no);
}
