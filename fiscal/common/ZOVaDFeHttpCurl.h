// ZOVaDFeHttpCurl.h
//   HTTPS transport of the SSL facade on libcurl (OpenSSL build): the client certificate from memory, proxy,
//   time-outs, abort from another thread and server verification against a configurable CA bundle.
//
// It serves httpOpenSSL and stands in for httpWinHttp, httpWinINet and httpIndy. TLS choice: LT_all and LT_SSHv2
// take the library's default (TLS 1.2 or later on Debian); LT_TLSv1 to LT_TLSv1_3 pin that version; LT_SSLv2 and
// LT_SSLv3 are refused. The Host header carries the port as RFC 9110 asks.
#pragma once

#include <atomic>

#include "fiscal/common/ZOVaDFeSSL.h"

class TDFeHttpOpenSSL : public TDFeSSLHttpClass
{
public:
    explicit TDFeHttpOpenSSL(TDFeSSL *ADFeSSL);
    const char *ClassName() const override { return "TDFeHttpOpenSSL"; }
    std::unique_ptr<TDFeSSLHttpClass> NovaInstancia(TDFeSSL *ADFeSSL) const override;

    void ConfigConnection() override;
    std::string GetLastErrorDesc() override { return FLastErrorMsg; }
    void Execute() override;
    void Abortar() override { FAbortar = true; }

private:
    [[noreturn]] void DoException(const std::string &msg);

    std::string FLastErrorMsg;
    std::atomic<bool> FAbortar{false};
};
