// uCertificadoA1: what the company register reads of an A1 certificate file (PKCS#12): its serial number and expiry.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

struct TDadosCertificado
{
    QString numeroSerie; // hexadecimal, upper case, as the certificate tools show it
    QDate vencimento;    // not-after, in UTC
};

// False with the reason in `erro` when the file cannot be opened with that password.
bool LeCertificadoA1(const QByteArray &pfx, const QString &senha, TDadosCertificado &dados, QString &erro);
