// ZOVaMail.cpp
//   MIME composition (RFC 2045-2049, RFC 2047 encoded words) and SMTP sending through libcurl.
#include "fiscal/common/ZOVaMail.h"

#include <cctype>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <fstream>
#include <list>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <poll.h>
#include <unistd.h>

#include <curl/curl.h>
#include <openssl/rand.h>

#include "fiscal/common/ZOVaCurl.h"
#include "base/ZOVaUtil.h"

namespace fs = std::filesystem;

namespace
{
std::mutex gTravaEnvioThread; // sends on worker threads go one at a time

// The sends on worker threads still held: a finished one is joined when the next starts, and the program's end
// waits for those in flight, so no mail is cut off half sent and no thread outlives the libraries' clean-up.
class TEnviosEmThread
{
public:
    ~TEnviosEmThread()
    {
        // Taking the lock keeps the list still while the joins wait for the remaining sends.
        std::lock_guard<std::mutex> g(FTrava);
        for (auto &e : FEnvios)
            e.thread.join();
    }
    void Inicia(std::function<void()> envio)
    {
        std::lock_guard<std::mutex> g(FTrava);
        for (auto i = FEnvios.begin(); i != FEnvios.end();)
            if (*i->fim)
            {
                // The flag is set as the thread's last act, so this join hardly waits. Erasing a
                // TEnvio whose thread was not joined would end the program.
                i->thread.join();
                i = FEnvios.erase(i);
            }
            else
                ++i;
        // The flag is shared by the thread and the list entry, so it stays valid whichever of the
        // two goes first.
        auto fim = std::make_shared<std::atomic<bool>>(false);
        // `envio` must keep its exceptions to itself: one that leaves a thread's function ends the
        // program. TZOVaMailThread::Execute catches the standard ones for this reason.
        FEnvios.push_back({std::thread([envio = std::move(envio), fim] {
                               envio();
                               *fim = true;
                           }),
                           fim});
    }

private:
    struct TEnvio
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> fim;
    };
    std::mutex FTrava;
    std::list<TEnvio> FEnvios;
};

class EZOVaMailException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One entry per address; a separator inside double quotes does not split.
std::vector<std::string> SepararEnderecos(const std::string &texto)
{
    // One separator is chosen for the whole text, the first of ';', ',' and '|' that occurs in it.
    // "a;b,c" is split at ';' into "a" and "b,c".
    const std::string t = Trim(texto);
    char sep = 0;
    for (char c : {';', ',', '|'})
        if (t.find(c) != std::string::npos)
        {
            sep = c;
            break;
        }
    std::vector<std::string> r;
    if (!sep)
    {
        if (!t.empty())
            r.push_back(t);
        return r;
    }
    std::string atual;
    bool aspas = false;
    for (char c : t)
    {
        if (c == '"')
            aspas = !aspas;
        if (c == sep && !aspas)
        {
            // Blank pieces are dropped, so "a;;b" gives two entries and a trailing separator adds
            // none.
            if (!Trim(atual).empty())
                r.push_back(Trim(atual));
            atual.clear();
        }
        else
            atual += c;
    }
    if (!Trim(atual).empty())
        r.push_back(Trim(atual));
    return r;
}

void Adicionar(std::vector<std::string> &lista, const std::string &aEmail, const std::string &aName)
{
    // With a name the e-mail is taken as one address and is not split; without one it may hold
    // several, each becoming its own entry.
    if (!Trim(aName).empty())
        lista.push_back("\"" + aName + "\" <" + Trim(aEmail) + ">");
    else
        for (auto &e : SepararEnderecos(aEmail))
            lista.push_back(e);
}

std::string EnderecoPuro(const std::string &entrada)
{
    // Searches from the end, so a '<' inside the display name does not count. An entry without a
    // well-ordered pair of brackets is taken whole as the address.
    size_t a = entrada.rfind('<'), b = entrada.rfind('>');
    if (a != std::string::npos && b != std::string::npos && b > a)
        return Trim(entrada.substr(a + 1, b - a - 1));
    return Trim(entrada);
}

bool SoASCII(const std::string &s)
{
    // Read as unsigned, since a plain char may be signed and its high bytes would then compare as
    // negative.
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

const char *NomeCharset(TMimeChar c)
{
    switch (c)
    {
    case CP1252: return "windows-1252";
    case ISO_8859_1: return "ISO-8859-1";
    default: return "UTF-8";
    }
}

std::string Converter(const std::string &utf8, TMimeChar destino)
{
    // Must agree with NomeCharset: the bytes produced here are labelled with the name given there.
    // Texts held by the component are taken as UTF-8.
    switch (destino)
    {
    case CP1252: return UTF8ToCP1252(utf8);
    case ISO_8859_1: return UTF8ToLatin1(utf8);
    default: return utf8;
    }
}

// RFC 2047 encoded word when the text is not plain ASCII.
std::string PalavraCodificada(const std::string &texto, TMimeChar charset)
{
    if (SoASCII(texto))
        return texto;
    // The text is converted before it is encoded, so the bytes match the charset named in front.
    // In UTF-8, "é" is C3 A9 and becomes "=?UTF-8?B?w6k=?=".
    return std::string("=?") + NomeCharset(charset) + "?B?" + EncodeBase64(Converter(texto, charset)) + "?=";
}

// "Name" <addr> with the name encoded when needed.
std::string CabecalhoEndereco(const std::string &entrada, TMimeChar charset)
{
    size_t a = entrada.rfind('<');
    // Without brackets there is no name to encode, and plain ASCII may stand in a header as it is.
    if (a == std::string::npos || SoASCII(entrada))
        return entrada;
    std::string nome = Trim(entrada.substr(0, a));
    // The quotes go, because RFC 2047 does not let an encoded word stand inside a quoted string.
    if (nome.size() >= 2 && nome.front() == '"' && nome.back() == '"')
        nome = nome.substr(1, nome.size() - 2);
    // Only the name is encoded; the address in its brackets is copied as given.
    return PalavraCodificada(nome, charset) + " " + entrada.substr(a);
}

std::string Base64Linhas(const std::string &dados)
{
    const std::string b = EncodeBase64(dados);
    std::string r;
    // MIME allows at most 76 characters in a Base64 line: 100 characters become lines of 76 and
    // 24. Each line ends in CR LF, the last one too, which Multipart relies on. Empty data gives
    // an empty text.
    for (size_t i = 0; i < b.size(); i += 76)
        r += b.substr(i, 76) + "\r\n";
    return r;
}

std::string Fronteira()
{
    // The "=_" in the prefix cannot occur within a Base64 line, so a boundary is not mistaken for
    // content. The random bytes keep the boundaries of nested multiparts apart.
    unsigned char a[12];
    RAND_bytes(a, sizeof a);
    return "=_ZOVaMail_" + BinToHex(std::string(reinterpret_cast<char *>(a), sizeof a));
}

std::string TipoPorExtensao(const std::string &nome)
{
    static const struct
    {
        const char *ext, *tipo;
    } tipos[] = {{".pdf", "application/pdf"}, {".xml", "text/xml"},    {".txt", "text/plain"},
                 {".htm", "text/html"},       {".html", "text/html"},  {".png", "image/png"},
                 {".jpg", "image/jpeg"},      {".jpeg", "image/jpeg"}, {".gif", "image/gif"},
                 {".zip", "application/zip"}, {".csv", "text/csv"},    {".bmp", "image/bmp"}};
    // Lowered before the comparison, so "NOTA.PDF" is found as ".pdf". A name with no extension,
    // or one not in the table, is sent as plain bytes.
    const std::string ext = LowerCase(fs::path(nome).extension().string());
    for (const auto &t : tipos)
        if (ext == t.ext)
            return t.tipo;
    return "application/octet-stream";
}

std::string Juntar(const std::vector<std::string> &linhas)
{
    std::string s;
    // CR LF goes between the lines and not after the last: {"a","b"} gives "a\r\nb".
    for (size_t i = 0; i < linhas.size(); ++i)
        s += (i ? "\r\n" : "") + linhas[i];
    return s;
}

struct Parte
{
    std::string cabecalho; // header lines, each ended by CRLF
    std::string corpo;     // already encoded, or the nested multipart
};

std::string Multipart(const std::string &subtipo, const std::vector<Parte> &partes, TMimeChar charset,
                      std::string &cabecalho)
{
    const std::string b = Fronteira();
    // The header is handed back apart from the body because its place differs: the outermost one
    // joins the message's own headers, a nested one becomes the header of its Parte.
    cabecalho =
        "Content-Type: multipart/" + subtipo + "; charset=" + NomeCharset(charset) + "; boundary=\"" + b + "\"\r\n";
    std::string corpo;
    // The part's header already ends in CR LF, so the CR LF added here is the blank line before
    // the body. The body must end its last line itself, or the next boundary would not start a
    // line; Base64Linhas and a nested Multipart both do.
    for (const auto &p : partes)
        corpo += "--" + b + "\r\n" + p.cabecalho + "\r\n" + p.corpo;
    corpo += "--" + b + "--\r\n";
    return corpo;
}

Parte ParteTexto(const std::string &tipo, const std::string &texto, const std::string &descricao, TMimeChar charset)
{
    Parte p;
    p.cabecalho = "Content-Type: " + tipo + "; charset=" + NomeCharset(charset) +
                  "\r\nContent-Transfer-Encoding: base64\r\nContent-Description: " + descricao +
                  "\r\nContent-Disposition: inline\r\n";
    // Converted to the charset announced in the header above, then encoded.
    p.corpo = Base64Linhas(Converter(texto, charset));
    return p;
}

std::string DataRFC5322()
{
    std::time_t t = std::time(nullptr);
    std::tm lt{};
    localtime_r(&t, &lt);
    // The names come from fixed tables because the header needs the English ones whatever the
    // program's locale.
    static const char *const dias[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char *const meses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[64];
    // The offset goes from seconds to minutes: -10800 becomes -180, written as sign '-', 180 / 60
    // = 03 and 180 % 60 = 00, so "-0300". The sign is written on its own, since an offset of -30
    // minutes has 0 hours and would lose it.
    long off = lt.tm_gmtoff / 60;
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", dias[lt.tm_wday], lt.tm_mday,
                  meses[lt.tm_mon], lt.tm_year + 1900, lt.tm_hour, lt.tm_min, lt.tm_sec, off < 0 ? '-' : '+',
                  std::labs(off) / 60, std::labs(off) % 60);
    return buf;
}
} // namespace

// ============================================================================================

void TMailAttachment::Clear()
{
    // Disposition keeps its value here; Assign overwrites it from the source.
    FileName.clear();
    Description.clear();
    Stream.clear();
}

void TMailAttachment::Assign(const TMailAttachment &Source)
{
    Clear();
    FileName = Source.FileName;
    Description = Source.Description;
    Stream = Source.Stream;
    Disposition = Source.Disposition;
}

size_t TMailAttachments::Add(std::unique_ptr<TMailAttachment> Obj)
{
    // Takes over the object and returns its index.
    push_back(std::move(Obj));
    return size() - 1;
}

TMailAttachment *TMailAttachments::New()
{
    Add(std::make_unique<TMailAttachment>());
    // The list keeps ownership. The pointer survives further additions, since only the owning
    // pointers move, but not the removal of its entry.
    return back().get();
}

void TZOVaMail::Clear()
{
    // Empties the message, not the component: sender, server settings, charset, IsHTML and
    // handlers stay for the next mail. FArqMIMe stays too, so SaveToStream can still write the
    // message after SaveToFile has cleared the rest.
    ClearAttachments();
    To.clear();
    CC.clear();
    CustomHeaders.clear();
    Organization.clear();
    Priority = MP_unknown;
    ReplyTo.clear();
    BCC.clear();
    Subject.clear();
    Body.clear();
    AltBody.clear();
}

void TZOVaMail::AddAddress(const std::string &aEmail, const std::string &aName)
{
    Adicionar(To, aEmail, aName);
}
void TZOVaMail::AddCC(const std::string &aEmail, const std::string &aName)
{
    Adicionar(CC, aEmail, aName);
}
void TZOVaMail::AddReplyTo(const std::string &aEmail, const std::string &aName)
{
    Adicionar(ReplyTo, aEmail, aName);
}
void TZOVaMail::AddBCC(const std::string &aEmail)
{
    // No name is taken for a blind copy; the text may still hold several addresses.
    Adicionar(BCC, aEmail, "");
}

void TZOVaMail::Erro(const std::string &msg, bool limpar)
{
    // `limpar` marks a failed send: the text is kept in FLastSmtpError and pmsError is reported
    // before the handler runs. Without it, as for a missing attachment, the message under
    // construction is left as it is.
    if (limpar)
    {
        FLastSmtpError = msg;
        MailProcess(pmsError);
    }
    EZOVaMailException e(msg);
    // The error is raised unless the handler sets this to false. Erro then returns normally, so a
    // caller must leave by itself right after calling it.
    bool lancar = true;
    if (OnMailException)
        OnMailException(*this, e, lancar);
    // Comes after the handler, which can still look at the failed message, and before the throw,
    // so the component is emptied whether or not the error is raised.
    if (limpar)
        Clear();
    if (lancar)
        throw e;
}

void TZOVaMail::AddAttachment(const std::string &aFileName, const std::string &aDescription,
                              TMailAttachmentDisposition aDisposition)
{
    // A missing file, a directory and a file that cannot be loaded all end in the same error.
    auto conteudo = fs::is_regular_file(aFileName) ? LoadFileToString(aFileName) : std::nullopt;
    if (!conteudo)
        return Erro("Add Attachment: File not Exists.", false);
    TMailAttachment *a = Attachments.New();
    // Only the last component of the path is kept, so the mail does not carry the sender's
    // directories.
    a->FileName = fs::path(aFileName).filename().string();
    a->Description = aDescription.empty() ? a->FileName : aDescription;
    a->Stream = *conteudo;
    a->Disposition = aDisposition;
}

void TZOVaMail::AddAttachment(std::istream &aStream, const std::string &aDescription,
                              TMailAttachmentDisposition aDisposition)
{
    std::string nome = aDescription;
    // A stream has no name of its own, so a blank description is replaced by one made from the
    // local time: 14:05:09.007 gives "file_140509007".
    if (Trim(nome).empty())
    {
        auto agora = std::chrono::system_clock::now();
        std::time_t t = std::chrono::system_clock::to_time_t(agora);
        std::tm lt{};
        localtime_r(&t, &lt);
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(agora.time_since_epoch()).count() % 1000;
        char buf[32];
        std::snprintf(buf, sizeof buf, "file_%02d%02d%02d%03d", lt.tm_hour, lt.tm_min, lt.tm_sec, int(ms));
        nome = buf;
    }
    // The state flags are cleared first because a seek fails on a stream in a failed state. The
    // content is then taken from the beginning, wherever the caller had left the position.
    aStream.clear();
    aStream.seekg(0);
    std::ostringstream ss;
    ss << aStream.rdbuf();
    TMailAttachment *a = Attachments.New();
    a->FileName = a->Description = nome;
    a->Stream = ss.str();
    a->Disposition = aDisposition;
}

std::string TZOVaMail::Remetente() const
{
    // A blank name gives the bare address, with no brackets.
    return Trim(FromName).empty() ? From : "\"" + FromName + "\" <" + From + ">";
}

void TZOVaMail::MailProcess(TMailStatus aStatus)
{
    if (OnMailProcess)
        OnMailProcess(*this, aStatus);
}

void TZOVaMail::BuildMimeMess()
{
    // Runs before a field is read, so the handler can still change the message.
    if (OnBeforeMailProcess)
        OnBeforeMailProcess(*this);
    MailProcess(pmsStartProcess);
    MailProcess(pmsConfigHeaders);
    const TMimeChar cs = DefaultCharset;
    std::string cab;
    cab += "From: " + CabecalhoEndereco(Remetente(), cs) + "\r\n";
    auto lista = [&](const char *nome, const std::vector<std::string> &l) {
        // An empty list writes no header at all.
        if (l.empty())
            return;
        std::string v;
        for (size_t i = 0; i < l.size(); ++i)
            v += (i ? ", " : "") + CabecalhoEndereco(l[i], cs);
        cab += std::string(nome) + ": " + v + "\r\n";
    };
    // BCC is left out of the headers, or each recipient would see it; its addresses go only into
    // the SMTP commands.
    lista("To", To);
    lista("CC", CC);
    lista("Reply-To", ReplyTo);
    cab += "Subject: " + PalavraCodificada(Subject, cs) + "\r\n";
    cab += "Date: " + DataRFC5322() + "\r\n";
    if (!Organization.empty())
        cab += "Organization: " + PalavraCodificada(Organization, cs) + "\r\n";
    // Works on a copy, so sending does not alter CustomHeaders. Both confirmations are inserted at
    // the front: with the two set, Return-Receipt-To comes first, then
    // Disposition-Notification-To, then the caller's headers, which must be complete "Name: value"
    // lines.
    std::vector<std::string> extras = CustomHeaders;
    if (ReadingConfirmation)
        extras.insert(extras.begin(), "Disposition-Notification-To: " + CabecalhoEndereco(Remetente(), cs));
    if (DeliveryConfirmation)
        extras.insert(extras.begin(), "Return-Receipt-To: " + CabecalhoEndereco(Remetente(), cs));
    for (const auto &h : extras)
        cab += h + "\r\n";
    cab += "X-mailer: Synapse - ZOVaMail\r\n";
    if (Priority == MP_low)
        cab += "Priority: non-urgent\r\nX-Priority: 5\r\nX-MSMAIL-Priority: low\r\n";
    else if (Priority == MP_high)
        cab += "Priority: urgent\r\nX-Priority: 1\r\nX-MSMAIL-Priority: High\r\n";
    cab += "MIME-Version: 1.0\r\n";

    MailProcess(pmsAddingMimeParts);
    // With both a text and an HTML body the message is alternative(text, related(HTML,
    // attachments)). Otherwise it is one flat mixed of whatever parts exist. Body is written only
    // when IsHTML is set; the plain text comes from AltBody.
    const bool alternativa = IsHTML && !Body.empty() && !AltBody.empty();
    std::vector<Parte> topo, filhos;
    // HTML and attachments go to `pai`: the inner list when there is an alternative, else the top
    // one.
    std::vector<Parte> &pai = alternativa ? filhos : topo;
    if (!AltBody.empty())
        topo.push_back(ParteTexto("text/plain", Juntar(AltBody), "Message text", cs));
    const std::string html = Juntar(Body);
    // Added before the attachments, because the first part of a related multipart is its root, the
    // document the others belong to.
    if (IsHTML && !Body.empty())
        pai.push_back(ParteTexto("text/html", html, "HTML text", cs));
    const std::string htmlMinusculo = LowerCase(html);
    for (const auto &a : Attachments)
    {
        Parte p;
        const std::string nome = PalavraCodificada(a->FileName, cs);
        p.cabecalho =
            "Content-Type: " + TipoPorExtensao(a->FileName) + "; name=\"" + nome +
            "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Description: " + PalavraCodificada(a->Description, cs) +
            "\r\nContent-Disposition: " + (a->Disposition == adInline ? "inline" : "attachment") + "; filename=\"" +
            nome + "\"\r\n";
        // An attachment gets a Content-ID when the HTML refers to it by its description: with
        // "cid:logo" in the page and the description "logo", the ID is <logo>. Both sides are
        // lowered for the search, but the ID is written with the description's own case.
        if (IsHTML && htmlMinusculo.find(":" + LowerCase(a->Description)) != std::string::npos)
            p.cabecalho += "Content-ID: <" + a->Description + ">\r\n";
        p.corpo = Base64Linhas(a->Stream);
        pai.push_back(std::move(p));
    }
    if (alternativa)
    {
        Parte relacionada;
        relacionada.corpo = Multipart("related", filhos, cs, relacionada.cabecalho);
        // Placed after the plain text: in an alternative the parts go from the simplest to the
        // richest, and a mail reader shows the last one it can handle.
        topo.push_back(std::move(relacionada));
    }
    std::string cabTopo;
    const std::string corpo = Multipart(alternativa ? "alternative" : "mixed", topo, cs, cabTopo);
    // The finished message is kept here for whoever comes next: Enviar, EnviarComDSN, SaveToFile
    // and SaveToStream all read it. The CR LF between them is the blank line that ends the
    // headers.
    FArqMIMe = cab + cabTopo + "\r\n" + corpo;
}

void TZOVaMail::SaveToFile(const std::string &AFileName)
{
    BuildMimeMess();
    // An empty name writes no file, yet the message is built and stays available to SaveToStream.
    if (!AFileName.empty())
        WriteStringToFile(AFileName, FArqMIMe);
    Clear();
}

bool TZOVaMail::SaveToStream(std::ostream &AStream) const
{
    // Writes the message last built and does not build one: SaveToFile or a send must come first,
    // or nothing is written.
    AStream.write(FArqMIMe.data(), static_cast<std::streamsize>(FArqMIMe.size()));
    return static_cast<bool>(AStream);
}

void TZOVaMail::Assign(const TZOVaMail &Source)
{
    // Copies settings, handlers and content, but neither the built message nor the last error, so
    // a copy builds its own message when it sends.
    Host = Source.Host;
    Port = Source.Port;
    Username = Source.Username;
    Password = Source.Password;
    SetSSL = Source.SetSSL;
    SetTLS = Source.SetTLS;
    Priority = Source.Priority;
    ReadingConfirmation = Source.ReadingConfirmation;
    DeliveryConfirmation = Source.DeliveryConfirmation;
    IsHTML = Source.IsHTML;
    UseThread = Source.UseThread;
    TimeOut = Source.TimeOut;
    FAttempts = Source.FAttempts;
    From = Source.From;
    FromName = Source.FromName;
    Subject = Source.Subject;
    DefaultCharset = Source.DefaultCharset;
    IDECharset = Source.IDECharset;
    ArquivoCA = Source.ArquivoCA;
    OnMailProcess = Source.OnMailProcess;
    OnMailException = Source.OnMailException;
    OnAfterMailProcess = Source.OnAfterMailProcess;
    OnBeforeMailProcess = Source.OnBeforeMailProcess;
    // Each attachment is copied into a new object and added to those already held, while the lists
    // below replace theirs. On a new component, as in TZOVaMailThread, the result equals the
    // source.
    for (const auto &a : Source.Attachments)
        Attachments.New()->Assign(*a);
    AltBody = Source.AltBody;
    Body = Source.Body;
    ReplyTo = Source.ReplyTo;
    BCC = Source.BCC;
    To = Source.To;
    CC = Source.CC;
    Organization = Source.Organization;
    CustomHeaders = Source.CustomHeaders;
}

void TZOVaMail::Send(bool UseThreadNow)
{
    // On the caller's thread an error reaches the caller as an exception, unless its handler
    // declines it.
    if (!UseThreadNow)
        return Enviar();
    // The thread sends its own copy; the caller's component stays as it is.
    auto envio = std::make_shared<TZOVaMailThread>(this);
    // libcurl and OpenSSL are set up first, so the program's end waits for the threads before OpenSSL is cleaned
    // up (what is registered last ends first) and each thread still frees its own OpenSSL state.
    ZOVaCurlIniciar();
    // One list serves all components and is made at the first threaded send.
    static TEnviosEmThread envios;
    // Held by a shared pointer because std::function needs something it can copy, and
    // TZOVaMailThread owns its component through a unique_ptr.
    envios.Inicia([envio] { envio->Execute(); });
}

TZOVaMailThread::TZOVaMailThread(const TZOVaMail *MailToClone)
{
    if (!MailToClone)
        throw EZOVaMailException("MailToClone not specified");
    FMail = std::make_unique<TZOVaMail>();
    FMail->Assign(*MailToClone);
    FMail->UseThread = false;
    // The caller's handlers are moved out and replaced by wrappers that record the status or error
    // and then call them. They run on the worker thread and receive the copy, not the caller's
    // component. The wrappers hold `this`, so the object must stay where it is until the send
    // ends.
    FOnMailProcess = std::move(FMail->OnMailProcess);
    FOnMailException = std::move(FMail->OnMailException);
    FOnAfterMailProcess = std::move(FMail->OnAfterMailProcess);
    FOnBeforeMailProcess = std::move(FMail->OnBeforeMailProcess);
    FMail->OnMailProcess = [this](TZOVaMail &AMail, TMailStatus aStatus) {
        FStatus = aStatus;
        if (FOnMailProcess)
            FOnMailProcess(AMail, aStatus);
    };
    // The handler is told not to raise; the error then ends the send and is dropped in Execute.
    FMail->OnMailException = [this](TZOVaMail &AMail, const std::exception &E, bool &) {
        FException = E.what();
        // A flag of this object: what the caller's handler writes in it does not reach Erro, whose
        // own flag stays true, so the send stops at the error.
        FThrowIt = false;
        if (FOnMailException)
            FOnMailException(AMail, E, FThrowIt);
    };
    FMail->OnAfterMailProcess = [this](TZOVaMail &AMail) {
        if (FOnAfterMailProcess)
            FOnAfterMailProcess(AMail);
    };
    FMail->OnBeforeMailProcess = [this](TZOVaMail &AMail) {
        if (FOnBeforeMailProcess)
            FOnBeforeMailProcess(AMail);
    };
}

void TZOVaMailThread::Execute()
{
    // Held for the whole send, so a second threaded mail waits here until the first is finished or
    // has failed.
    std::lock_guard<std::mutex> t(gTravaEnvioThread);
    try
    {
        FMail->Enviar();
    }
    catch (const std::exception &)
    {
        // Handed to the exception handler on the error path; a worker thread has nobody to raise to.
    }
    // The copy is freed while the lock is still held. Execute can therefore run only once for each
    // object.
    FMail.reset();
}

namespace
{
struct Leitura
{
    // Only points at the message, which must stay unchanged until the transfer ends.
    const std::string *dados;
    size_t pos = 0;
};

size_t LerMensagem(char *buf, size_t size, size_t n, void *ud)
{
    auto *l = static_cast<Leitura *>(ud);
    // Gives at most what libcurl's buffer takes and what is left. At the end of the message this
    // is 0, which tells libcurl that the upload is complete.
    size_t k = std::min(size * n, l->dados->size() - l->pos);
    std::memcpy(buf, l->dados->data() + l->pos, k);
    l->pos += k;
    return k;
}

// Which SMTP step failed, from libcurl's result and its error text.
const char *ErroDoPasso(CURLcode r, const std::string &texto)
{
    // The text is tested before the code, so a message naming MAIL or RCPT decides even when the
    // result is CURLE_SEND_ERROR, which would otherwise count as a data failure. What matches
    // nothing, a refused connection included, is reported as a login failure.
    if (texto.find("MAIL") != std::string::npos)
        return "SMTP Error: Unable to send MailFrom.";
    if (texto.find("RCPT") != std::string::npos)
        return "SMTP Error: Unable to send MailTo.";
    if (r == CURLE_UPLOAD_FAILED || r == CURLE_SEND_ERROR || texto.find("DATA") != std::string::npos)
        return "SMTP Error: Unable to send Mail data.";
    return "SMTP Error: Unable to Login.";
}
} // namespace

void TZOVaMail::ConfiguraConexao(void *curl, char *erro) const
{
    CURL *h = static_cast<CURL *>(curl);
    // libcurl copies the texts it is given, so this local one may go when the method returns. The
    // error buffer is not copied: it must hold CURL_ERROR_SIZE bytes and outlive the transfer.
    const std::string url = std::string(SetSSL ? "smtps://" : "smtp://") + Host + ":" + Port;
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, erro);
    // Keeps libcurl from using signals for its timeouts, which is needed because sends may run on
    // worker threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // With SetSSL the connection is encrypted from its start, so STARTTLS matters only without it.
    if (SetTLS && !SetSSL)
        curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ArquivoCA.empty())
        curl_easy_setopt(h, CURLOPT_CAINFO, ArquivoCA.c_str());
    // Without a user name no credentials are set.
    if (!Username.empty())
    {
        curl_easy_setopt(h, CURLOPT_USERNAME, Username.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, Password.c_str());
    }
    // TimeOut is in milliseconds and limits both the connection and the transfer as a whole, not
    // each step. Zero or less means 60 seconds for the whole.
    if (TimeOut > 0)
    {
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(TimeOut));
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(TimeOut));
    }
    else
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, 60000L);
}

namespace
{
// Our side of an SMTP conversation over the connection libcurl opened, secured and logged in.
class TConversaSMTP
{
public:
    TConversaSMTP(CURL *h, long esperaMs) : fH(h), fEspera(esperaMs)
    {
        // The socket serves only for waiting; the bytes go through libcurl, which handles the
        // encryption. The handle is borrowed and must already be connected and outlive this
        // object.
        curl_easy_getinfo(h, CURLINFO_ACTIVESOCKET, &fSocket);
    }

    // Sends `linha` (CR LF added) and reads the whole reply: its code, 0 when the connection failed; `resposta`
    // takes the reply's text.
    int Comando(const std::string &linha, std::string &resposta)
    {
        resposta.clear();
        if (!Envia(linha + "\r\n"))
            return 0;
        return Resposta(resposta);
    }

    bool Envia(const std::string &dados)
    {
        size_t enviado = 0;
        while (enviado < dados.size())
        {
            size_t n = 0;
            // May take only part of the data, so the loop goes on from what was accepted: of 1000
            // bytes with 400 taken, the next call offers 600.
            const CURLcode r = curl_easy_send(fH, dados.data() + enviado, dados.size() - enviado, &n);
            if (r == CURLE_AGAIN)
            {
                // The socket is full for now: wait until it can be written and offer the same
                // bytes again. The time limit applies to each wait, not to the whole text.
                if (!Espera(false))
                    return false;
                continue;
            }
            if (r != CURLE_OK)
                return false;
            enviado += n;
        }
        return true;
    }

    // A reply: lines "ddd-..." then "ddd ..." (RFC 5321, 4.2.1).
    int Resposta(std::string &texto)
    {
        texto.clear();
        for (;;)
        {
            // What arrives need not match the lines: one read may bring half a line or several.
            // Only whole lines are taken out, and the rest stays in fLido for the next round or
            // the next reply.
            const size_t fim = fLido.find("\r\n");
            if (fim == std::string::npos)
            {
                if (!Recebe())
                    return 0;
                continue;
            }
            const std::string linha = fLido.substr(0, fim);
            fLido.erase(0, fim + 2);
            texto += (texto.empty() ? "" : "\r\n") + linha;
            // A line that cannot begin with a reply code gives 0, the same as a lost connection.
            if (linha.size() < 3 || !std::isdigit(static_cast<unsigned char>(linha[0])))
                return 0;
            // A space after the code, or nothing, marks the last line; a '-' means more follow.
            // "250-SIZE" then "250 DSN" returns 250, with both lines in `texto`.
            if (linha.size() == 3 || linha[3] == ' ')
                return std::atoi(linha.substr(0, 3).c_str());
        }
    }

private:
    bool Recebe()
    {
        char buf[4096];
        for (;;)
        {
            size_t n = 0;
            const CURLcode r = curl_easy_recv(fH, buf, sizeof buf, &n);
            if (r == CURLE_AGAIN)
            {
                if (!Espera(true))
                    return false;
                continue;
            }
            // CURLE_OK with no bytes means the server closed the connection.
            if (r != CURLE_OK || n == 0)
                return false;
            fLido.append(buf, n);
            return true;
        }
    }

    bool Espera(bool leitura)
    {
        pollfd p{static_cast<int>(fSocket), static_cast<short>(leitura ? POLLIN : POLLOUT), 0};
        // A timeout gives 0 and an error -1; both count as failure.
        return ::poll(&p, 1, static_cast<int>(fEspera)) > 0;
    }

    CURL *fH;
    long fEspera;
    curl_socket_t fSocket = CURL_SOCKET_BAD;
    // Bytes received and not yet taken as lines; kept between replies.
    std::string fLido;
};

// The xtext of RFC 3461, 4: '+', '=' and what is not printable ASCII as "+XX".
std::string XText(const std::string &t)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string r;
    for (unsigned char c : t)
        if (c < 33 || c > 126 || c == '+' || c == '=')
            r += {'+', hex[c >> 4], hex[c & 15]};
        else
            r += char(c);
    return r;
}

// The message as DATA carries it: CR LF line ends, a leading dot doubled, the closing line.
std::string ComoDATA(const std::string &mensagem)
{
    std::string r;
    r.reserve(mensagem.size() + 64);
    // True from the start, so a dot that opens the message is doubled too. Without the doubling, a
    // line holding just a dot would end the message early.
    bool inicio = true;
    for (char c : mensagem)
    {
        if (inicio && c == '.')
            r += '.';
        r += c;
        inicio = c == '\n';
    }
    // The closing dot must stand alone on its line, so a message that does not end in CR LF gets
    // one first. A message "x" is sent as "x", CR LF, ".", CR LF.
    if (r.size() < 2 || r.compare(r.size() - 2, 2, "\r\n") != 0)
        r += "\r\n";
    return r + ".\r\n";
}

// Whether an EHLO reply lists the keyword (each line "250-KEYWORD params" or "250 KEYWORD params").
bool Anuncia(const std::string &ehlo, const std::string &palavra)
{
    std::istringstream l(ehlo);
    for (std::string linha; std::getline(l, linha);)
    {
        if (linha.size() < 4)
            continue;
        // Skips the code and its separator, then stops at a space or at the CR that getline
        // leaves: "250-SIZE 1000" gives "SIZE". The keyword is raised to capitals and compared
        // whole, so `palavra` must be given in capitals.
        std::string p = linha.substr(4, linha.find_first_of(" \r", 4) - 4);
        for (char &c : p)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        if (p == palavra)
            return true;
    }
    return false;
}
} // namespace

void TZOVaMail::EnviarComDSN()
{
    // Sends the message already built by Enviar with commands of its own, because each recipient
    // needs notification parameters. libcurl opens the connection, and TConversaSMTP carries the
    // conversation from there.
    std::string respostas;
    // Collects the servers' texts for the error message, each once, so three attempts refused
    // alike show one line.
    const auto junta = [&respostas](const std::string &t) {
        if (!Trim(t).empty() && respostas.find(t) == std::string::npos)
            respostas += (respostas.empty() ? "" : "\r\n") + t;
    };
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> h(nullptr, &curl_easy_cleanup);
    char erro[CURL_ERROR_SIZE] = {0};
    // Ends at the first attempt that leaves a handle; a failed one resets it so that the loop goes
    // on.
    for (int tentativa = 0; tentativa < FAttempts && !h; ++tentativa)
    {
        h.reset(curl_easy_init());
        erro[0] = 0;
        ConfiguraConexao(h.get(), erro);
        // Makes perform stop once the connection is ready, leaving it open for curl_easy_send and
        // curl_easy_recv.
        curl_easy_setopt(h.get(), CURLOPT_CONNECT_ONLY, 1L);
        const CURLcode r = curl_easy_perform(h.get());
        if (r != CURLE_OK)
        {
            junta(erro[0] ? erro : curl_easy_strerror(r));
            h.reset();
        }
    }
    if (!h)
        return Erro("SMTP Error: Unable to Login.\r\n" + respostas, true);
    TConversaSMTP smtp(h.get(), TimeOut > 0 ? TimeOut : 60000);
    // The capabilities again: libcurl keeps its own, and the reply after STARTTLS is the one that counts.
    char maquina[256] = "localhost";
    ::gethostname(maquina, sizeof maquina - 1);
    std::string ehlo;
    // Dividing by 100 leaves the reply's class: 250 gives 2. A lost connection gives 0 and fails
    // the same test.
    if (smtp.Comando(std::string("EHLO ") + maquina, ehlo) / 100 != 2)
        return Erro("SMTP Error: Unable to Login.\r\n" + ehlo, true);
    // Checked before MAIL FROM, since a server without the extension need not accept the RET,
    // NOTIFY and ORCPT parameters used below.
    if (!Anuncia(ehlo, "DSN"))
        return Erro("SMTP Error: The SMTP Server does not support Delivery Status Notification", true);

    // Each step at most Attempts times; a failure's text is the step's and the server's answers.
    const auto passo = [&](const std::string &comando, int esperado, const char *falha) {
        std::string resposta;
        for (int tentativa = 0; tentativa < FAttempts; ++tentativa)
        {
            // The same command is repeated on the same connection until a reply has the expected
            // class: 2 for most steps, 3 for DATA, whose 354 asks for the message.
            if (smtp.Comando(comando, resposta) / 100 == esperado)
                return true;
            junta(resposta);
        }
        Erro(std::string(falha) + "\r\n" + respostas, true);
        // Reached when the exception handler declined the raise; the caller must then stop, as the
        // component has been cleared.
        return false;
    };
    MailProcess(pmsStartSends);
    // RET=FULL asks that a failure notice bring back the whole message, not just its headers.
    std::string mail = "MAIL FROM:<" + From + "> RET=FULL";
    // The size is declared only to a server that announced the extension; it can then refuse a
    // message too large before receiving it.
    if (Anuncia(ehlo, "SIZE"))
        mail += " SIZE=" + std::to_string(FArqMIMe.size());
    if (!passo(mail, 2, "SMTP Error: Unable to send MailFrom."))
        return;
    // The lists differ only in the status reported and the failure text. An empty one reports no
    // status.
    const std::tuple<TMailStatus, const std::vector<std::string> *, const char *> listas[] = {
        {pmsSendTo, &To, "SMTP Error: Unable to send MailTo."},
        {pmsSendCC, &CC, "SMTP Error: Unable to send CC list."},
        {pmsSendBCC, &BCC, "SMTP Error: Unable to send BCC list."}};
    for (const auto &[estado, lista, falha] : listas)
    {
        if (lista->empty())
            continue;
        MailProcess(estado);
        for (const auto &e : *lista)
        {
            const std::string a = EnderecoPuro(e);
            // Success and failure are both to be notified. ORCPT carries the original address in
            // xtext, so that a notice can be matched to it. One recipient refused at each attempt
            // ends the send for all of them.
            if (!passo("RCPT TO:<" + a + "> NOTIFY=SUCCESS,FAILURE ORCPT=rfc822;" + XText(a), 2, falha))
                return;
        }
    }
    MailProcess(pmsSendData);
    if (!passo("DATA", 3, "SMTP Error: Unable to send Mail data."))
        return;
    std::string resposta;
    // The message itself is sent once, without the attempts of `passo`. If sending fails the reply
    // is not read, and the empty `resposta` adds nothing to the error text.
    if (!smtp.Envia(ComoDATA(FArqMIMe)) || smtp.Resposta(resposta) / 100 != 2)
    {
        junta(resposta);
        return Erro("SMTP Error: Unable to send Mail data.\r\n" + respostas, true);
    }
    MailProcess(pmsLogoutSMTP);
    if (!passo("QUIT", 2, "SMTP Error: Unable to Logout."))
        return;
    Concluido();
}

void TZOVaMail::Concluido()
{
    MailProcess(pmsDone);
    // The handler still sees the message; afterwards it is cleared whether the handler returns or
    // raises, and what it raises goes on to the caller.
    try
    {
        if (OnAfterMailProcess)
            OnAfterMailProcess(*this);
    }
    catch (...)
    {
        Clear();
        throw;
    }
    Clear();
}

void TZOVaMail::Enviar()
{
    ZOVaCurlIniciar();
    // Drops the error of an earlier send, so that a text found here afterwards belongs to this
    // one.
    FLastSmtpError.clear();
    // Comes before the test of Host, so OnBeforeMailProcess may still supply the server.
    BuildMimeMess();
    MailProcess(pmsLoginSMTP);
    if (Trim(Host).empty())
        return Erro("SMTP Error: Server not informed", true);
    // The usual path leaves the whole conversation to libcurl; a delivery confirmation needs
    // parameters for each recipient and takes the other one.
    if (DeliveryConfirmation)
        return EnviarComDSN();

    std::string respostas;
    CURLcode r = CURLE_OK;
    std::string texto;
    for (int tentativa = 0; tentativa < FAttempts; ++tentativa)
    {
        // Each attempt starts anew with its own handle, recipient list and reading position, so a
        // retry sends the message from its first byte.
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> h(curl_easy_init(), &curl_easy_cleanup);
        curl_slist *rcpt = nullptr;
        // All three lists become recipients, and this is where the blind copies come in. The list
        // copies each text, so the temporaries may go.
        for (const auto *l : {&To, &CC, &BCC})
            for (const auto &e : *l)
                rcpt = curl_slist_append(rcpt, ("<" + EnderecoPuro(e) + ">").c_str());
        char erro[CURL_ERROR_SIZE] = {0};
        ConfiguraConexao(h.get(), erro);
        curl_easy_setopt(h.get(), CURLOPT_MAIL_FROM, ("<" + From + ">").c_str());
        curl_easy_setopt(h.get(), CURLOPT_MAIL_RCPT, rcpt);
        Leitura leitura{&FArqMIMe};
        curl_easy_setopt(h.get(), CURLOPT_READFUNCTION, LerMensagem);
        curl_easy_setopt(h.get(), CURLOPT_READDATA, &leitura);
        curl_easy_setopt(h.get(), CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(FArqMIMe.size()));
        MailProcess(pmsStartSends);
        r = curl_easy_perform(h.get());
        // libcurl keeps only a pointer to the list, so it can be freed only after the transfer.
        curl_slist_free_all(rcpt);
        if (r == CURLE_OK)
            break;
        // libcurl's own text is the more precise; the general one for the code serves when the
        // buffer was left empty.
        texto = erro[0] ? erro : curl_easy_strerror(r);
        if (!Trim(texto).empty() && respostas.find(texto) == std::string::npos)
            respostas += (respostas.empty() ? "" : "\r\n") + texto;
    }
    // The step is judged by the last attempt alone, while the details hold the distinct texts of
    // all attempts.
    if (r != CURLE_OK)
        return Erro(std::string(ErroDoPasso(r, texto)) + "\r\n" + respostas, true);
    // libcurl ran the whole conversation in one call, so these steps are reported afterwards, in
    // the order the other path reports them as they happen.
    MailProcess(pmsSendTo);
    if (!CC.empty())
        MailProcess(pmsSendCC);
    if (!BCC.empty())
        MailProcess(pmsSendBCC);
    MailProcess(pmsSendData);
    MailProcess(pmsLogoutSMTP);
    Concluido();
}
