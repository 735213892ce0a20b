// ZOVaDFeReport.cpp - the fiscal-document report base.
#include "printing/ZOVaDFeReport.h"

#include <QCoreApplication>
#include <QString>
#include <QStringEncoder>
#include <algorithm>
#include <cmath>

#include "base/ZOVaUtil.h"
#include "reports/ReportBarcode.h"
#include "reports/ReportError.h"
#include "reports/ReportFormat.h"

namespace
{

// Each key is one whole letter as UTF-8 text, because CollateBr compares complete characters and
// not bytes. Lower-case letters map to capitals too, and a non-ASCII letter left out of this table
// comes out of CollateBr as a blank.
constexpr std::pair<const char *, char> kAcentos[] = {
    {"À", 'A'}, {"Á", 'A'}, {"Â", 'A'}, {"Ã", 'A'}, {"Ä", 'A'}, {"Å", 'A'}, {"à", 'A'}, {"á", 'A'}, {"â", 'A'},
    {"ã", 'A'}, {"ä", 'A'}, {"å", 'A'}, {"Ç", 'C'}, {"ç", 'C'}, {"È", 'E'}, {"É", 'E'}, {"Ê", 'E'}, {"Ë", 'E'},
    {"è", 'E'}, {"é", 'E'}, {"ê", 'E'}, {"ë", 'E'}, {"Ì", 'I'}, {"Í", 'I'}, {"Î", 'I'}, {"Ï", 'I'}, {"ì", 'I'},
    {"í", 'I'}, {"î", 'I'}, {"ï", 'I'}, {"Ñ", 'N'}, {"ñ", 'N'}, {"Ò", 'O'}, {"Ó", 'O'}, {"Ô", 'O'}, {"Õ", 'O'},
    {"Ö", 'O'}, {"ò", 'O'}, {"ó", 'O'}, {"ô", 'O'}, {"õ", 'O'}, {"ö", 'O'}, {"Ù", 'U'}, {"Ú", 'U'}, {"Û", 'U'},
    {"Ü", 'U'}, {"ù", 'U'}, {"ú", 'U'}, {"û", 'U'}, {"ü", 'U'}, {"Ý", 'Y'}, {"ý", 'Y'}, {"ÿ", 'Y'},
};

// Folder and name of a path: "/x/Notas/doc.pdf" gives "/x/Notas/" and "doc.pdf".
std::pair<std::string, std::string> Dividir(const std::string &caminho)
{
    const size_t barra = caminho.find_last_of('/');
    if (barra == std::string::npos)
        return {std::string(), caminho};
    return {caminho.substr(0, barra + 1), caminho.substr(barra + 1)};
}

bool TemExtensao(const std::string &nome)
{
    const size_t ponto = nome.find_last_of('.');
    // The dot must have text on both sides: "nota.pdf" has an extension, while ".pdf" and "nota."
    // have none.
    return ponto != std::string::npos && ponto > 0 && ponto + 1 < nome.size();
}

std::string Formatar(const std::string &mascara, double valor)
{
    return ReportFormat::FormatFloat(QString::fromStdString(mascara), valor).toStdString();
}

} // namespace

std::string IncluirBarra(const std::string &pasta)
{
    const std::string p = Trim(pasta);
    // An empty folder stays empty, because a lone "/" would turn "not set" into the root folder.
    if (p.empty() || p.back() == '/')
        return p;
    return p + "/";
}

void TCasasDecimais::setqCom(int valor)
{
    fqCom = std::clamp(valor, 0, 4);
}

void TCasasDecimais::setvUnCom(int valor)
{
    fvUnCom = std::clamp(valor, 0, 10);
}

void TZOVaDFeReport::setNumCopias(int valor)
{
    if (valor >= 0)
        fNumCopias = valor;
}

void TZOVaDFeReport::setPathPDF(const std::string &valor)
{
    if (valor == fPathPDF)
        return;
    std::string pasta = Trim(valor);
    std::string nome;
    // A last part with an extension is taken as a file name, so a folder such as "/x/v1.2" needs
    // its closing "/" to be kept whole.
    if (const auto [p, n] = Dividir(pasta); TemExtensao(n))
    {
        nome = n;
        pasta = p;
    }
    // A bare "doc.pdf" leaves no folder part, so the stored folder survives and only the name
    // changes.
    if (!Trim(pasta).empty())
        fPathPDF = IncluirBarra(pasta);
    if (!nome.empty())
        setNomeDocumento(nome);
}

std::string TZOVaDFeReport::PathPDF() const
{
    std::string pasta = Trim(fPathPDF);
    if (pasta.empty())
        pasta = IncluirBarra(QCoreApplication::applicationDirPath().toStdString()) + "pdf/";
    // The subfolder is worked out on each call and not written back to fPathPDF, so repeated calls
    // cannot nest it.
    if (UsaSeparadorPathPDF)
        pasta = IncluirBarra(GetSeparadorPathPDF(pasta));
    return pasta;
}

void TZOVaDFeReport::setNomeDocumento(const std::string &valor)
{
    if (valor == fNomeDocumento)
        return;
    // A value ending in "/" changes the folder and keeps the document name, since the name part is
    // then empty.
    auto [pasta, nome] = Dividir(Trim(valor));
    if (!pasta.empty())
        fPathPDF = IncluirBarra(pasta);
    nome = Trim(nome);
    if (nome.empty())
        return;
    if (!TemExtensao(nome))
        nome += ".pdf";
    fNomeDocumento = nome;
}

std::string TZOVaDFeReport::FormatarQuantidade(double dValor, bool dForcarDecimais) const
{
    double inteira;
    if (!(std::modf(dValor, &inteira) > 0) && !dForcarDecimais)
        return ReportFormat::FloatToStr(dValor).toStdString();
    if (CasasDecimais.Formato == tdetMascara)
        return Formatar(CasasDecimais.MaskqCom, dValor);
    return ReportFormat::FormatFloat(ReportFormat::MaskFromDecimals(CasasDecimais.qCom()), dValor).toStdString();
}

std::string TZOVaDFeReport::FormatarValorUnitario(double dValor) const
{
    if (CasasDecimais.Formato == tdetMascara)
        return Formatar(CasasDecimais.MaskvUnCom, dValor);
    return ReportFormat::FormatFloat(ReportFormat::MaskFromDecimals(CasasDecimais.vUnCom()), dValor).toStdString();
}

void PintarQRCode(const std::string &texto, QImage &imagem, QStringConverter::Encoding codificacao)
{
    // QStringEncoder writes no byte-order mark unless asked to.
    QStringEncoder codificador(codificacao);
    const QByteArray bytes = codificador.encode(QString::fromStdString(texto));
    // Checked before the image is made: a character the encoding cannot hold raises and leaves
    // imagem as it was.
    if (codificador.hasError())
        throw EReportError(QStringLiteral("Não foi possível codificar o texto do QR Code."));
    imagem = QRCodeImageBytes(bytes, QLatin1Char('L'), 1);
}

std::string CollateBr(const std::string &texto)
{
    std::string r;
    for (size_t i = 0; i < texto.size();)
    {
        // Unsigned, so that bytes from 0x80 up cannot turn negative and pass the ASCII test below.
        const unsigned char c = static_cast<unsigned char>(texto[i]);
        if (c < 0x80)
        {
            // Other ASCII punctuation is kept as it is.
            r += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : char(c);
            ++i;
            continue;
        }
        // The lead byte gives the UTF-8 length. "São" is 53 C3 A3 6F: C3 announces two bytes, C3
        // A3 is found as "ã" and the result is "SAO".
        const size_t tam = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // A character cut off at the end is limited to the bytes left; the view holds at least one
        // byte, so the loop still advances.
        const std::string_view letra(texto.data() + i, std::min(tam, texto.size() - i));
        char base = ' ';
        for (const auto &[acento, b] : kAcentos)
            if (letra == acento)
                base = b;
        r += base;
        i += letra.size();
    }
    return r;
}
