// ZOVaBancoSafraBradesco.cpp - Banco Safra through Bradesco: nosso número and Bradesco's barcode.
#include "boleto/banks/ZOVaBancoSafraBradesco.h"

#include "boleto/banks/ZOVaBancoBradesco.h"

TZOVaBancoSafraBradesco::TZOVaBancoSafraBradesco(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 237;
    fpDigito = 2;
    fpNome = "Banco Safra";
    fpTamanhoMaximoNossoNum = 9;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
    fpNumeroCorrespondente = 422;
}

std::string TZOVaBancoSafraBradesco::Ano(const TZOVaTitulo &t) const
{
    return FormatDateTime("yy", t.DataDocumento.value() > 0 ? t.DataDocumento : Hoje());
}

std::string TZOVaBancoSafraBradesco::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    fpModulo.CalculoPadrao();
    fpModulo.setMultiplicadorFinal(7);
    fpModulo.setDocumento(CnabIdentificador("Carteira", t.Carteira(), 2) + Ano(t) +
                          CnabIdentificador("Nosso Número", t.NossoNumero(), 9));
    fpModulo.Calcular();
    return ZOVaDigitoNossoNumeroBradesco(fpModulo);
}

std::string TZOVaBancoSafraBradesco::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    return MontarCodigoBarrasComCampoLivre(
        t, ZOVaCampoLivreBradesco(Cedente(), CnabIdentificador("Carteira", t.Carteira(), 2),
                                  Ano(t) + CnabIdentificador("Nosso Número", t.NossoNumero(), 9)));
}

std::string TZOVaBancoSafraBradesco::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return t.Carteira() + "/" + Ano(t) + " " + t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TZOVaBancoSafraBradesco::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

void TZOVaBancoSafraBradesco::SemArquivos(std::string_view arquivo) const
{
    throw EZOVaBoletoException(std::string(arquivo) + " ainda não disponível para o Banco Safra através do Bradesco");
}

void TZOVaBancoSafraBradesco::GerarRegistroHeader400(int, TStringList &)
{
    SemArquivos("Remessa CNAB400");
}

std::string TZOVaBancoSafraBradesco::GerarRegistroHeader240(int)
{
    SemArquivos("Remessa CNAB240");
}

void TZOVaBancoSafraBradesco::GerarRegistroTransacao400(TZOVaTitulo &, TStringList &)
{
    SemArquivos("Remessa CNAB400");
}

std::string TZOVaBancoSafraBradesco::GerarRegistroTransacao240(TZOVaTitulo &)
{
    SemArquivos("Remessa CNAB240");
}

void TZOVaBancoSafraBradesco::LerRetorno400(const TStringList &)
{
    SemArquivos("Retorno CNAB400");
}

void TZOVaBancoSafraBradesco::LerRetorno240(const TStringList &)
{
    SemArquivos("Retorno CNAB240");
}
