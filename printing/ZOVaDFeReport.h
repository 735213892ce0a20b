// ZOVaDFeReport.h - TZOVaDFeReport, the base of every fiscal-document report, and PintarQRCode.
//
// The base holds what a printed or exported document needs whatever its kind: PDF folder and name, printer,
// copies, preview and dialog switches, margins (millimetres), logo, footer texts and the decimal places of
// quantities and unit values. Nothing here prints; the DANFE and DAMDFE components do.
//
// Paths use "/" as separator. Number texts use the decimal comma and the thousands point whatever the
// workstation says (ReportFormat), rounding half away from zero.
#pragma once

#include <QImage>
#include <QStringConverter>
#include <string>

#include "fiscal/common/pcnConversao.h"

// Decimal places of quantities (0..4) and unit values (0..10), or the masks used as they are.
class TCasasDecimais
{
public:
    std::string Name = "CasasDecimais"; // the report's sub-component name, under which templates find it
    TDetFormato Formato = tdetInteger;
    std::string MaskqCom = ",0.00";
    std::string MaskvUnCom = ",0.00";

    int qCom() const { return fqCom; }
    void setqCom(int valor);
    int vUnCom() const { return fvUnCom; }
    void setvUnCom(int valor);

private:
    int fqCom = 2;
    int fvUnCom = 2;
};

// Logo placement when the logo fills the issuer box; carried for templates that read it.
struct TExpandeLogoMarcaConfig
{
    std::string Name = "ExpandeLogoMarcaConfig";
    int Altura = 0;
    int Esquerda = 0;
    int Topo = 0;
    int Largura = 0;
    bool Dimensionar = false;
    bool Esticar = true;
};

class TZOVaDFeReport
{
public:
    TZOVaDFeReport() = default;
    virtual ~TZOVaDFeReport() = default;

    std::string Impressora; // empty: the engine's default printer
    bool MostraPreview = true;
    bool MostraSetup = false;
    bool MostraStatus = true;
    bool UsaSeparadorPathPDF = false;
    std::string Logo; // a picture file's path or the picture's bytes
    std::string Sistema = "Kivo - Sistema de Gestão";
    std::string Usuario;
    std::string Fax;
    std::string Site;
    std::string Email;
    double MargemInferior = 8.0;
    double MargemSuperior = 8.0;
    double MargemEsquerda = 6.0;
    double MargemDireita = 5.1;
    bool ExpandeLogoMarca = false;
    TExpandeLogoMarcaConfig ExpandeLogoMarcaConfig;
    TCasasDecimais CasasDecimais;
    bool AlterarEscalaPadrao = false;
    int NovaEscala = 96;

    const std::string &NomeDocumento() const { return fNomeDocumento; }
    // A folder part moves to PathPDF; ".pdf" is added to a name without extension; empty keeps the name.
    void setNomeDocumento(const std::string &valor);
    // Stored folder, or "<program folder>/pdf/" when empty; through GetSeparadorPathPDF when asked.
    std::string PathPDF() const;
    // The folder the exports write to: PathPDF.
    std::string GetPathPDF() const { return PathPDF(); }
    // A value with a file name keeps its folder here and hands the name to setNomeDocumento.
    void setPathPDF(const std::string &valor);
    int NumCopias() const { return fNumCopias; }
    void setNumCopias(int valor); // negative values are ignored

    virtual std::string GetSeparadorPathPDF(const std::string &aFolderBase) const { return aFolderBase; }
    // A whole value without forced decimals prints its plain text ("3"); otherwise the qCom mask.
    virtual std::string FormatarQuantidade(double dValor, bool dForcarDecimais = true) const;
    virtual std::string FormatarValorUnitario(double dValor) const;

protected:
    bool FormularioContinuo = false;

private:
    std::string fNomeDocumento;
    std::string fPathPDF;
    int fNumCopias = 1;
};

// Folder text with exactly one trailing "/" (empty stays empty).
std::string IncluirBarra(const std::string &pasta);

// The QR code of the text at level L with a quiet zone of one module, one pixel per module, dark black and
// light white (the template scales it). The text (UTF-8 here) goes in the given encoding without byte-order mark;
// the NFC-e and MDF-e reports ask for UTF-8.
void PintarQRCode(const std::string &texto, QImage &imagem, QStringConverter::Encoding codificacao);

// Upper-case ASCII transliteration of a municipality name (DANFE and DAMDFE): accented letters to their base
// capital, ASCII letters upper-cased, other ASCII characters kept, any other character a blank.
std::string CollateBr(const std::string &texto);
