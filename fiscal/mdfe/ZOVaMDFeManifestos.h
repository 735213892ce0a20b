// ZOVaMDFeManifestos.h - TManifestos, the MDF-e engine's document list, and Manifesto, one MDF-e with its writer,
// reader, texts, alerts and error texts.
//
// Texts kept are UTF-8 with a UTF-8 declaration. Once signed, the signed text is the one kept, sent and stored:
// the QR-code supplement goes into that text after </infMDFe>, outside the signed part, and nothing is generated
// again. VerificarAssinatura never signs: an unsigned document is false. Failures raise EZOVaMDFeException.
#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "base/ZOVaUtil.h"
#include "fiscal/mdfe/ZOVaMDFe.h"
#include "fiscal/mdfe/pmdfeMDFe.h"
#include "fiscal/mdfe/pmdfeMDFeR.h"
#include "fiscal/mdfe/pmdfeMDFeW.h"

namespace pmdfe
{

class TManifestos;

class Manifesto
{
public:
    explicit Manifesto(TManifestos &ALista);
    Manifesto(const Manifesto &) = delete;
    Manifesto &operator=(const Manifesto &) = delete;

    TMDFe &MDFe() { return *FMDFe; }
    const TMDFe &MDFe() const { return *FMDFe; }
    std::string NomeArq;

    const std::string &XML() const { return FXMLOriginal; }
    void setXML(const std::string &AValue) { LerXML(AValue); }
    const std::string &XMLOriginal() const { return FXMLOriginal; }
    void SetXMLOriginal(const std::string &AValue);
    // Signs first when no signed text is held yet.
    const std::string &XMLAssinado();
    void setXMLAssinado(const std::string &AValue) { FXMLAssinado = AValue; }
    const std::string &Alertas() const { return FAlertas; }
    const std::string &ErroValidacao() const { return FErroValidacao; }
    const std::string &ErroValidacaoCompleto() const { return FErroValidacaoCompleto; }
    const std::string &ErroRegrasdeNegocios() const { return FErroRegrasdeNegocios; }
    bool Confirmado() const { return TZOVaMDFe::cStatConfirmado(FMDFe->procMDFe.cStat); }
    bool Processado() const { return TZOVaMDFe::cStatProcessado(FMDFe->procMDFe.cStat); }
    bool Cancelado() const { return TZOVaMDFe::cStatCancelado(FMDFe->procMDFe.cStat); }
    int cStat() const { return FMDFe->procMDFe.cStat; }
    const std::string &Msg() const { return FMDFe->procMDFe.xMotivo; }
    // The access key: the digits (and the letters of an alphanumeric CNPJ) of infMDFe.Id.
    std::string NumID() const;

    std::string GerarXML();
    void Assinar();
    void Validar();
    bool VerificarAssinatura();
    bool ValidarConcatChave() const;
    bool ValidarRegrasdeNegocios();
    bool LerXML(const std::string &AXML);
    bool GravarXML(const std::string &NomeArquivo = "", const std::string &PathArquivo = "");
    bool GravarStream(std::ostream &AStream);
    // Mails the XML as <key>-mdfe.xml through the engine's mail component ("Componente ZOVaMail não associado"
    // without one). With EnviaPDF the linked DAMDFE exports this manifest and its PDF goes too; without a DAMDFE
    // nothing is sent and "Componente DAMDFE não associado." is raised.
    void EnviarEmail(const std::string &sPara, const std::string &sAssunto,
                     const std::vector<std::string> *sMensagem = nullptr, bool EnviaPDF = false,
                     const std::vector<std::string> *sCC = nullptr, const std::vector<std::string> *Anexos = nullptr,
                     const std::vector<std::string> *sReplyTo = nullptr);
    std::string CalcularNomeArquivo() const;
    std::string CalcularPathArquivo();
    std::string CalcularNomeArquivoCompleto(std::string NomeArquivo = "", std::string PathArquivo = "");
    // The INI form (text or file name): the model is filled, the XML generated; the document's version becomes the
    // configured layout version.
    bool LerArqIni(const std::string &AIniString);
    std::string GerarMDFeIni() const;
    // This manifest through the engine's DAMDFE ("Componente DAMDFE não associado." without one).
    void Imprimir();
    void ImprimirPDF();

    // The MDFe element cut out of a text, with the text's declaration in front; "" when there is none.
    static std::string ExtrairMDFe(const std::string &xml);
    // The MDFe element of a document, with its namespace declared on it; empty when it holds none.
    static std::string ElementoMDFe(const std::string &xml);
    static std::string EmUTF8(const std::string &xml);

private:
    TZOVaMDFe &motor() const;
    void inserirSuplemento();

    TManifestos &FLista;
    std::unique_ptr<TMDFe> FMDFe;
    std::unique_ptr<TMDFeW> FMDFeW;
    std::unique_ptr<TMDFeR> FMDFeR;
    std::string FXMLAssinado, FXMLOriginal, FAlertas, FErroValidacao, FErroValidacaoCompleto;
    std::string FErroRegrasdeNegocios;
};

class TManifestos
{
public:
    // The owner must be an MDF-e engine ("AOwner deve ser do tipo TZOVaMDFe").
    explicit TManifestos(TZOVaDFe *AOwner);

    TZOVaMDFe &ZOVaMDFe() const { return *FZOVaMDFe; }
    Manifesto &Add();
    Manifesto &Insert(size_t Index);
    Manifesto &Items(size_t Index) const { return FItens.Items(Index); }
    Manifesto &operator[](size_t Index) const { return Items(Index); }
    size_t Count() const { return FItens.Count(); }
    void Clear() { FItens.Clear(); }
    std::string GetNamePath() const { return "Manifesto"; }

    void GerarMDFe();
    void Assinar();
    void Validar();
    bool VerificarAssinatura(std::string &Erros);
    bool ValidarRegrasdeNegocios(std::string &Erros);
    bool LoadFromFile(const std::string &CaminhoArquivo, bool AGerarMDFe = false);
    bool LoadFromStream(std::istream &AStream, bool AGerarMDFe = false);
    bool LoadFromString(const std::string &AXMLString, bool AGerarMDFe = false);
    bool GravarXML(const std::string &PathNomeArquivo = "");
    // Adds one manifest read from an INI form; true when the list holds any.
    bool LoadFromIni(const std::string &AIniString);
    // The first manifest's INI form; "" for an empty list.
    std::string GerarIni() const;
    // Every manifest held, through the engine's DAMDFE.
    void VerificarDAMDFE() const;
    void Imprimir();
    void ImprimirPDF();

private:
    TZOVaMDFe *FZOVaMDFe;
    TZOVaObjectList<Manifesto> FItens;
};

} // namespace pmdfe
