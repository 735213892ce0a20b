// ZOVaETQZplII.h
//   ZPL II language: ^XA ... ^XZ formats, one field per element (^FO ... ^FS), positions in dots, CR LF lines.
#pragma once

#include "devices/ZOVaETQClass.h"

// Builds ZPL II label commands as strings by overriding the virtual methods of TZOVaETQClass. ^XA
// opens a label and ^XZ closes it, and the drawing commands go between the two, placed in dots.
// The short fixed commands are written in the class body, some of them chosen by fpOrigem or an
// argument. TextoSeguro leaves a text unescaped because ComandoCampo escapes it while writing the
// field, so a text must pass through ComandoCampo exactly once.
class TZOVaETQZplII : public TZOVaETQClass
{
public:
    explicit TZOVaETQZplII(TZOVaETQ *AOwner);

    std::string ComandoAbertura() override { return "^XA"; }
    std::string ComandoBackFeed() override;
    std::string ComandoTemperatura() override;
    std::string ComandoPaginaDeCodigo() override;
    // ^POI turns the whole label by 180 degrees, which moves the origin to the opposite corner.
    // Any origin other than ogBottom sends ^PON explicitly, because the printer keeps the last ^PO
    // setting for later labels.
    std::string ComandoOrigemCoordenadas() override { return fpOrigem == ogBottom ? "^POI" : "^PON"; }
    std::string ComandoVelocidade() override;
    // ^MCN would carry the label bitmap over into the next label; ^MCY clears it.
    std::string ComandoLimparMemoria() override { return "^MCY"; }
    std::string ComandoCopias(int NumCopias) override;
    std::string ComandoImprimir() override { return "^XZ"; }
    // Any positive advance gives the same feed to the next home position: 8 and 80 both return
    // "^PH", while 0 and -5 return an empty string.
    std::string ComandoAvancarEtiqueta(int aAvancoEtq) override { return aAvancoEtq <= 0 ? std::string() : "^PH"; }
    // The horizontal multiplier comes before the vertical one here, but ComandoFonte takes the
    // vertical first; both are int, so swapped arguments compile silently.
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

    // Field data escapes every special and control byte itself (^FH), so texts keep them.
    std::string TextoSeguro(const std::string &ATexto) const override { return ATexto; }

    // "^FD" + data + "^FS"; "^FH\" first when a byte had to be written as \hh.
    static std::string ComandoCampo(const std::string &ATexto);

protected:
    std::string QuebraDeLinha() const override { return "\r\n"; }

private:
    // Vertical before horizontal, the opposite of ^FO, which takes x and then y.
    std::string ComandoCoordenadas(int aVertical, int aHorizontal);
    static std::string ComandoFonte(const std::string &aFonte, int aMultVertical, int aMultHorizontal,
                                    TZOVaETQOrientacao aOrientacao);
    static std::string ConverterOrientacao(TZOVaETQOrientacao aOrientacao);
    // Height before width, the reverse of ComandoImprimirLinha and ComandoImprimirCaixa.
    std::string ComandoLinhaCaixa(int aAltura, int aLargura, int aEspessura);
    std::string ComandoBarras(const std::string &aTipoBarras, TZOVaETQOrientacao aOrientacao, int aAlturaBarras,
                              TZOVaETQBarraExibeCodigo aExibeCodigo);
    // "^FR" when reversed, nothing otherwise.
    static std::string ComandoReverso(bool aImprimirReverso);
    // The name a stored object takes: its first 8 letters and digits, upper-cased.
    static std::string AjustarNomeArquivoImagem(const std::string &aNomeImagem);
    std::string ComandoBMP2GRF(std::istream &AStream, const std::string &ANomeObjeto, bool Inverter);
    bool ImagemPCX(const std::string &ANome) const;

    std::string FImagensPCX;
};
