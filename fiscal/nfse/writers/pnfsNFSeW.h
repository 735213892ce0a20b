// pnfsNFSeW.h - the RPS writer: the facade TNFSeW, which holds one document and the writer of its provider's
// layout, and TNFSeWClass, the base of the layout writers.
//
// A layout writer writes one whole RPS into Gerador.ArquivoFormatoXML and leaves every data problem as a line of
// Gerador.ListaDeAlertas: GerarXml is true when there is none, and the text is complete either way. The base
// writer (loNone, loSigIss) writes nothing: GerarXml and ObterNomeArquivo raise EZOVaDFeException.
#pragma once

#include <memory>
#include <string>

#include "fiscal/common/pcnConversao.h"
#include "fiscal/common/pcnGerador.h"
#include "fiscal/nfse/model/pnfsNFSe.h"

// taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada: the fiscal layer's own choice.
using TnfseTagAssinatura = TpcnTagAssinatura;

// The RPS writer's own options (the generator's are Gerador.Opcoes).
struct TNFSeWOpcoes
{
    bool AjustarTagNro = true;
    bool NormatizarMunicipios = false;
    TnfseTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
    std::string PathArquivoMunicipios;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
};

// The identity the WebFisco layout sends in the test environment instead of the issuer's own; the provider
// configuration gives one set for Simples Nacional issuers and one for the others.
struct TWebFiscoCredenciais
{
    std::string Usuario;
    std::string Senha;
    std::string CnpjPrefeitura = "00.000.000/0000-00";
    std::string CnpjEmissor;
};

class TNFSeW;

class TNFSeWClass
{
public:
    explicit TNFSeWClass(TNFSeW *AOwner);
    virtual ~TNFSeWClass() = default;
    TNFSeWClass(const TNFSeWClass &) = delete;
    TNFSeWClass &operator=(const TNFSeWClass &) = delete;

    virtual std::string ObterNomeArquivo();
    virtual bool GerarXml();
    // The class name alerts and refusals are written with.
    virtual std::string NomeClasse() const { return "TNFSeWClass"; }

    TGerador Gerador;
    TNFSeWOpcoes Opcoes;
    TNFSe *NFSe = nullptr;
    TnfseProvedor Provedor = proNenhum;
    std::string Atributo;
    std::string Prefixo3;
    std::string Prefixo4;
    std::string Identificador;
    std::string URL;
    TVersaoNFSe VersaoNFSe = ve100;
    std::string DefTipos;
    std::string ServicoEnviar;
    std::string QuebradeLinha = ";";
    std::string VersaoDados = "1.0";
    TpcnTipoAmbiente Ambiente = taProducao;
    TWebFiscoCredenciais WebFiscoTesteSimples;
    TWebFiscoCredenciais WebFiscoTesteOutros;

protected:
    // Clears the text and the alerts, and sets the generator's line break.
    void Iniciar();
    bool SemAlertas() const { return Gerador.ListaDeAlertas.Count() == 0; }
    // The service description with its ";" line separators as the provider writes line breaks.
    std::string ComQuebras(const std::string &texto) const;
    // The digits of a text.
    static std::string Digitos(const std::string &texto);
    // A CpfCnpj group holding Cnpj (more than 11 digits) or Cpf.
    void GerarCpfCnpj(const std::string &numero, const char *idCnpj, const char *idCpf, int ocorrencias = 1);

    TNFSeW *FpNFSeW;
};

class TNFSeW
{
public:
    explicit TNFSeW(TNFSe &ANFSe);
    TNFSeW(const TNFSeW &) = delete;
    TNFSeW &operator=(const TNFSeW &) = delete;

    // loNone and a base writer, without document.
    void Clear();
    TLayOutXML LayOutXML() const { return FLayOutXML; }
    // The same value keeps the writer and its fields; another one replaces it by that layout's writer.
    void SetLayOutXML(TLayOutXML valor);
    TNFSeWClass &NFSeWClass() const { return *FNFSeWClass; }
    bool GerarXml() { return FNFSeWClass->GerarXml(); }

    TNFSe &NFSe;

private:
    TLayOutXML FLayOutXML = loNone;
    std::unique_ptr<TNFSeWClass> FNFSeWClass;
};

// The layout writers, one per layout family; each states only its own elements and their order.
std::unique_ptr<TNFSeWClass> CriarNFSeW_ABRASFv2(TNFSeW *AOwner);
std::unique_ptr<TNFSeWClass> CriarNFSeW_ABRASFv1(TNFSeW *AOwner);
// ISSDSF, or its Siat twin.
std::unique_ptr<TNFSeWClass> CriarNFSeW_ISSDSF(TNFSeW *AOwner, bool siat);
std::unique_ptr<TNFSeWClass> CriarNFSeW_EL(TNFSeW *AOwner);
std::unique_ptr<TNFSeWClass> CriarNFSeW_Equiplano(TNFSeW *AOwner);
std::unique_ptr<TNFSeWClass> CriarNFSeW_CONAM(TNFSeW *AOwner);
std::unique_ptr<TNFSeWClass> CriarNFSeW_Agili(TNFSeW *AOwner);
std::unique_ptr<TNFSeWClass> CriarNFSeW_Governa(TNFSeW *AOwner);
std::unique_ptr<TNFSeWClass> CriarNFSeW_EGoverneISS(TNFSeW *AOwner);
std::unique_ptr<TNFSeWClass> CriarNFSeW_SMARAPD(TNFSeW *AOwner);
std::unique_ptr<TNFSeWClass> CriarNFSeW_IPM(TNFSeW *AOwner);
std::unique_ptr<TNFSeWClass> CriarNFSeW_AssessorPublico(TNFSeW *AOwner);
std::unique_ptr<TNFSeWClass> CriarNFSeW_WebFisco(TNFSeW *AOwner);
std::unique_ptr<TNFSeWClass> CriarNFSeW_Lencois(TNFSeW *AOwner);
std::unique_ptr<TNFSeWClass> CriarNFSeW_Elotech(TNFSeW *AOwner);
std::unique_ptr<TNFSeWClass> CriarNFSeW_SP(TNFSeW *AOwner);
std::unique_ptr<TNFSeWClass> CriarNFSeW_Giap(TNFSeW *AOwner);
std::unique_ptr<TNFSeWClass> CriarNFSeW_Infisc(TNFSeW *AOwner);
// The register-30 counters of the last RPS a CONAM writer wrote (0 for any other writer).
int QtdReg30CONAM(const TNFSeWClass &escritor);
double ValReg30CONAM(const TNFSeWClass &escritor);
