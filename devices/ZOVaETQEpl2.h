// ZOVaETQEpl2.h
//   EPL2 language (also used for PPLB): one command letter per line with comma-separated parameters, texts in
//   double quotes, LF line ends, positions in dots. The copies command also prints.
#pragma once

#include "devices/ZOVaETQClass.h"

class TZOVaETQEpl2 : public TZOVaETQClass
{
public:
    explicit TZOVaETQEpl2(TZOVaETQ *AOwner);

    std::string ComandoAbertura() override { return "R0,0"; }
    std::string ComandoBackFeed() override;
    std::string ComandoTemperatura() override;
    std::string ComandoPaginaDeCodigo() override;
    std::string ComandoOrigemCoordenadas() override { return fpOrigem == ogTop ? "ZT" : "ZB"; }
    std::string ComandoVelocidade() override;
    std::string ComandoLimparMemoria() override { return "N"; }
    std::string ComandoCopias(int NumCopias) override;
    std::string ComandoImprimirTexto(TZOVaETQOrientacao aOrientacao, const std::string &aFonte, int aMultHorizontal,
                                     int aMultVertical, int aVertical, int aHorizontal, const std::string &aTexto,
                                     int aSubFonte, bool aImprimirReverso) override;
    std::string ConverterTipoBarras(TZOVaTipoCodBarra TipoBarras) override;
    std::string ComandoImprimirBarras(TZOVaETQOrientacao aOrientacao, const std::string &aTipoBarras, int aBarraLarga,
                                      int aBarraFina, int aVertical, int aHorizontal, const std::string &aTexto,
                                      int aAlturaBarras, TZOVaETQBarraExibeCodigo aExibeCodigo) override;
    std::string ComandoImprimirQRCode(int aVertical, int aHorizontal, const std::string &aTexto, int aLarguraModulo,
                                      int aErrorLevel, int aTipo) override;
    std::string ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura) override;
    std::string ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura, int aEspVertical,
                                     int aEspHorizontal) override;
    std::string ComandoImprimirImagem(int aMultImagem, int aVertical, int aHorizontal,
                                      const std::string &aNomeImagem) override;
    std::string ComandoCarregarImagem(std::istream &aStream, const std::string &aNomeImagem, bool aFlipped,
                                      const std::string &aTipo) override;

    // GW: a raw monochrome graphic of aLarguraBytes bytes by aAltura rows (a bit 0 prints), the bytes written as
    // they are; raises EZOVaETQ when the data is not exactly that size.
    std::string ComandoImprimirGraficoBruto(int aVertical, int aHorizontal, int aLarguraBytes, int aAltura,
                                            const std::string &aDados);

    // A text that is already one whole quoted string is used as it is; any other gets \\ and \" escapes and quotes.
    static std::string FormatarTexto(const std::string &ATexto);

private:
    std::string ConverterCoordenadas(int aVertical, int aHorizontal);
    static std::string ConverterMultiplicador(int AValor);
    static std::string ConverterOrientacao(TZOVaETQOrientacao aOrientacao);
    static std::string ConverterLarguraBarras(int aBarraLarga, int aBarraFina);
    // The font to send ("0" is sent as "3"); font "5" has capitals only, so the text is upper-cased for it.
    static std::string ConverterFonte(const std::string &aFonte, std::string &aTexto);
    static std::string ConverterReverso(bool aImprimirReverso) { return aImprimirReverso ? "R" : "N"; }
    static std::string ConverterExibeCodigo(TZOVaETQBarraExibeCodigo aExibeCodigo)
    {
        return aExibeCodigo == becSIM ? "B" : "N";
    }
    // The larger thickness in dots, at least 1.
    int CalcularEspessuraLinha(int aEspVertical, int aEspHorizontal);
    // The quoted name a stored image takes: its first 16 letters and digits, upper-cased.
    static std::string AjustarNomeArquivoImagem(const std::string &aNomeImagem);
    static void VerificarTipoBarras(const std::string &aTipoBarras, int aBarraFina);
};
