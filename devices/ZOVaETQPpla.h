// ZOVaETQPpla.h
//   PPLA language (Argox/Datamax style): STX control commands, fixed-width digit records, CR line ends.
#pragma once

#include "devices/ZOVaETQClass.h"

class TZOVaETQPpla : public TZOVaETQClass
{
public:
    explicit TZOVaETQPpla(TZOVaETQ *AOwner);

    using TZOVaETQClass::ConverterUnidade;
    // PPLA positions are tenths of a millimetre, or hundredths of an inch with etqPolegadas.
    int ConverterUnidade(int AValor);

    std::string ComandoAbertura() override;
    std::string ComandoUnidade() override;
    std::string ComandoTemperatura() override;
    std::string ComandoPaginaDeCodigo() override;
    std::string ComandoResolucao() override;
    std::string ComandoVelocidade() override;
    std::string ComandoLimparMemoria() override;
    std::string ComandoCopias(int NumCopias) override;
    std::string ComandoImprimir() override;
    std::string ComandoAvancarEtiqueta(int aAvancoEtq) override;
    std::string ComandosFinalizarEtiqueta(int NumCopias, int aAvancoEtq) override;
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

    // Datamax 7-bit hexadecimal image records: "80" + bytes per row + row in hex, last raster row first.
    static std::string BMP2HEX(std::istream &AStream, bool Inverter);

protected:
    std::string QuebraDeLinha() const override { return "\r"; }

private:
    std::string ConverterCoordenadas(int aVertical, int aHorizontal);
    static std::string ConverterOrientacao(TZOVaETQOrientacao aOrientacao);
    static std::string ConverterMultiplicador(int AValor);
    static std::string ConverterSubFonte(const std::string &aFonte, int aSubFonte);
    static std::string ConverterEspessura(int aVertical, int aHorizontal);
    static std::string ConverterDimensao(int aAltura, int aLargura);
    std::string ConverterAlturaBarras(int aAltura);
    static std::string ConverterMultiplicadorImagem(int aMult);
    // "A5" switches reverse printing on, "A1" off.
    static std::string ComandoReverso(bool aImprimirReverso);
    // Rotation + "X11000": the start of every line and box record.
    static std::string PrefixoComandoLinhaECaixa(TZOVaETQOrientacao aOrientacao);
    // The name a stored image takes: its first 16 letters and digits, upper-cased.
    static std::string AjustarNomeArquivoImagem(const std::string &aNomeImagem);
    static std::string AjustarTipoBarras(const std::string &aTipoBarras, TZOVaETQBarraExibeCodigo aExibeCodigo);

    bool fImprimirReverso = false;
};
