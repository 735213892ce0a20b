// ZOVaNFeNotasFiscais.h - TNotasFiscais, the NF-e engine's document list, and NotaFiscal, one document with its
// writer, reader and the texts that belong to it.
//
// Texts kept are UTF-8 with a UTF-8 declaration. Once a document is signed the signed text is the one kept, sent
// and stored: the NFC-e supplement is placed into that text after </infNFe>, outside the signed part, so the
// signature stays valid. Failures raise EZOVaNFeException with the messages of the document list; the SSL
// facade's errors pass through.
#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fiscal/nfe/ZOVaNFeMotor.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/pcnNFeR.h"
#include "fiscal/nfe/pcnNFeW.h"

class TNotasFiscais;

class NotaFiscal
{
public:
    explicit NotaFiscal(TNotasFiscais &Collection2);
    virtual ~NotaFiscal() = default;
    NotaFiscal(const NotaFiscal &) = delete;
    NotaFiscal &operator=(const NotaFiscal &) = delete;

    TNFe &NFe() { return *FNFe; }
    std::string NomeArq;

    const std::string &XML() const { return FXMLOriginal; }
    void setXML(const std::string &AValue) { LerXML(AValue); }
    const std::string &XMLOriginal() const { return FXMLOriginal; }
    void SetXMLOriginal(const std::string &AValue);
    // Signs first when no signed text is held yet.
    const std::string &XMLAssinado();
    void setXMLAssinado(const std::string &AValue) { FXMLAssinado = AValue; }
    bool Confirmada() const { return TZOVaNFeMotor::CstatConfirmada(FNFe->procNFe.cStat); }
    bool Processada() const { return TZOVaNFeMotor::CstatProcessado(FNFe->procNFe.cStat); }
    bool Cancelada() const { return TZOVaNFeMotor::CstatCancelada(FNFe->procNFe.cStat); }
    int cStat() const { return FNFe->procNFe.cStat; }
    const std::string &Msg() const { return FNFe->procNFe.xMotivo; }
    std::string NumID() const;
    const std::string &Alertas() const { return FAlertas; }
    const std::string &ErroValidacao() const { return FErroValidacao; }
    const std::string &ErroValidacaoCompleto() const { return FErroValidacaoCompleto; }
    const std::string &ErroRegrasdeNegocios() const { return FErroRegrasdeNegocios; }

    std::string GerarXML();
    // The TXT form, produced in the same pass as the XML (layout 4.00).
    std::string GerarTXT();
    bool GravarTXT(const std::string &NomeArquivo = "", const std::string &PathArquivo = "");
    void Assinar();
    void Validar();
    bool VerificarAssinatura();
    bool ValidarConcatChave();
    // The local check of the authority's business rules; the findings go to ErroRegrasdeNegocios.
    bool ValidarRegrasdeNegocios();
    bool LerXML(const std::string &AXML);
    bool GravarXML(const std::string &NomeArquivo = "", const std::string &PathArquivo = "");
    bool GravarStream(std::ostream &AStream);
    // The INI exchange form: the reader fills this document from INI text (or a file holding it) and regenerates
    // the XML. Values it cannot use are listed in AlertasIni and refused: EZOVaNFeException naming each of them,
    // the XML not regenerated. The writer needs the access key set.
    bool LerArqIni(const std::string &AIniString);
    std::string GerarNFeIni();
    const std::vector<std::string> &AlertasIni() const { return FAlertasIni; }
    void EnviarEmail(const std::string &sPara, const std::string &sAssunto, const std::vector<std::string> &sMensagem,
                     bool EnviaPDF, const std::vector<std::string> *sCC = nullptr,
                     const std::vector<std::string> *Anexos = nullptr,
                     const std::vector<std::string> *sReplyTo = nullptr);
    void Imprimir();
    void ImprimirPDF();
    std::string CalcularNomeArquivoCompleto(std::string NomeArquivo = "", std::string PathArquivo = "");

    // The NFe element cut out of a text, with the text's declaration in front; "" when there is none.
    static std::string ExtrairNFe(const std::string &xml);
    // UTF-8 form: the text with a UTF-8 declaration in front unless it declares UTF-8 already.
    static std::string EmUTF8(const std::string &xml);

private:
    TZOVaNFeMotor &motor() const;
    std::string CalcularNomeArquivo() const;
    std::string CalcularPathArquivo();
    void inserirSuplemento();
    std::string gerar(bool txt);

    TNotasFiscais &FLista;
    std::unique_ptr<TNFe> FNFe;
    std::unique_ptr<TNFeW> FNFeW;
    std::unique_ptr<TNFeR> FNFeR;
    std::string FXMLAssinado, FXMLOriginal, FAlertas, FErroValidacao, FErroValidacaoCompleto;
    std::string FErroRegrasdeNegocios;
    std::vector<std::string> FAlertasIni;
    bool fAssinando = false;
};

class TNotasFiscais
{
public:
    // The owner must be an NF-e engine ("AOwner deve ser do tipo TZOVaNFe").
    explicit TNotasFiscais(TZOVaDFe *AOwner);

    TZOVaNFeMotor &ZOVaNFe() const { return *FZOVaNFe; }
    NotaFiscal &Add();
    NotaFiscal &Insert(size_t Index);
    NotaFiscal &Items(size_t Index) const { return FItens.Items(Index); }
    NotaFiscal &operator[](size_t Index) const { return Items(Index); }
    size_t Count() const { return FItens.Count(); }
    void Clear() { FItens.Clear(); }
    void Delete(size_t Index) { FItens.Delete(Index); }
    std::string GetNamePath() const { return "NotaFiscal"; }

    void GerarNFe();
    void Assinar();
    void Validar();
    bool VerificarAssinatura(std::string &Erros);
    bool ValidarRegrasdeNegocios(std::string &Erros);
    void Imprimir();
    void ImprimirCancelado();
    void ImprimirResumido();
    void ImprimirPDF();
    void ImprimirResumidoPDF();
    bool LoadFromFile(const std::string &CaminhoArquivo, bool AGerarNFe = false);
    bool LoadFromStream(std::istream &AStream, bool AGerarNFe = false);
    bool LoadFromString(const std::string &AXMLString, bool AGerarNFe = false);
    bool GravarXML(const std::string &APathNomeArquivo = "");
    bool GravarTXT(const std::string &APathNomeArquivo = "");
    // Adds a document read from INI text; true when the list then holds a document.
    bool LoadFromIni(const std::string &AIniString);
    // Adds the documents of a TXT text (layout 4.00, one or several behind "NOTA FISCAL|n") and generates their
    // XML; true when it held at least one. A bad line raises ENFeTXTException after the documents complete before
    // it were added.
    bool LoadFromTXT(const std::string &ATXTString);
    // The INI text of the first document; "" for an empty list.
    std::string GerarIni() const;

private:
    TZOVaDFeDANFeReport &danfe() const;
    TZOVaNFeMotor *FZOVaNFe;
    TZOVaObjectList<NotaFiscal> FItens;
};
