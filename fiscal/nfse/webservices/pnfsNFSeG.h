// pnfsNFSeG.h - TNFSeG, the request bodies of the NFS-e web services: the data part of each operation built from
// the issuer, the batch and the query keys, written through TGerador.
//
// An empty body is what the services refuse as "not offered by the provider". The national models have no
// cancellation request of their own; their substitution carries the ABRASF one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/Currency.h"
#include "base/DateTime.h"
#include "fiscal/common/pcnGerador.h"
#include "fiscal/nfse/tables/pnfsConversao.h"

class TNFSeG
{
public:
    TGerador Gerador;

    TnfseProvedor Provedor = proNenhum;
    TVersaoNFSe VersaoNFSe = ve100;
    std::string Prefixo3, Prefixo4, Identificador, NameSpaceDad, VersaoDados, VersaoXML;
    std::string NumeroLote, IM, Notas, Protocolo, RazaoSocial, NumeroRps, SerieRps, TipoRps, NumeroNFSe, SerieNFSe;
    std::string IMTomador, IMInter, NomeInter, CodigoCanc, MotivoCanc, UserWeb, SenhaWeb, FraseSecreta;
    std::string ChaveAcessoPrefeitura, CodVerificacaoRPS, HashIdent, IdCanc, AssinaturaCan;
    int QtdeNotas = 0;
    int Pagina = 1;
    int CodMunicipio = 0;
    bool Transacao = true;
    TDateTime DataInicial, DataFinal;
    Currency ValorTotalServicos, ValorTotalDeducoes, ValorNota;
    // The CONAM batch totals; its taxation type and ISS rate go with them, though no body writes them.
    Currency AliquotaSN, AliquotaIss, ValorIss, ValorIssRetido, ValorTotalTributos;
    std::string TipoTributacao;
    int QtdTributos = 0;
    TDateTime DataOptanteSimples;
    TnfseExigibilidadeISS ExigibilidadeISS = exiExigivel;
    TnfseSimNao OptanteSimples = snNao;

    void SetCNPJ(const std::string &v) { FCNPJ = OnlyDigits(v); }
    const std::string &CNPJ() const { return FCNPJ; }
    void SetCNPJTomador(const std::string &v) { FCNPJTomador = OnlyDigits(v); }
    void SetCNPJInter(const std::string &v) { FCNPJInter = OnlyDigits(v); }
    void SetCNPJPrefeitura(const std::string &v) { FCNPJPrefeitura = OnlyDigits(v); }

    // Outputs of the last body.
    std::string IdLote;
    bool PossuiAlertas = false;

    std::string Gera_DadosMsgEnviarLote();
    std::string Gera_DadosMsgEnviarSincrono();
    std::string Gera_DadosMsgGerarNFSe();
    std::string Gera_DadosMsgConsSitLote();
    std::string Gera_DadosMsgConsLote();
    std::string Gera_DadosMsgConsNFSeRPS();
    std::string Gera_DadosMsgConsNFSe();
    std::string Gera_DadosMsgCancelarNFSe();
    std::string Gera_DadosMsgSubstituirNFSe();
    // The session bodies: EL alone has sessions.
    std::string Gera_DadosMsgAbrirSessao();
    std::string Gera_DadosMsgFecharSessao();

    // Text for an element written whole: the ampersand first, then the brackets and quotes.
    static std::string EscaparTexto(const std::string &t);

    // The web credentials group of the Sigep requests, as text, for a message the generator does not write whole.
    std::string GrupoCredenciais();

private:
    static std::string OnlyDigits(const std::string &v);
    // The requests are the layout family's: the provider's row names it.
    TLayOutXML Layout() const { return ProvedorToLayoutXML(Provedor); }
    bool DSF() const { return Layout() == loISSDSF || Layout() == loSiat; }
    void PreparaAtributos();
    void InteiroWebFisco(std::string_view id, std::string_view tag, const std::string &valor, std::string_view tipo);
    void GerarCpfCnpj(const std::string &valor, bool comGrupo);
    void GerarPrestador(const std::string &atributos, bool comRazaoSocial, bool comSenha, bool porRps = false);
    std::string AtributosDoPrestadorConsultado() const;
    // The issuer's (and the intermediary's) CPF/CNPJ of a query goes in its group.
    bool CpfCnpjDaConsultaEmGrupo(bool porRps) const;
    std::string Terminar(bool vazio);
    // The SP and NotaBlu batch header, then the RPS as they are.
    std::string Gera_CabecalhoSP(bool SuprimirDecimais);
    void AbrirCabecalhoSP();
    void PrestadorECampo(const char *prestador, int minimo, const char *campo, int maximo, const std::string &valor);
    std::string DetalheSP(const std::string &chave, const std::function<void()> &campos);
    void CabecalhoDSF(const std::function<void()> &campos);
    std::string LoteDSF(int tamanhoTransacao);
    void CabecalhoGoverna(const std::string &grupo);
    void ChamadaCONAM(const std::string &grupo);
    std::string Gera_LoteCONAM();
    // The cancellation request of the provider's row; empty where the row offers none.
    std::string CorpoCancelamento(bool oferecido);
    void CancelamentoABRASF(const TEscolhasProvedor &e);
    void PrestadorAgili(bool v1);
    void VersaoAgili();
    void UnidadeGestoraAgili();
    bool ConsultaDeLote();
    void CancelamentoAgili();
    void CancelamentoCONAM();
    void PrestadorEquiplano();
    void ChamadaAssessorPublico(const std::string &operacao, const std::string &interno);
    static std::string CodCidadeToIdEntidade(int CodCidade);
    // The batch send of each form the provider's row names.
    void ListaRps();
    void Credenciais();
    bool PrestadorEmGrupo() const;
    void LoteABRASF(TCorpoEnvio forma);
    void LoteEquiplano();
    void LoteAgili();
    void LoteCnpj(const std::string &atributos);
    void LoteAssessorPublico();
    std::string FCNPJ, FCNPJTomador, FCNPJInter, FCNPJPrefeitura;
    std::string FaVersao, FaIdentificador, FaIdentificadorCanc, FaNameSpace;
};
