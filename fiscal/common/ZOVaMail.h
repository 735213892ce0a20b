// ZOVaMail.h
//   TZOVaMail: composes one e-mail as a MIME message (multipart mixed, alternative and related, Base64 parts,
//   UTF-8 headers) and sends it over SMTP with libcurl: implicit TLS (SetSSL), STARTTLS (SetTLS), login, SIZE.
//
// Texts are held in UTF-8; DefaultCharset chooses the charset the texts are written in. Server certificates
// are verified against ArquivoCA (a PEM bundle) or the system's bundle. With DeliveryConfirmation the delivery
// status notifications of RFC 3461 are asked (RET=FULL; NOTIFY=SUCCESS,FAILURE and ORCPT on every recipient):
// libcurl connects, secures and logs in, and the envelope and data go over that connection by our own commands,
// as libcurl's carry no DSN parameters; a server that does not announce DSN is refused before the sender command.
// Errors follow one path (GetLastSmtpError, pmsError, OnMailException, then raise unless the handler says not);
// the password is never part of any message.
#pragma once

#include <atomic>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

enum TMailAttachmentDisposition
{
    adAttachment,
    adInline
};
enum TMessPriority
{
    MP_unknown,
    MP_low,
    MP_normal,
    MP_high
};
enum TMimeChar
{
    UTF_8,
    CP1252,
    ISO_8859_1
};
enum TMailStatus
{
    pmsStartProcess,
    pmsConfigHeaders,
    pmsAddingMimeParts,
    pmsLoginSMTP,
    pmsStartSends,
    pmsSendTo,
    pmsSendCC,
    pmsSendBCC,
    pmsSendReplyTo,
    pmsSendData,
    pmsLogoutSMTP,
    pmsDone,
    pmsError
};

class TMailAttachment
{
public:
    std::string FileName;
    std::string Description;
    std::string Stream; // the content
    TMailAttachmentDisposition Disposition = adInline;
    void Clear();
    void Assign(const TMailAttachment &Source);
};

// The attachments of a message, owned: read and written by index, appended by Add or made by New.
class TMailAttachments : public std::vector<std::unique_ptr<TMailAttachment>>
{
public:
    size_t Add(std::unique_ptr<TMailAttachment> Obj); // the index of the item appended
    TMailAttachment *New();                           // an empty attachment (adInline), appended
    TMailAttachment *GetObject(size_t Index) const { return at(Index).get(); }
    void SetObject(size_t Index, std::unique_ptr<TMailAttachment> Obj) { at(Index) = std::move(Obj); }
};

class TZOVaMail;

// A send on a worker thread: its own copy of the component, whose four handlers it takes over and relays with the
// copy as the mail. An error reaches the exception handler with ThrowIt false and is dropped whatever it does;
// the thread never raises. Sends on threads go one at a time.
class TZOVaMailThread
{
public:
    explicit TZOVaMailThread(const TZOVaMail *MailToClone);
    void Execute();
    TMailStatus Status() const { return FStatus; }

private:
    std::unique_ptr<TZOVaMail> FMail;
    std::function<void(TZOVaMail &AMail, TMailStatus aStatus)> FOnMailProcess;
    std::function<void(TZOVaMail &AMail, const std::exception &E, bool &ThrowIt)> FOnMailException;
    std::function<void(TZOVaMail &)> FOnAfterMailProcess;
    std::function<void(TZOVaMail &)> FOnBeforeMailProcess;
    std::string FException;
    bool FThrowIt = false;
    std::atomic<TMailStatus> FStatus{pmsStartProcess};
};

class TZOVaMail
{
    friend class TZOVaMailThread;

public:
    TZOVaMail() = default;
    TZOVaMail(const TZOVaMail &) = delete;
    TZOVaMail &operator=(const TZOVaMail &) = delete;

    // ---- settings
    std::string Host = "127.0.0.1";
    std::string Port = "25";
    std::string Username;
    std::string Password;
    bool SetSSL = false;
    bool SetTLS = false;
    TMessPriority Priority = MP_normal;
    bool ReadingConfirmation = false;
    bool DeliveryConfirmation = false;
    bool IsHTML = false;
    bool UseThread = false;
    int TimeOut = 0; // ms; 0 keeps the transport's 60 s
    int Attempts() const { return FAttempts; }
    void setAttempts(int v) { FAttempts = v <= 1 ? 1 : v; }
    std::string From;
    std::string FromName;
    std::string Subject;
    TMimeChar DefaultCharset = UTF_8;
    TMimeChar IDECharset = CP1252;
    std::string ArquivoCA; // PEM bundle the server's certificate is checked against; empty: the system's

    std::vector<std::string> Body;    // HTML, sent only with IsHTML
    std::vector<std::string> AltBody; // plain text
    std::vector<std::string> ReplyTo;
    std::vector<std::string> BCC;
    std::vector<std::string> To; // the message header's To list
    std::vector<std::string> CC; // and its CC list
    std::vector<std::string> CustomHeaders;
    std::string Organization;
    TMailAttachments Attachments;

    std::function<void(TZOVaMail &AMail, TMailStatus aStatus)> OnMailProcess;
    std::function<void(TZOVaMail &AMail, const std::exception &E, bool &ThrowIt)> OnMailException;
    std::function<void(TZOVaMail &)> OnAfterMailProcess;
    std::function<void(TZOVaMail &)> OnBeforeMailProcess;
    const std::string &GetLastSmtpError() const { return FLastSmtpError; }
    const std::string &ArqMIMe() const { return FArqMIMe; }

    // ---- operations
    void Clear();
    void ClearAttachments() { Attachments.clear(); }
    void AddAddress(const std::string &aEmail, const std::string &aName = "");
    void AddCC(const std::string &aEmail, const std::string &aName = "");
    void AddReplyTo(const std::string &aEmail, const std::string &aName = "");
    void AddBCC(const std::string &aEmail);
    void AddAttachment(const std::string &aFileName, const std::string &aDescription = "",
                       TMailAttachmentDisposition aDisposition = adInline);
    void AddAttachment(std::istream &aStream, const std::string &aDescription = "",
                       TMailAttachmentDisposition aDisposition = adInline);
    void Send() { Send(UseThread); }
    void Send(bool UseThreadNow);
    void SaveToFile(const std::string &AFileName);
    bool SaveToStream(std::ostream &AStream) const;
    void BuildMimeMess();
    void MailProcess(TMailStatus aStatus);
    void Assign(const TZOVaMail &Source);

private:
    void Enviar();
    void EnviarComDSN();
    // A message sent: pmsDone, OnAfterMailProcess and the component cleared, also when that handler fails.
    void Concluido();
    // Server, TLS, certificate check, login and time-outs of a libcurl handle; `erro` takes its error text.
    void ConfiguraConexao(void *curl, char *erro) const;
    void Erro(const std::string &msg, bool limpar);
    std::string Remetente() const;

    int FAttempts = 3;
    std::string FArqMIMe;
    std::string FLastSmtpError;
};
