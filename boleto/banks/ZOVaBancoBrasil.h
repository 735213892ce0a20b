// ZOVaBancoBrasil.h - Banco do Brasil (001): nosso número by agreement length (4, 6 or 7 digits) and wallet,
// its check digit with "X", the barcode free fields, and all eight CNAB 240/400 records and both return readers.
#pragma once

#include <functional>

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoBrasil : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoBrasil(TZOVaBanco &holder);

    void IniciarRemessa() override;
    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    int CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero,
                                     std::string_view convenio) const override;
    std::string TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
    std::string TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const override;
    using TZOVaBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const override;
    TZOVaTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
    std::string MontarCodigoBarras(const TZOVaTitulo &t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const override;
    std::string MontarCampoCarteira(const TZOVaTitulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    std::string GerarRegistroTrailler240(TStringList &aRemessa) override;
    void LerRetorno400(const TStringList &aRetorno) override;
    void LerRetorno240(const TStringList &aRetorno) override;

    // The nosso número as the bank composes it (agreement and sequence, or the 17-digit free number).
    std::string FormataNossoNumero(const TZOVaTitulo &t) const;
    // The nosso número of a CNAB 240 segment T, by the agreement's length.
    virtual std::string NossoNumeroSemFormatacaoLerRetorno(std::string_view convenio, std::string_view carteira,
                                                           std::string_view linha) const;
    void LerRetorno400Pos6(const TStringList &aRetorno);
    void LerRetorno400Pos7(const TStringList &aRetorno);

    // The reason lists of the bank's manual, for a bank that chooses among them by rules of its own (the banks
    // laid out on these records use them too); null for a code the list does not hold.
    enum class TListaMotivos
    {
        Baixa,
        CanalEntrada,
        ComandoRecusado,
        Tarifas,
        Liquidacao400,
        TipoCobranca400,
        CanalLiquidacao240,
        EntradaRejeitada240 // FEBRABAN's rejection reasons of a CNAB 240 entry
    };
    static const char *TextoMotivo(TListaMotivos lista, int codigo);
    // The text of a return occurrence, CNAB 240 or 400 (null for a code without one); CrediSIS words them alike.
    static const char *TextoOcorrencia(bool e240, int codigo);

protected:
    // What a bank that reads these layouts with its own rules changes (Banco da Amazônia).
    struct TLeitura400
    {
        int TamanhoAposLeitura = 10;         // the nosso-número maximum once the reading ends
        bool MotivoNegativacao = true;       // occurrences 85 and above carry a reason (6-digit agreements)
        bool NossoNumeroOnzeDigitos = false; // the number is always 063-073 (6-digit agreements)
    };
    void LerRetorno400Convenio(const TStringList &aRetorno, bool sete, const TLeitura400 &leitura);
    // The segments T and U of a CNAB 240 return, after its header has been read.
    void LerTitulos240(const TStringList &aRetorno, int tamanhoAposLeitura);
    // Movement codes of the CNAB 240 segments; every other kind registers.
    static std::string CodigoMovimento240(TZOVaTipoOcorrencia t);

private:
    // True when the printed and written nosso número carries no check digit (7-digit agreement, or the 17-digit
    // free number of a 6-digit agreement).
    bool SemDigito(const TZOVaTitulo &t) const;
    int fQtMsg = 0; // S segments of the CNAB 240 remittance being written
    struct
    {
        int Indice = -1; // the title last written in CNAB 240
        int Base = 0;    // the segments of the titles before it
    } fSegmentos;
};
