// ZOVaBancoSafra.h - Banco Safra (422): nosso número of nine digits with its modulo 11 digit, the free field
// "7" + agency + account + nosso número + "2", Safra's CNAB 400 remittance of one detail per title and its return,
// and its CNAB 240 remittance (segments P, Q and R, totals per collection kind) and return (segments T and U).
#pragma once

#include "boleto/ZOVaBancoClass.h"
#include "boleto/ZOVaCnab.h"

// Safra's CNAB 400 header and trailer, also written by the titles Safra collects through Bradesco: the header
// names the company code and the remittance; the trailer counts the details and sums their amounts in cents.
std::string ZOVaHeaderSafra400(const TZOVaCedente &c, TDateTime hoje, int numeroRemessa);
std::string ZOVaTrailerSafra400(int64_t quantidade, int64_t totalCentavos, int numeroRemessa, size_t linhas);
// Positions 219-400 of Safra's detail: the payer, the guarantor's name, "422", the remittance and the sequence
// after `linhas` lines; `cep` as the layout wants it.
void ZOVaSacadoSafra400(TZOVaRegistroCNAB &r, const TZOVaSacado &s, std::string_view cep, int numeroRemessa,
                        size_t linhas);
// The species code of Safra's detail (148-149) for `especie`; `outra`, written as held, when it has none.
std::string ZOVaEspecieSafra(std::string_view especie, std::string_view outra);

class TZOVaBancoSafra : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoSafra(TZOVaBanco &holder);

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
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    void GerarRegistroTrailler400(TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    std::string GerarRegistroTrailler240(TStringList &aRemessa) override;
    void LerRetorno400(const TStringList &aRetorno) override;
    void LerRetorno240(const TStringList &aRetorno) override;

protected:
    // The remittance occurrence code of the CNAB 400 detail (109-110), "01" for anything not in the table.
    std::string CodigoRemessa(const TZOVaTitulo &t) const;
    // The two messages of segment R (100-179): the first two lines of the title's message, 40 positions each.
    std::string MontarInstrucoes1(const TZOVaTitulo &t) const;

    int fNumeroRemessa = 0;
    // Details written since the last CNAB 400 header and the sum of their amounts, in cents: held per object so
    // two remittances written side by side never mix their trailers.
    int64_t fQuantidade400 = 0;
    int64_t fTotal400 = 0;
    // CNAB 240: records of the batch so far, and titles and cents per collection kind (simple, linked, pledged,
    // discounted, the order of the batch trailer); reset by the header.
    int fSequencia = 0;
    int64_t fQuantidadeCobranca[4] = {};
    int64_t fValorCobranca[4] = {};
};
