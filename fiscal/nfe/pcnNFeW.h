// pcnNFeW.h - TNFeW, the XML writer of one NF-e or NFC-e of layout 2.00, 3.00, 3.10 or 4.00.
//
// GerarXml never raises for a bad or missing value: it writes what the model holds and records alert lines in
// Gerador.ListaDeAlertas (false when there is at least one). Exceptions of the model or of a conversion (a date
// outside the calendar) pass through. The text has no XML declaration; it begins with <NFe or <nfeProc.
// Every text the writer puts into the XML, attribute values included, is escaped; only the QR code is written as
// CDATA, with any "]]>" inside it split so that the section cannot be closed early.
#pragma once

#include <string>
#include <string_view>

#include "fiscal/common/pcnGerador.h"
#include "fiscal/nfe/pcnNFe.h"

// The NF-e writer's own options (the typed writer's are Gerador.Opcoes).
class TNFeWOpcoes
{
public:
    bool GerarTagIPIparaNaoTributado() const { return true; }
    bool ValidarInscricoes() const { return false; }
    bool ValidarListaServicos() const { return false; }

    bool GerarTXTSimultaneamente = false;
    bool NormatizarMunicipios = false;
    TpcnTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
    std::string PathArquivoMunicipios;
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;
};

class TNFeW
{
public:
    explicit TNFeW(TNFe &ANFe);
    virtual ~TNFeW() = default;
    TNFeW(const TNFeW &) = delete;
    TNFeW &operator=(const TNFeW &) = delete;

    TGerador Gerador;
    TNFe &NFe;
    TNFeWOpcoes Opcoes;
    bool Usar_tcDe4 = false;
    std::string Versao;
    std::string ChaveNFe;
    int IdCSRT = 0;
    std::string CSRT;

    std::string ObterNomeArquivo() const;
    bool GerarXml();
    // The NFC-e supplement (infNFeSupl) as written after </infNFe>; "" when the model holds no QR code text.
    std::string GerarInfNFeSupl();

    void AjustarMunicipioUF(std::string &xUF, std::string &xMun, int &cMun, int cPais, const std::string &vxUF,
                            const std::string &vxMun, int vcMun) const;

protected:
    void GerarInfNFe();
    void GerarIde();
    void GerarIdeNFref();
    void GerarIdeNFrerefNFe(size_t i);
    void GerarIdeNFrefRefNF(size_t i);
    void GerarRefNFP(size_t i);
    void GerarIdeNFrerefCTe(size_t i);
    void GerarRefECF(size_t i);
    void GerarEmit();
    void GerarEmitEnderEmit();
    void GerarAvulsa();
    void GerarDest();
    void GerarDestEnderDest(std::string &UF);
    void GerarRetirada();
    void GerarEntrega();
    void GerarautXML();

    void GerarDet();
    void GerarDetProd(size_t i);
    void GerarDetProdNVE(size_t i);
    void GerarDetProdDI(size_t i);
    void GerarDetProdDIadi(size_t i, size_t j);
    void GerarDetProddetExport(size_t i);
    void GerarDetProdRastro(size_t i);
    void GerarDetProdVeicProd(size_t i);
    void GerarDetProdMed(size_t i);
    void GerarDetProdArma(size_t i);
    void GerarDetProdComb(size_t i);
    void GerarDetProdCombCIDE(size_t i);
    void GerarDetProdCombencerrante(size_t i);
    void GerarDetProdCombICMS(size_t i);
    void GerarDetProdCombICMSInter(size_t i);
    void GerarDetProdCombICMSCons(size_t i);
    void GerarDetProdgCred(size_t i);
    void GerarDetProdInfProd(size_t i);
    void GerarDetProdCombOrigem(size_t i);
    void GerarDetObsItem(size_t i);

    void GerarDetImposto(size_t i);
    void GerarDetImpostoICMS(size_t i);
    void GerarDetImpostoIPI(size_t i);
    void GerarDetImpostoII(size_t i);
    void GerarDetImpostoPIS(size_t i);
    void GerarDetImpostoPISST(size_t i);
    void GerarDetImpostoCOFINS(size_t i);
    void GerarDetImpostoCOFINSST(size_t i);
    void GerarDetImpostoISSQN(size_t i);
    void GerarDetImpostoICMSUFDest(size_t i);
    void GerarDetDevol(size_t i);

    void GerarTotal();
    void GerarTotalICMSTotal();
    void GerarTotalISSQNtot();
    void GerarTotalretTrib();
    void GerarTransp();
    void GerarTranspTransporta();
    void GerarTranspRetTransp();
    void GerarTranspVeicTransp();
    void GerarTranspReboque();
    void GerarTranspVol();
    void GerarTranspVolLacres(size_t i);
    void GerarCobr();
    void GerarCobrFat();
    void GerarCobrDup();
    void Gerarpag();
    void GerarInfAdic();
    void GerarInfAdicObsCont();
    void GerarInfAdicObsFisco();
    void GerarInfAdicProcRef();
    void GerarExporta();
    void GerarCompra();
    void GerarCana();
    void GerarforDia();
    void GerarDeduc();
    void GerarinfRespTec();
    void GerarinfIntermed();
    void GerarinfSolicNFF();

private:
    double versao() const { return NFe.infNFe.GetVersao(); }
    // Percentages: four decimals from 3.10 on, two before.
    TpcnTipoCampo pctTipo() const { return Usar_tcDe4 ? tcDe4 : tcDe2; }
    int16_t pctMax() const { return Usar_tcDe4 ? 7 : 5; }
    void alertaLimite(size_t quantidade, size_t limite, std::string_view ID, std::string_view TAG,
                      std::string_view Descricao);
    void gerarObservacoes(const std::string &grupo, const char *IDGrupo, const char *IDCampo, const char *IDTexto,
                          const TObservacao &obs, bool aparar);
    void gerarProtocolo();
    // A group that repeats: the TXT records of its earlier occurrences are closed before it opens.
    void grupoRepetido(std::string_view TAG, std::string_view ID);
    // The ICMS group, driven by the tax situation tables.
    class TGeradorICMS;
};
