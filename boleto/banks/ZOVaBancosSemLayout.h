// ZOVaBancosSemLayout.h - the bank classes whose own layouts come later: their constants as one table row each.
//
// The factory creates them so that the setters, widths and names of every bank work now. Their free field,
// remittance details and return readers are not part of this build, so those operations stop with a message
// instead of producing a barcode or a file without detail records.
#pragma once

#include <optional>
#include <string_view>

#include "boleto/ZOVaBancoClass.h"

struct TZOVaConstantesBanco
{
    TZOVaTipoCobranca Tipo;
    const char *Classe; // the bank class this row stands for
    int Numero;
    int Digito;
    const char *Nome;
    int TamanhoMaximoNossoNum;
    int TamanhoAgencia;
    int TamanhoConta;
    int TamanhoCarteira;
    int NumeroCorrespondente = 0;
    const char *CodigosMoraAceitos = nullptr;    // nullptr keeps the base value
    const char *CodigosGeracaoAceitos = nullptr; // nullptr keeps the base value
    int LayoutVersaoArquivo = 0;
    int LayoutVersaoLote = 0;
    const char *CodParametroMovimento = nullptr;
    int ModuloMultiplicadorInicial = 0;
    int ModuloMultiplicadorFinal = 0;
    int ModuloMultiplicadorAtual = 0;
    int TamanhoNumeroDocumento = 15;
    const char *DensidadeGravacao = nullptr;
};

// The row of a member, when the member is one of the banks without a layout here.
std::optional<TZOVaConstantesBanco> ZOVaConstantesBanco(TZOVaTipoCobranca tipo);

class TZOVaBancoSemLayout : public TZOVaBancoClass
{
public:
    TZOVaBancoSemLayout(TZOVaBanco &holder, const TZOVaConstantesBanco &c);
    const char *Classe() const { return fClasse; }

    std::string DefineCampoLivreCodigoBarras(const TZOVaTitulo &t) const override;
    void GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa) override;
    std::string GerarRegistroTransacao240(TZOVaTitulo &t) override;
    void LerRetorno400(const TStringList &aRetorno) override;
    void LerRetorno240(const TStringList &aRetorno) override;

private:
    [[noreturn]] void NaoImplementado(std::string_view operacao) const;
    const char *fClasse;
};
