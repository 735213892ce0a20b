// ZOVaBancoSafraBradesco.h - Banco Safra titles collected through Bradesco: Bradesco's boleto and free field with
// the eleven-digit nosso número of the document year and the nine-digit title number. Safra's CNAB files (bank
// 422) are not written nor read yet: every remittance and return is refused with a message.
#pragma once

#include "boleto/ZOVaBancoClass.h"

class TZOVaBancoSafraBradesco : public TZOVaBancoClass
{
public:
    explicit TZOVaBancoSafraBradesco(TZOVaBanco &holder);

    std::string CalcularDigitoVerificador(const TZOVaTitulo &t) const override;
    std::string MontarCodigoBarras(const TZOVaTitulo &t) const override;
    std::string MontarCampoNossoNumero(const TZOVaTitulo &t) const override;
    std::string MontarCampoCodigoCedente(const TZOVaTitulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    void LerRetorno400(const TStringList &aRetorno) override;
    void LerRetorno240(const TStringList &aRetorno) override;

private:
    // The year of the document date ("yy"), so a reprint keeps its number; the current year without one.
    std::string Ano(const TZOVaTitulo &t) const;
    [[noreturn]] void SemArquivos(std::string_view arquivo) const;
};
