// ZOVaUniprime.h - Uniprime (099) and the banks laid out on its records: Cresol through Bradesco (237, for 133)
// and Uniprime Norte PR (084). Bradesco's nosso-número digit with "P" and its free field, one CNAB 400
// remittance with an optional message record "2" per title, the generic CNAB 400 return (nosso número at 71-81), and
// Uniprime's own CNAB 240 return. A CNAB 240 remittance has no layout here and is refused.
#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "boleto/ZOVaBancoClass.h"
#include "boleto/ZOVaTabelaCodigos.h"

// What the members of the family write differently in the CNAB 400 records: one row per member.
struct TZOVaLayoutUniprime
{
    const char *NomeBancoHeader; // header 080-094
    bool NomeCedenteADireita;    // header 047-076 right-aligned with blanks on the left
    bool CodigoMX;               // "MX" at header 109-110
    bool CodigoEmpresaConvenio;  // header 027-046 carries the agreement, else the beneficiary code
    const char *Posicao63;       // detail 063-065
    bool DescontoAntecipacao;    // detail 083-092 the daily discount, else blanks
    bool CondicaoTipo2;          // detail 106 "2", else 094-108 all blanks
    bool Posicoes140Zeros;       // detail 140-147 zeros, else blanks
    bool AceiteN;                // detail 150 "N", else a blank
    enum
    {
        Instrucoes,
        SemInstrucoes,
        InstrucoesZeradas
    } Instrucoes157;             // detail 157-160
    bool IOF;                    // detail 193-205 the IOF, else blanks
    bool EnderecoComComplemento; // detail 275-314 street, number, complement; else with district, city, UF
    enum
    {
        PrimeiraMensagem,
        Nada,
        BairroCidadeUF
    } Final335;            // detail 335-394
    bool ZerosMensagem322; // message record 322-359 in zeros (dates and amounts of no discount)
    std::span<const std::pair<std::string_view, const char *>> Especies; // detail 148-149
    std::span<const TZOVaCodigoTipo> Remessa;                            // detail 109-110, both ways
    std::span<const TZOVaMotivoTexto> Motivos;                           // overlay of the shared CNAB 400 reason table
    const char *Banco; // how the refusal of a CNAB 240 remittance names the bank
};

class TZOVaUniprime : public TZOVaBancoClass
{
public:
    explicit TZOVaUniprime(TZOVaBanco &holder);

    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    std::string TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const override;
    using TZOVaBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    std::string MontarCodigoBarras(const TZOVaTitulo &t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    // Raises EZOVaBoletoException for a title without due date or document date, and for a number (nosso
    // número, agency, account, wallet) wider than its field.
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    // Uniprime's own reader (nosso número at 38-48, wallet at 58); its variants read with the generic one.
    void LerRetorno240(const TStringList &aRetorno) override;

protected:
    TZOVaUniprime(TZOVaBanco &holder, const TZOVaLayoutUniprime &layout);
    // The agency of the barcode and of the printed code (4 digits).
    virtual std::string Agencia4() const;
    TZOVaLayoutUniprime fLayout;    // a variant's constructor changes the fields it writes otherwise
    bool fRetorno240Proprio = true; // false: the generic reader of the base

private:
    int CodigoRemessa(TZOVaTipoOcorrencia tipo) const; // the detail's 109-110, "01" registering
    std::string DigitoNossoNumero(const TZOVaTitulo &t) const;
};
