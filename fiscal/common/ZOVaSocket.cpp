// ZOVaSocket.cpp - HTTP component over libcurl: redirects, text decoding, error report, parameter encoding.
#include "fiscal/common/ZOVaSocket.h"

#include "fiscal/common/ZOVaCurl.h"

#include <cstdlib>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace
{

// Each new status line starts a new header block, so only the last (final) answer's headers stay.
size_t gravarCabecalho(char *ptr, size_t size, size_t nmemb, void *userdata)
{
    // libcurl calls this once for each header line; ptr has no terminating zero, so the length
    // comes from size * nmemb. userdata is the THTTPSend set as CURLOPT_HEADERDATA.
    auto *send = static_cast<THTTPSend *>(userdata);
    std::string linha(ptr, size * nmemb);
    // With the line end removed, the blank line that closes a header block becomes empty and is
    // not stored.
    while (!linha.empty() && (linha.back() == '\n' || linha.back() == '\r'))
        linha.pop_back();
    if (linha.rfind("HTTP/", 0) == 0)
    {
        send->ResponseHeaders.Clear();
        // For "HTTP/1.1 404 Not Found", a is 8 and b is 12, so ResultString gets "Not Found". A
        // status line without a second space gives an empty text.
        size_t a = linha.find(' ');
        size_t b = a == std::string::npos ? std::string::npos : linha.find(' ', a + 1);
        send->ResultString = b == std::string::npos ? std::string() : Trim(linha.substr(b + 1));
    }
    else if (!linha.empty())
        send->ResponseHeaders.Add(linha);
    // libcurl takes any count other than the one it passed as a failure and aborts the transfer.
    return size * nmemb;
}

// Tells whether a Location names its own host. The "//" test has to come before the "/" test, as
// "//host/x" passes both.
bool absoluta(const std::string &loc)
{
    if (loc.rfind("//", 0) == 0)
        return true;
    if (loc.rfind("/", 0) == 0)
        return false;
    for (const char *esquema : {"http://", "https://", "ftp://"})
        if (StartsText(esquema, loc))
            return true;
    return StartsText("www.", loc);
}

// Entities of HTML/XML text: the five named ones and numeric references.
std::string decodificarEntidades(const std::string &t)
{
    // A single pass that never reads its own output again: "&amp;lt;" becomes "&lt;", not "<".
    std::string out;
    for (size_t i = 0; i < t.size(); ++i)
    {
        if (t[i] == '&')
        {
            size_t semi = t.find(';', i);
            // The limit leaves room for the longest valid references, such as "&#x10FFFF;", where
            // semi - i is 9. A loose "&" with no near semicolon stays as text.
            if (semi != std::string::npos && semi - i <= 10)
            {
                std::string ent = t.substr(i + 1, semi - i - 1);
                std::string rep;
                if (ent == "amp")
                    rep = "&";
                else if (ent == "lt")
                    rep = "<";
                else if (ent == "gt")
                    rep = ">";
                else if (ent == "quot")
                    rep = "\"";
                else if (ent == "apos")
                    rep = "'";
                else if (ent.size() > 1 && ent[0] == '#')
                {
                    bool hex = ent[1] == 'x' || ent[1] == 'X';
                    std::string digits = ent.substr(hex ? 2 : 1);
                    char *end = nullptr;
                    long cp = std::strtol(digits.c_str(), &end, hex ? 16 : 10);
                    // The whole of digits must be a number, so "12a" is refused in decimal, as are
                    // zero and values past the last Unicode code point.
                    if (!digits.empty() && *end == '\0' && cp > 0 && cp < 0x110000)
                    {
                        // Code points below 0x100 equal their Latin-1 byte, so the helper converts
                        // them. Larger ones do not use this byte and are encoded below: 0x20AC
                        // gives E2 82 AC.
                        std::string byte(1, char(cp));
                        rep = cp < 0x100 ? Latin1ToUTF8(byte) : std::string();
                        if (cp >= 0x100)
                        {
                            // Encode as UTF-8.
                            if (cp < 0x800)
                                rep = {char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F))};
                            else if (cp < 0x10000)
                                rep = {char(0xE0 | (cp >> 12)), char(0x80 | ((cp >> 6) & 0x3F)),
                                       char(0x80 | (cp & 0x3F))};
                            else
                                rep = {char(0xF0 | (cp >> 18)), char(0x80 | ((cp >> 12) & 0x3F)),
                                       char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F))};
                        }
                    }
                }
                // An empty rep means an unknown or invalid entity: "&nbsp;" is copied unchanged,
                // starting with its "&".
                if (!rep.empty())
                {
                    out += rep;
                    // The loop's ++i then steps past the semicolon.
                    i = semi;
                    continue;
                }
            }
        }
        out += t[i];
    }
    return out;
}

} // namespace

// ----- THTTPSend -----------------------------------------------------------------------------------------------

void THTTPSend::Clear()
{
    // Empties request and response but keeps the time-out, proxy and CA file, which the redirect
    // loop of TZOVaHTTP::HTTPMethod needs for its next request.
    Headers.Clear();
    Document.clear();
    MimeType.clear();
    limparResposta();
}

// Leaves Headers, Document and MimeType alone, so HTTPMethod can call it just before sending them.
void THTTPSend::limparResposta()
{
    ResultCode = 0;
    ResultString.clear();
    ResponseHeaders.Clear();
    ResponseBody.clear();
    SocketErrorCode = 0;
    SocketErrorDesc.clear();
}

// Returns true once an answer is complete, whatever its status: a 404 gives true with ResultCode
// 404. On a transport failure it returns false, ResultCode stays 0 and the SocketError fields hold
// the cause.
bool THTTPSend::HTTPMethod(const std::string &Method, const std::string &URL)
{
    ZOVaCurlIniciar();
    limparResposta();

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
    {
        // libcurl's own codes are not negative, so -1 cannot be confused with one of them.
        SocketErrorCode = -1;
        SocketErrorDesc = "Falha ao iniciar o cliente HTTP";
        return false;
    }
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, URL.c_str());
    // Redirects are left to TZOVaHTTP::HTTPMethod, which chooses the method and body of each new
    // request itself.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for time-outs, which would disturb a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to carry the name of the host being contacted.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!SSLCAFile.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, SSLCAFile.c_str());
    if (Timeout > 0)
    {
        // The same limit covers the whole transfer and, within it, the connection. With Timeout at
        // zero libcurl's defaults stay.
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(Timeout));
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(Timeout));
    }
    if (!ProxyHost.empty())
    {
        std::string proxy = ProxyHost + (ProxyPort.empty() ? "" : ":" + ProxyPort);
        curl_easy_setopt(c, CURLOPT_PROXY, proxy.c_str());
        if (!ProxyUser.empty())
        {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, ProxyUser.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, ProxyPass.c_str());
        }
    }
    else
        curl_easy_setopt(c, CURLOPT_PROXY, ""); // no proxy unless one is configured

    // Any other method sends Document as its body, even when it is empty.
    const bool comCorpo = Method != "GET" && Method != "HEAD";
    if (Method == "GET")
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    else if (Method == "HEAD")
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    else
    {
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, Method.c_str());
        // libcurl keeps this pointer without copying the data, so Document must not change until
        // curl_easy_perform returns. The size is given apart because the body may contain zero
        // bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, Document.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(Document.size()));
    }

    curl_slist *lista = nullptr;
    for (const auto &h : Headers)
        lista = curl_slist_append(lista, h.c_str());
    if (comCorpo)
        lista = curl_slist_append(lista, MimeType.empty() ? "Content-Type:" : ("Content-Type: " + MimeType).c_str());
    // A header name with no value removes the header. This stops libcurl from announcing "Expect:
    // 100-continue" and waiting for the server before a larger body; a bare "Content-Type:"
    // likewise drops its default form type.
    lista = curl_slist_append(lista, "Expect:");
    // The list is only referenced by the handle, so it has to live until the transfer ends.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> guarda(lista, curl_slist_free_all);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, lista);

    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, ZOVaCurlGravarTexto);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &ResponseBody);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, gravarCabecalho);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, this);

    CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK)
    {
        SocketErrorCode = int(rc);
        SocketErrorDesc = curl_easy_strerror(rc);
        return false;
    }
    long code = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
    ResultCode = int(code);
    return true;
}

// ----- TZOVaHTTP -----------------------------------------------------------------------------------------------

void TZOVaHTTP::HTTPGet(const std::string &AURL)
{
    // Drops what an earlier request left, including headers put in HTTPSend before this call.
    HTTPSend.Clear();
    HTTPMethod("GET", AURL);
}

void TZOVaHTTP::HTTPPost(const std::string &AURL)
{
    // Sends the Document, MimeType and Headers already in HTTPSend; nothing is cleared first.
    HTTPMethod("POST", AURL);
}

void TZOVaHTTP::HTTPPost(const std::string &AURL, std::string_view APostData)
{
    // Clear runs before the copy, so APostData must not point into HTTPSend.Document. MimeType is
    // emptied too, and the post has no Content-Type unless one is set before the send.
    HTTPSend.Clear();
    HTTPSend.Document = std::string(APostData);
    HTTPPost(AURL);
}

void TZOVaHTTP::HTTPPut(const std::string &AURL)
{
    HTTPMethod("PUT", AURL);
}

std::string TZOVaHTTP::ResolverURL(const std::string &Base, const std::string &Referencia)
{
    // libcurl's URL parser: the reference set over the base is resolved as RFC 3986 section 5.2 says. Blanks and
    // schemes libcurl does not speak are kept as the server wrote them; the request itself refuses what it cannot
    // send.
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), curl_url_cleanup);
    const unsigned flags = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE;
    // A reference that is empty or a fragment only keeps the base's path and query (section 5.2.2), which the
    // parser of Debian 12's libcurl drops: its fragment is set on the base.
    const bool soFragmento = Referencia.empty() || Referencia[0] == '#';
    const auto referencia = [&] {
        return soFragmento ? curl_url_set(u.get(), CURLUPART_FRAGMENT,
                                          Referencia.empty() ? nullptr : Referencia.c_str() + 1, flags)
                           : curl_url_set(u.get(), CURLUPART_URL, Referencia.c_str(), flags);
    };
    char *texto = nullptr;
    // The order matters: u is tested before the lambda uses it, and the base must be in the handle
    // before the reference can be resolved against it.
    if (!u || curl_url_set(u.get(), CURLUPART_URL, Base.c_str(), flags) != CURLUE_OK || referencia() != CURLUE_OK ||
        curl_url_get(u.get(), CURLUPART_URL, &texto, 0) != CURLUE_OK)
        throw EZOVaHTTPError("Endereço de redirecionamento inválido: " + Referencia + "\r\nURL: " + Base);
    const std::string r = texto;
    curl_free(texto);
    return r;
}

void TZOVaHTTP::HTTPMethod(const std::string &Method, const std::string &AURL)
{
    RespHTTP.Clear();
    fURL = AURL;
    HTTPSend.Headers.Add("Accept-Charset: utf-8;q=*;q=0.7");
    if (OnAntesAbrirHTTP)
        OnAntesAbrirHTTP(*this, fURL);
    if (TimeOut > 0)
        HTTPSend.Timeout = TimeOut;
    HTTPSend.ProxyHost = ProxyHost;
    HTTPSend.ProxyPort = ProxyPort;
    HTTPSend.ProxyUser = ProxyUser;
    HTTPSend.ProxyPass = ProxyPass;

    // Copies, not references, because HTTPSend.Clear in the redirect loop empties the originals.
    const TStringList cabecalhos = HTTPSend.Headers;
    const std::string corpo = HTTPSend.Document;
    const std::string mime = HTTPSend.MimeType;
    std::string metodo = Method;
    // The result is not tested here: a transport failure leaves ResultCode at 0, which skips the
    // redirects and raises the exception at the end.
    HTTPSend.HTTPMethod(metodo, fURL);

    // At most 11 redirects are followed. If the last answer is still a redirect, its status is not
    // 200 and it is raised as an error.
    for (int redirecoes = 0; redirecoes < 11; ++redirecoes)
    {
        int status = HTTPSend.ResultCode;
        if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)
            break;
        std::string local = GetHeaderValue("Location:");
        size_t semi = local.find(';');
        local = Trim(local.substr(0, semi));
        if (local.empty())
            break;
        // A scheme-less "www." location is absolute (the client assumes http); "//host/..." and relative ones are
        // resolved against the current URL.
        fURL = absoluta(local) && local.rfind("//", 0) != 0 ? local : ResolverURL(fURL, local);
        // A POST answered with 302 goes on as a GET without body; answered with 307 it is posted
        // again with corpo and mime.
        bool manterCorpo = status == 307 || status == 308;
        if (status == 303 && metodo != "HEAD")
            metodo = "GET";
        else if ((status == 301 || status == 302) && metodo == "POST")
            metodo = "GET";
        HTTPSend.Clear();
        HTTPSend.Headers = cabecalhos;
        if (manterCorpo)
        {
            HTTPSend.Document = corpo;
            HTTPSend.MimeType = mime;
        }
        HTTPSend.HTTPMethod(metodo, fURL);
    }

    // Only 200 counts as success; any other final status, 201 and 204 included, ends in the
    // exception.
    const bool ok = HTTPSend.ResultCode == 200;
    const std::string &body = HTTPSend.ResponseBody;
    bool utf8 = IsUTF8;
    if (!utf8)
    {
        // Without IsUTF8 the charset is looked for in the Content-Type, then in the document
        // itself. "xhtml+xml" is tested before "html" because it contains it. If nothing says
        // UTF-8, the body is read as CP1252.
        std::string ct = LowerCase(GetHeaderValue("Content-Type:"));
        if (ct.find("utf-8") != std::string::npos)
            utf8 = true;
        else if (ct.find("xhtml+xml") != std::string::npos)
        {
            std::string head = LowerCase(body.substr(0, 50));
            size_t enc = head.find("encoding");
            utf8 = enc != std::string::npos && head.find("utf-8", enc) != std::string::npos;
        }
        else if (ct.find("html") != std::string::npos)
        {
            std::string lower = LowerCase(body);
            utf8 = RetornarConteudoEntre(lower, "<head>", "</head>").find("charset=\"utf-8\"") != std::string::npos;
        }
    }
    std::string texto = utf8 ? body : CP1252ToUTF8(body);
    // Entities are decoded after the charset conversion because they are written as UTF-8; done
    // earlier, they would be converted a second time.
    if (ParseText)
        texto = decodificarEntidades(texto);
    // Filled before the status is judged, so the text of an error answer is still in RespHTTP when
    // the exception is caught.
    RespHTTP.setText(texto);

    if (!ok)
    {
        std::string resposta;
        int linhas = 0;
        for (const auto &l : RespHTTP)
        {
            // The report holds at most 20 rows of up to 80 bytes: a line of 200 bytes takes three
            // rows, and an empty line still takes one.
            for (size_t i = 0; i < std::max<size_t>(l.size(), 1) && linhas < 20; i += 80, ++linhas)
                resposta += l.substr(i, 80) + "\r\n";
            if (linhas >= 20)
                break;
        }
        throw EZOVaHTTPError("Erro HTTP: " + std::to_string(HTTPSend.ResultCode) + " " + HTTPSend.ResultString +
                             "\r\nSocket Error: " + std::to_string(HTTPSend.SocketErrorCode) + " " +
                             HTTPSend.SocketErrorDesc + "\r\nURL: " + AURL + "\r\n\r\nResposta HTTP:\r\n" + resposta);
    }
}

std::string TZOVaHTTP::GetHeaderValue(std::string_view AValue) const
{
    // AValue includes the colon, as in "Location:". The first match wins, and a missing header
    // gives an empty string.
    for (const auto &l : HTTPSend.ResponseHeaders)
        if (l.compare(0, AValue.size(), AValue) == 0)
            return Trim(l.substr(AValue.size()));
    return {};
}

std::string TZOVaHTTP::AjustaParam(std::string_view AParam)
{
    std::string p = Trim(AParam);
    if (p.empty())
        return {};
    static constexpr std::string_view kReservados = "\"%<>[]\\^`{}|#&+/:;=?@";
    // Percent codes are made from CP1252 bytes, not UTF-8: "é" becomes "%E9". A "%" is encoded as
    // well, so the value must arrive unencoded: "%20" would become "%2520".
    std::string bytes = UTF8ToCP1252(p);
    std::string out;
    static const char *hex = "0123456789ABCDEF";
    // The bytes must be unsigned: an accented one held as a negative char would pass the <= 0x20
    // test and index hex below zero.
    for (unsigned char b : bytes)
    {
        if (b <= 0x20 || b >= 0x7F || kReservados.find(char(b)) != std::string_view::npos)
        {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        }
        else
            out += char(b);
    }
    return out;
}

void TZOVaHTTP::LerConfiguracoesProxy()
{
    // Settings made earlier are lost even when no proxy variable is set; HTTPMethod then connects
    // directly.
    ProxyHost.clear();
    ProxyPort.clear();
    ProxyUser.clear();
    ProxyPass.clear();
    const char *env = std::getenv("https_proxy");
    if (!env || !*env)
        env = std::getenv("http_proxy");
    if (!env || !*env)
        return;
    std::string v = env;
    size_t esquema = v.find("://");
    if (esquema != std::string::npos)
        v.erase(0, esquema + 3);
    size_t barra = v.find('/');
    if (barra != std::string::npos)
        v.erase(barra);
    // The last "@" ends the credentials and the first ":" splits them, so a password may contain
    // both characters.
    size_t arroba = v.rfind('@');
    if (arroba != std::string::npos)
    {
        std::string cred = v.substr(0, arroba);
        v.erase(0, arroba + 1);
        size_t dp = cred.find(':');
        ProxyUser = cred.substr(0, dp);
        ProxyPass = dp == std::string::npos ? std::string() : cred.substr(dp + 1);
    }
    size_t dp = v.rfind(':');
    ProxyHost = v.substr(0, dp);
    ProxyPort = dp == std::string::npos ? std::string() : v.substr(dp + 1);
}
