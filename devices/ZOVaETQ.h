// ZOVaETQ.h
//   TZOVaETQ: composes labels for thermal label printers as one command list per print and sends the
//   stream through its own device component. The language object (PPLA, ZPL II or EPL2) builds every command.
//   Texts given to the element operations are UTF-8; they reach the printer in Windows-1252, folded or
//   translated for PaginaDeCodigo, with line breaks and control bytes neutralised for the language.
//   Errors are EZOVaETQ (label rules) or the device's errors; nothing is caught here.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devices/ZOVaDevice.h"
#include "devices/ZOVaETQClass.h"

// A string list whose Add and Insert ignore empty entries (Add then returns -1).
class TZOVaETQCmdList
{
public:
    int Add(const std::string &S);
    void Insert(int AIndex, const std::string &S);
    void Clear() { fItens.clear(); }
    int Count() const { return static_cast<int>(fItens.size()); }
    const std::string &operator[](int i) const { return fItens.at(static_cast<size_t>(i)); }
    const std::vector<std::string> &Itens() const { return fItens; }

private:
    std::vector<std::string> fItens;
};

class TZOVaETQ
{
public:
    TZOVaETQ();
    ~TZOVaETQ();
    TZOVaETQ(const TZOVaETQ &) = delete;
    TZOVaETQ &operator=(const TZOVaETQ &) = delete;

    void Ativar();
    void Desativar();
    bool Ativo() const { return fsAtivo; }
    void setAtivo(bool V) { V ? Ativar() : Desativar(); }

    void IniciarEtiqueta();
    void FinalizarEtiqueta(int Copias = 1, int AvancoEtq = 0);
    void Imprimir(int Copias = 1, int AvancoEtq = 0);

    void ImprimirTexto(TZOVaETQOrientacao Orientacao, int Fonte, int MultiplicadorH, int MultiplicadorV, int Vertical,
                       int Horizontal, const std::string &Texto, int SubFonte = 0, bool ImprimirReverso = false);
    void ImprimirTexto(TZOVaETQOrientacao Orientacao, const std::string &Fonte, int MultiplicadorH, int MultiplicadorV,
                       int Vertical, int Horizontal, const std::string &Texto, int SubFonte = 0,
                       bool ImprimirReverso = false);
    void ImprimirBarras(TZOVaETQOrientacao Orientacao, TZOVaTipoCodBarra TipoBarras, int LarguraBarraLarga,
                        int LarguraBarraFina, int Vertical, int Horizontal, const std::string &Texto,
                        int AlturaCodBarras, TZOVaETQBarraExibeCodigo ExibeCodigo = becPadrao);
    void ImprimirBarras(TZOVaETQOrientacao Orientacao, const std::string &TipoBarras,
                        const std::string &LarguraBarraLarga, const std::string &LarguraBarraFina, int Vertical,
                        int Horizontal, const std::string &Texto, int AlturaCodBarras,
                        TZOVaETQBarraExibeCodigo ExibeCodigo = becPadrao);
    void ImprimirBarras(TZOVaETQOrientacao Orientacao, const std::string &TipoBarras, int LarguraBarraLarga,
                        int LarguraBarraFina, int Vertical, int Horizontal, const std::string &Texto,
                        int AlturaCodBarras, TZOVaETQBarraExibeCodigo ExibeCodigo = becPadrao);
    void ImprimirQRCode(int Vertical, int Horizontal, const std::string &Texto, int LarguraModulo = 4,
                        int ErrorLevel = 0, int Tipo = 2);
    void ImprimirLinha(int Vertical, int Horizontal, int Largura, int Altura);
    void ImprimirCaixa(int Vertical, int Horizontal, int Largura, int Altura, int EspessuraVertical,
                       int EspessuraHorizontal);
    void ImprimirImagem(int MultiplicadorImagem, int Vertical, int Horizontal, const std::string &NomeImagem);
    void CarregarImagem(std::istream &aStream, const std::string &NomeImagem, bool Flipped = true,
                        const std::string &Tipo = "BMP");
    // Raises "Arquivo <path> não encontrado" for a missing file.
    void CarregarImagem(const std::string &ArquivoImagem, const std::string &NomeImagem, bool Flipped = true);

    void GravarLog(const std::string &aString, bool Traduz = false);

    TZOVaETQModelo Modelo() const { return fsModelo; }
    void setModelo(TZOVaETQModelo Value);
    std::string ModeloStr() const { return fsETQ->ModeloStr(); }
    TZOVaETQClass *ETQ() { return fsETQ.get(); }
    TZOVaETQCmdList &ListaCmd() { return fsListaCmd; }
    TZOVaDevice &Device() { return *fsDevice; }
    bool EtqFinalizada() const { return fsEtqFinalizada; }
    bool EtqInicializada() const { return fsEtqInicializada; }

    TZOVaETQPaginaCodigo PaginaDeCodigo() const { return fsETQ->PaginaDeCodigo(); }
    void setPaginaDeCodigo(TZOVaETQPaginaCodigo V) { fsETQ->setPaginaDeCodigo(V); }
    TZOVaETQUnidade Unidade() const { return fsETQ->Unidade(); }
    void setUnidade(TZOVaETQUnidade V) { fsETQ->setUnidade(V); }
    TZOVaETQBackFeed BackFeed() const { return fsETQ->BackFeed(); }
    void setBackFeed(TZOVaETQBackFeed V) { fsETQ->setBackFeed(V); }
    bool LimparMemoria() const { return fsETQ->LimparMemoria(); }
    void setLimparMemoria(bool V) { fsETQ->setLimparMemoria(V); }
    int Temperatura() const { return fsETQ->Temperatura(); }
    void setTemperatura(int V) { fsETQ->setTemperatura(V); }
    int Velocidade() const { return fsETQ->Velocidade(); }
    void setVelocidade(int V) { fsETQ->setVelocidade(V); }
    TZOVaETQOrigem Origem() const { return fsETQ->Origem(); }
    void setOrigem(TZOVaETQOrigem V) { fsETQ->setOrigem(V); }
    TZOVaETQDPI DPI() const { return fsETQ->DPI(); }
    void setDPI(TZOVaETQDPI V) { fsETQ->setDPI(V); }
    int Avanco() const { return fsETQ->Avanco(); }
    void setAvanco(int V) { fsETQ->setAvanco(V); }
    int MargemEsquerda() const { return fsMargemEsquerda; }
    void setMargemEsquerda(int V) { fsMargemEsquerda = V; }
    const std::string &Porta() const { return fsDevice->Porta(); }
    void setPorta(const std::string &V) { fsDevice->setPorta(V); }
    const std::string &ArqLOG() const { return fsArqLOG; }
    void setArqLOG(const std::string &V) { fsArqLOG = V; }
    const TZOVaGravarLog &OnGravarLog() const { return fsOnGravarLog; }
    void setOnGravarLog(TZOVaGravarLog V) { fsOnGravarLog = std::move(V); }

    // UTF-8 text to the printer's bytes: Windows-1252, then translated into PaginaDeCodigo, or, without a
    // code page, accented letters folded to plain ones and other bytes outside 32..126 made blanks.
    std::string CodificarPaginaDeCodigo(const std::string &ATexto) const;

private:
    void AdicionarComando(const std::string &ACmd) { fsListaCmd.Add(ACmd); }
    void LimparEstadoEtiqueta();
    std::string Seguro(const std::string &ATextoUtf8) const;

    int fsMargemEsquerda = 0;
    bool fsEtqFinalizada = false;
    bool fsEtqInicializada = false;
    int fsCopias = 1;
    int fsAvancoEtq = 0;
    TZOVaGravarLog fsOnGravarLog;
    TZOVaETQModelo fsModelo = etqNenhum;
    TZOVaETQCmdList fsListaCmd;
    std::unique_ptr<TZOVaDevice> fsDevice;
    std::unique_ptr<TZOVaETQClass> fsETQ;
    std::string fsArqLOG;
    bool fsAtivo = false;
};
