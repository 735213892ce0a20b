// uNomesSSL: the security parameters (113 to 117) name the engines' enumeration members exactly, case included; the
// document modules read them through these tables.
#pragma once

#include "core/catalogues/uConstantes.h"
#include "fiscal/common/ZOVaDFeConfiguracoes.h"
#include "fiscal/common/ZOVaDFeSSL.h"

#include <QLatin1String>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

template <class E>
struct TNomeMembro
{
    const char *nome;
    E valor;
};

inline constexpr TNomeMembro<TSSLLib> kSSLLib[] = {
    {"libNone", libNone},         {"libOpenSSL", libOpenSSL},
    {"libCapicom", libCapicom},   {"libCapicomDelphiSoap", libCapicomDelphiSoap},
    {"libWinCrypt", libWinCrypt}, {"libCustom", libCustom}};
inline constexpr TNomeMembro<TSSLCryptLib> kSSLCryptLib[] = {
    {"cryNone", cryNone}, {"cryOpenSSL", cryOpenSSL}, {"cryCapicom", cryCapicom}, {"cryWinCrypt", cryWinCrypt}};
inline constexpr TNomeMembro<TSSLHttpLib> kSSLHttpLib[] = {{"httpNone", httpNone},
                                                           {"httpWinINet", httpWinINet},
                                                           {"httpWinHttp", httpWinHttp},
                                                           {"httpOpenSSL", httpOpenSSL},
                                                           {"httpIndy", httpIndy}};
inline constexpr TNomeMembro<TSSLXmlSignLib> kSSLXmlSignLib[] = {{"xsNone", xsNone},
                                                                 {"xsXmlSec", xsXmlSec},
                                                                 {"xsMsXml", xsMsXml},
                                                                 {"xsMsXmlCapicom", xsMsXmlCapicom},
                                                                 {"xsLibXml2", xsLibXml2}};
// The seventh entry of the parameter's list, "LT_SSHv2", has always meant TLS 1.3 to the facade.
inline constexpr TNomeMembro<TSSLType> kSSLType[] = {
    {"LT_all", LT_all},         {"LT_SSLv2", LT_SSLv2},     {"LT_SSLv3", LT_SSLv3},  {"LT_TLSv1", LT_TLSv1},
    {"LT_TLSv1_1", LT_TLSv1_1}, {"LT_TLSv1_2", LT_TLSv1_2}, {"LT_SSHv2", LT_TLSv1_3}};

template <class E, std::size_t N>
std::optional<E> MembroPorNome(const TNomeMembro<E> (&tabela)[N], const QString &texto)
{
    for (const TNomeMembro<E> &m : tabela)
        if (texto == QLatin1String(m.nome))
            return m.valor;
    return std::nullopt;
}

// The engine's security back-ends from the library, cryptography, HTTP and XML signature parameters, read through
// `parametro`; a name not in the tables leaves the engine's choice. Raises the engine's
// EZOVaDFeException for a back-end this platform does not have.
inline void AplicaBibliotecasSSL(TGeralConf &geral, const std::function<QString(int)> &parametro)
{
    if (const auto lib = MembroPorNome(kSSLLib, parametro(PAR_FISCAL_NFE_SSLLIB_EMP)))
        geral.setSSLLib(*lib);
    if (const auto cry = MembroPorNome(kSSLCryptLib, parametro(PAR_FISCAL_NFE_SSLCRYPTLIB_EMP)))
        geral.setSSLCryptLib(*cry);
    if (const auto http = MembroPorNome(kSSLHttpLib, parametro(PAR_FISCAL_NFE_SSLHTTPLIB_EMP)))
        geral.setSSLHttpLib(*http);
    if (const auto xs = MembroPorNome(kSSLXmlSignLib, parametro(PAR_FISCAL_NFE_SSLXMLSIGNLIB_EMP)))
        geral.setSSLXmlSignLib(*xs);
}
