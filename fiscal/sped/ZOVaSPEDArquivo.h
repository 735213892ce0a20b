// ZOVaSPEDArquivo.h - TZOVaSPEDArquivo, the part the SPED file components share: the settings handed down to
// every block, the file name, the start of a generation, the chain of blocks, the 9900 counts and the road
// that saves the file through a temporary name, held open while the blocks are written.
//
// A component registers its blocks in file order (DefineBlocos) and supplies what differs between files:
// the exception it raises (Falha), how the folder is completed (ComSeparador), the checks of a setting
// (ExigeValor), the period copied into its register 0000 (AplicaDT_INI/AplicaDT_FIN), the start checks of
// its own (ChecagemInicialAdicional) and the reset of block 9 (IniciaBloco9).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fiscal/sped/ZOVaSPED.h"
#include "fiscal/sped/ZOVaTXTClass.h"

// The 9900 list of a block 9, whatever the names of its two fields.
template <class R>
struct TContagem9900
{
    TRegistroSPEDList<R> &Lista;
    std::string R::*Reg;
    int R::*Qtd;

    void Entrada(const std::string &Codigo, int Quantidade) const
    {
        R &r = Lista.New();
        r.*Reg = Codigo;
        r.*Qtd = Quantidade;
    }
    // One entry per register kind of a written block, in ascending code order.
    void DoBloco(const TZOVaSPED &Bloco) const
    {
        for (const auto &[codigo, qtd] : Bloco.Contagem())
            Entrada(codigo, qtd);
    }
    // The entries of block 9 itself; the 9900 entry counts the lines listed so far, itself, 9990 and 9999.
    void DoBloco9() const
    {
        Entrada("9001", 1);
        Entrada("9900", int(Lista.Count()) + 3);
        Entrada("9990", 1);
        Entrada("9999", 1);
    }
};

class TZOVaSPEDArquivo
{
public:
    TZOVaSPEDArquivo();
    virtual ~TZOVaSPEDArquivo();
    TZOVaSPEDArquivo(const TZOVaSPEDArquivo &) = delete;
    TZOVaSPEDArquivo &operator=(const TZOVaSPEDArquivo &) = delete;

    const std::string &Path() const { return fPath; }
    void SetPath(const std::string &Value);
    const std::string &Arquivo() const { return fArquivo; }
    // The file-name part; a folder given with it becomes the Path.
    void SetArquivo(const std::string &Value);
    int LinhasBuffer() const { return fTXT.LinhasBuffer(); }
    void SetLinhasBuffer(int Value) { fTXT.SetLinhasBuffer(Value); }
    const std::string &Delimitador() const { return fDelimitador; }
    void SetDelimitador(const std::string &Value);
    bool TrimString() const { return fTrimString; }
    void SetTrimString(bool Value);
    const std::string &CurMascara() const { return fCurMascara; }
    void SetCurMascara(const std::string &Value);
    const TErrorEvent &OnError() const { return fOnError; }
    void SetOnError(TErrorEvent Value);
    TDateTime DT_INI() const { return fDT_INI; }
    void SetDT_INI(TDateTime Value);
    TDateTime DT_FIN() const { return fDT_FIN; }
    void SetDT_FIN(TDateTime Value);
    bool Inicializado() const { return fInicializado; }
    std::vector<std::string> Conteudo() const { return fTXT.Conteudo(); }

    void IniciaGeracao();

protected:
    // The blocks in file order; every setting reaches each of them in that order.
    void DefineBlocos(std::vector<TZOVaSPED *> Blocos) { fBlocos = std::move(Blocos); }
    void ParaBlocos(const std::function<void(TZOVaSPED &)> &F);

    [[noreturn]] virtual void Falha(const std::string &Msg) const = 0;
    // The folder, trimmed, completed with its separator.
    virtual std::string ComSeparador(std::string Pasta) const = 0;
    // A setting that may be refused (path, delimiter, mask); by default every value is taken.
    virtual void ExigeValor(const std::string &Value, const std::string &Msg) const;
    virtual void AplicaDT_INI(TDateTime Value) = 0;
    virtual void AplicaDT_FIN(TDateTime Value) = 0;
    // Runs between the start checks of the period's first day and of its last day.
    virtual void ChecagemInicialAdicional() {}
    virtual void IniciaBloco9() = 0;
    virtual void LimpaRegistros();

    // The file that the generation fills, and the temporary name it grows under.
    virtual std::string ArquivoFinal() const { return fPath + fArquivo; }
    std::string ArquivoTemporario() const { return ArquivoFinal() + ".tmp"; }

    void ExigeInicializado() const;
    // Writes Bloco once per file: the earlier blocks of the chain first, then its own lines.
    void NaCadeia(TZOVaSPED &Bloco, const std::function<void()> &Anterior, const std::function<void()> &Escreve);
    // Appends the block's lines to the file and marks it written.
    static void GravaBloco(TZOVaSPED &Bloco);
    // Lines written so far by all the blocks.
    int LinhasEscritas() const;
    // Runs Gera and gives the temporary file its final name; on any failure the temporary file (of a started
    // generation) is removed. Either way the registers are dropped and the component returns to idle.
    void SalvaArquivo(const std::function<void()> &Gera);
    // Closes the file the blocks write (without raising) and removes it.
    void RemoveTemporario();
    void Encerra();

    TZOVaTXTClass fTXT;
    std::string fArquivo;
    bool fInicializado = false;
    TErrorEvent fOnError;
    TDateTime fDT_INI;
    TDateTime fDT_FIN;
    std::string fPath;
    std::string fDelimitador;
    bool fTrimString = true;
    std::string fCurMascara;

private:
    // Closes the temporary file without raising (a generation that failed or ended).
    void FechaSaida();

    std::vector<TZOVaSPED *> fBlocos;
    // The temporary file of a generation, open from the first block written until it is renamed.
    TZOVaSaidaTXT fSaida;
};
