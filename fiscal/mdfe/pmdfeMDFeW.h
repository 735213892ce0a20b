// pmdfeMDFeW.h - TMDFeW, the XML writer of one MDF-e (layouts 1.00 and 3.00) over the typed generator.
//
// GerarXml never refuses a document: every broken rule becomes one alert line of Gerador.ListaDeAlertas and the
// result is true only without alerts. It sets the model's infMDFe.Id, Ide.cDV and Ide.cMDF (a cMDF of 0 gets a
// random allowed code). A non-numeric model number raises std::invalid_argument before anything is written.
// The technical manager's CSRT is hash input only; it never appears in the text.
#pragma once

#include <string>

#include "fiscal/common/pcnGerador.h"
#include "fiscal/mdfe/pmdfeMDFe.h"

namespace pmdfe
{

// The payment's bank group (manifest and payment events): the institution's CNPJ, a PIX key, or bank and agency.
void GerarInfBanc(TGerador &g, const TinfBanc &b);

struct TMDFeWOpcoes
{
    bool NormatizarMunicipios = false;
    TpcnTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
    std::string PathArquivoMunicipios;
};

class TMDFeW
{
public:
    explicit TMDFeW(TMDFe &AOwner);

    TGerador Gerador;
    TMDFe &MDFe;
    TMDFeWOpcoes Opcoes;
    TVersaoMDFe VersaoDF = ve300;
    int IdCSRT = 0;
    std::string CSRT;

    bool GerarXml();
    const std::string &ChaveMDFe() const { return FChaveMDFe; }
    // The infMDFeSupl group of the model's QR-code text alone, with the generator's options ("" without a text);
    // its alerts join Gerador's.
    std::string TextoInfMDFeSupl();

private:
    bool v3() const { return VersaoDF == ve300; }
    double VersaoLayout() const;
    // The rows of a group (of one run of them, parte >= 0) for the layout version given; segundo: under the
    // second identifiers.
    template <class G>
    void GerarCampos(const G &v, double versao, int parte = -1, bool segundo = false);
    std::string dh(TDateTime d) const;
    void GerarInfMDFe();
    void GerarIde();
    void GerarinfMunCarrega();
    void GerarinfPercurso();
    void GerarEmit();
    void GerarEnderEmit();
    void GerarInfModal();
    void GerarRodo();
    void GerarRNTRC(const std::string &RNTRC);
    void GerarInfANTT();
    void GerarInfCIOT();
    void GerarInfContratante();
    void GerarLacRodo();
    void GerarValePedagio(const TvalePed &v);
    void GerarInfPag();
    void GerarProp(const Tprop &p, bool reboque);
    void GerarVeiculoTracao();
    void GerarVeiculoReboq();
    void GerarAereo();
    void GerarAquav();
    void GerarFerrov();
    void GerarInfDoc();
    template <class D, class F>
    void GerarDocumentos(const TZOVaObjectList<D> &lista, const char *grupo, const char *id, F subgrupos);
    void GerarDocumentosTransporte(const TinfMunDescargaCollectionItem &m);
    void GerarDocumentosFiscais(const TinfMunDescargaCollectionItem &m);
    void GerarUnidTransp(const TinfUnidTranspCTeCollection &l);
    void GerarPeri(const TPeriCTeCollection &l, const char *idAlerta);
    void GerarInfSeg();
    void GerarProdPred();
    void GerarTot();
    void GerarLacres();
    void GerarautXML();
    void GerarInfAdic();
    void GerarinfRespTec();
    void GerarInfMDFeSupl(TGerador &g);
    void GerarAssinatura();
    void GerarProtMDFe();
    void Contar(size_t n, size_t maximo, const char *id, const char *tag, const char *descricao = "");
    void AjustarMunicipioUF(std::string &xUF, std::string &xMun, int &cMun, int cPais, const std::string &vxUF,
                            const std::string &vxMun, int vcMun) const;

    std::string FChaveMDFe;
};

} // namespace pmdfe
