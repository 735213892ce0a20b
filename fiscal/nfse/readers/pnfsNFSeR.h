// pnfsNFSeR.h - TNFSeR, the reader of RPS and NFS-e XML into a TNFSe.
//
// LerXml tells an RPS from an NFS-e by the element names of the text (namespace prefixes set aside; text inside
// elements, comments and CDATA never counts), settles the provider (the configured one, or the one of the city
// the XML names), and hands the text to the reader of the provider's layout. A text with a document type
// declaration is refused (false): entities are never expanded. Missing groups and fields leave or read empty;
// a number that is none ("1O0.00", "43*21") refuses the reading (false, Erro naming the element's path); only a date
// whose text does not fit its pattern raises (std::invalid_argument).
#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "base/Currency.h"
#include "fiscal/common/pcnLeitor.h"
#include "fiscal/nfse/model/pnfsNFSe.h"

struct TLeitorOpcoes
{
    std::string PathArquivoMunicipios;
    // The service descriptions read with TabServicosExt: "TabServicos.txt" beside the program.
    std::string PathArquivoTabServicos = ArquivoTabServicos();
    static std::string ArquivoTabServicos();
};

class TNFSeR
{
public:
    explicit TNFSeR(TNFSe &AOwner) : FNFSe(AOwner) {}
    TNFSeR(const TNFSeR &) = delete;
    TNFSeR &operator=(const TNFSeR &) = delete;

    TLeitor Leitor;
    TLeitorOpcoes Opcoes;
    std::string VersaoXML;
    TnfseProvedor Provedor = proNenhum; // proNenhum: found from the XML
    TnfseProvedor ProvedorConf = proNenhum;
    bool TabServicosExt = false;
    std::string PathIniCidades;
    TVersaoNFSe VersaoNFSe = ve100;
    TLayOutXML LayoutXML = loNone;
    TnfseSimNao Producao = snSim;

    TNFSe &NFSe() const { return FNFSe; }
    // Why the last reading was refused, naming the field; empty when nothing was refused.
    std::string Erro;
    // Erro names a value that is no number: the note is read only in part.
    bool ValorIlegivel = false;

    // True when the layout's reader read the text.
    bool LerXml();
    TnfseProvedor CodCidadeToProvedor(const std::string &CodCidade) const;
    // The service-list item of the current group, normalised ("1.07" is "01.07"), and its description.
    void SetxItemListaServico();

private:
    bool LerRPS();
    bool LerNFSe();
    bool LerRPS_ABRASF_V1();
    bool LerNFSe_ABRASF_V1();
    bool LerRPS_ABRASF_V2();
    bool LerNFSe_ABRASF_V2();
    // ISSDSF; Siat writes the same elements.
    bool LerRPS_ISSDSF();
    bool LerNFSe_ISSDSF();
    bool LerRPS_Siat() { return LerRPS_ISSDSF(); }
    bool LerNFSe_Siat() { return LerNFSe_ISSDSF(); }
    void LerCodigosISSDSF(bool regraDaNota);
    void LerItensISSDSF();
    void LerDeducoesISSDSF();
    bool LerRPS_SP();
    bool LerNFSe_SP();
    double aliquotaSP(std::string_view tag);
    void LerEnderecoSP(TEndereco &e, bool comTipo);
    bool LerNFSe_Infisc();
    bool LerNFSe_Infisc_V10();
    bool LerNFSe_Infisc_V11();
    void LerEnderecoInfisc(TEndereco &e);
    void LerDataEStatusInfisc();
    bool LerRps_EL();
    bool LerNFSe_EL();
    void LerPrestadorTomadorEL();
    void LerEnderecoEL(TEndereco &e);
    void LerServicosEValoresEL();
    bool LerRPS_Equiplano();
    bool LerNFSe_Equiplano();
    bool LerRPS_Agili();
    bool LerNFSe_Agili();
    void DescricaoDoItemAgili();
    void CodigoCidadeAgili(TEndereco &e, const std::string &ufPadrao);
    bool LerRps_Governa();
    bool LerNFSe_Governa();
    bool LerNFSe_CONAM();
    bool LerNFSe_Smarapd();
    bool LerNFSe_IPM();
    bool LerNFSe_Giap();
    void ValoresDerivadosSmarapd();
    bool LerRPS_AssessorPublico();
    bool LerNFSe_SigIss();
    bool LerNFSe_Elotech();
    // The flat note of SP, SigIss and Elotech: its fields, its NF-e and RPS keys.
    enum TNotaPlana
    {
        npSP,
        npSigIss,
        npElotech
    };
    bool LerNotaPlana(TNotaPlana forma);

    // Field access on the current group.
    std::string str(std::string_view tag);
    int inteiro(std::string_view tag);
    Currency moeda(std::string_view tag);
    double real(std::string_view tag);
    // The first number that is none names the refusal in Erro.
    void RecusarNumero(const std::string &motivo);
    TDateTime data(TpcnTipoCampo tipo, std::string_view tag);
    // A date or the competence in the provider's form.
    TDateTime dataLida(TDataLida forma, std::string_view tag);
    std::string competencia(TCompetenciaLida forma);
    std::string digitos(std::string_view tag);
    // The n-th group of that name at the level; false (and an empty current group) when absent.
    bool grupo(int nivel, std::string_view tag, int item = 1);
    // The ISS withheld flag; an absent one is not withheld.
    TnfseSituacaoTributaria issRetido(TnfseProvedor tabela = proNenhum);
    // The number of a CpfCnpj group: its Cpf, else its Cnpj (digits only when asked).
    std::string cpfCnpj(bool soDigitos = false);

    // Address rules shared by the ABRASF readers.
    static void RegraRua(std::string &rua);
    void RegraCodigoCidade(TEndereco &e, const std::string &ufPadrao, const char *campo, bool buscarNome = true);
    // A city code is kept as read: empty, or the 7 digits of an IBGE code; anything else refuses the reading.
    void ConferirCodigoCidade(const std::string &codigo, const char *campo);
    void LerEndereco(TEndereco &e, bool comDescricao);
    void RegraValorLiquidoEBase();

    TNFSe &FNFSe;
    int FNivel = 0;
};

// Helpers of the layout readers.
namespace pnfsLeitura
{
// A SigCorp date by the form of its text (month first with AM or PM, XML, or regional); a text that fits none raises
// std::invalid_argument naming the field.
TDateTime DataSigCorp(const std::string &campo, const std::string &texto);
// "MM/DD/YYYY hh:nn:ss", optionally with AM or PM; nothing when the text does not fit or names no day.
std::optional<TDateTime> DataMesPrimeiro(const std::string &texto);

// A code text's member; a text that is no code gives the table's first member.
template <class E>
E Codigo(E (*conv)(bool &, std::string_view), const std::string &texto)
{
    bool ok = false;
    return conv(ok, texto);
}
} // namespace pnfsLeitura
