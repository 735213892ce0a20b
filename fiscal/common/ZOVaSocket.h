// ZOVaSocket.h - TZOVaHTTP, the HTTP component under the system's web-data components (IBGE, IBPT).
//
// Offers: THTTPSend (one request through libcurl: headers, body, result, response headers and body, socket error,
// time-outs, proxy, TLS trust), TZOVaHTTP (HTTPGet, HTTPPost, HTTPPut, HTTPMethod with redirects, the UTF-8
// decision, RespHTTP lines, GetHeaderValue, AjustaParam, LerConfiguracoesProxy) and EZOVaHTTPError.
//
// Redirects follow RFC 9110 section 15.4: 301 and 302 turn a POST into a GET, 303 turns any method but HEAD into a
// GET, 307 and 308 repeat the method with its body; a relative Location is resolved against the current URL as
// RFC 3986 section 5.2 says. At most 11 redirects are followed; any final status other than 200 raises
// EZOVaHTTPError with the status, the socket error, the URL and the first lines of the answer.
// TLS peers are always verified: against the system's trust store, or the CA file in SSLCAFile.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/ZOVaUtil.h"

class EZOVaHTTPError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One HTTP exchange. Redirects are not followed here; TZOVaHTTP decides about them.
class THTTPSend
{
public:
    TStringList Headers;  // request headers, "Name: value"
    std::string Document; // request body
    std::string MimeType; // Content-Type of the body; empty sends none
    int ResultCode = 0;
    std::string ResultString;    // reason phrase
    TStringList ResponseHeaders; // "Name: value" lines of the final answer
    std::string ResponseBody;
    int SocketErrorCode = 0;
    std::string SocketErrorDesc;
    int Timeout = 0; // milliseconds, 0 = the library's default
    std::string ProxyHost, ProxyPort, ProxyUser, ProxyPass;
    std::string SSLCAFile; // CA bundle used to verify the server; empty = system trust store

    // Clears the request and the last answer; connection settings stay.
    void Clear();
    // Performs one request; false on a transport failure (SocketErrorCode/Desc tell which).
    bool HTTPMethod(const std::string &Method, const std::string &URL);

private:
    void limparResposta();
};

class TZOVaHTTP
{
public:
    TZOVaHTTP() = default;
    virtual ~TZOVaHTTP() = default;

    THTTPSend HTTPSend;
    TStringList RespHTTP;
    bool ParseText = false;
    bool IsUTF8 = false;
    int TimeOut = 90000;
    std::string ProxyHost, ProxyPort, ProxyUser, ProxyPass;
    std::function<void(TZOVaHTTP &Sender, std::string &URL)> OnAntesAbrirHTTP;

    const std::string &URL() const { return fURL; }

    virtual void HTTPGet(const std::string &AURL);
    virtual void HTTPPost(const std::string &AURL);
    virtual void HTTPPost(const std::string &AURL, std::string_view APostData);
    virtual void HTTPMethod(const std::string &Method, const std::string &AURL);
    void HTTPPut(const std::string &AURL);

    // The rest of the first response header line that begins with AValue (exact case), trimmed; "" when none.
    std::string GetHeaderValue(std::string_view AValue) const;
    // Trimmed, converted to Windows-1252 and percent-encoded (controls, blanks, bytes above 0x7E and the URL
    // delimiters).
    static std::string AjustaParam(std::string_view AParam);
    // The proxy of the environment (https_proxy, then http_proxy, "[scheme://][user[:pass]@]host[:port]"), the
    // Linux counterpart of the Internet settings; empty values when none is set.
    void LerConfiguracoesProxy();

    // Reference resolution of RFC 3986, section 5.2, of a Location against the URL it answered (libcurl's URL
    // parser); a reference that names no place a request could go (no host) raises EZOVaHTTPError.
    static std::string ResolverURL(const std::string &Base, const std::string &Referencia);

protected:
    std::string fURL;
};
