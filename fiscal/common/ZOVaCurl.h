// ZOVaCurl.h - what every libcurl client of the engines shares (HTTP base, HTTPS transport, mail).
#pragma once

#include <curl/curl.h>
#include <mutex>
#include <string>

// curl_global_init is not thread-safe and must run once for the whole program, whichever client starts first.
inline void ZOVaCurlIniciar()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// CURLOPT_WRITEFUNCTION that appends the received bytes to the std::string given as CURLOPT_WRITEDATA.
inline size_t ZOVaCurlGravarTexto(char *p, size_t size, size_t n, void *ud)
{
    static_cast<std::string *>(ud)->append(p, size * n);
    return size * n;
}
