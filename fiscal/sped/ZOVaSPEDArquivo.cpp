// ZOVaSPEDArquivo.cpp - the shared part of the SPED file components.
#include "fiscal/sped/ZOVaSPEDArquivo.h"

#include <filesystem>
#include <system_error>

#include "base/ZOVaUtil.h"

TZOVaSPEDArquivo::TZOVaSPEDArquivo()
{
    fTXT.SetLinhasBuffer(1000);
}

TZOVaSPEDArquivo::~TZOVaSPEDArquivo() = default;

void TZOVaSPEDArquivo::ParaBlocos(const std::function<void(TZOVaSPED &)> &F)
{
    for (TZOVaSPED *b : fBlocos)
        F(*b);
}

// ----- settings -------------------------------------------------------------------------------------------------

void TZOVaSPEDArquivo::ExigeValor(const std::string &, const std::string &) const {}

void TZOVaSPEDArquivo::SetPath(const std::string &Value)
{
    ExigeValor(Value, "Campo não pode ser vazio!");
    fPath = ComSeparador(Trim(Value));
}

void TZOVaSPEDArquivo::SetArquivo(const std::string &Value)
{
    if (Value == fArquivo)
        return;
    std::filesystem::path p(Value);
    fArquivo = p.filename().string();
    if (p.has_parent_path())
        SetPath(p.parent_path().string());
}

void TZOVaSPEDArquivo::SetDelimitador(const std::string &Value)
{
    ExigeValor(Value, "Campo não pode ser vazio!");
    fDelimitador = Value;
    ParaBlocos([&](TZOVaSPED &b) { b.SetDelimitador(Value); });
}

void TZOVaSPEDArquivo::SetCurMascara(const std::string &Value)
{
    ExigeValor(Value, "Campo não pode ser vazio! Para deixar sem mascara digite #");
    fCurMascara = Value;
    ParaBlocos([&](TZOVaSPED &b) { b.SetCurMascara(Value); });
}

void TZOVaSPEDArquivo::SetTrimString(bool Value)
{
    fTrimString = Value;
    ParaBlocos([&](TZOVaSPED &b) { b.SetTrimString(Value); });
}

void TZOVaSPEDArquivo::SetOnError(TErrorEvent Value)
{
    fOnError = Value;
    fTXT.SetOnError(Value);
    ParaBlocos([&](TZOVaSPED &b) { b.SetOnError(Value); });
}

void TZOVaSPEDArquivo::SetDT_INI(TDateTime Value)
{
    fDT_INI = Value;
    ParaBlocos([&](TZOVaSPED &b) { b.SetDT_INI(Value); });
    AplicaDT_INI(Value);
}

void TZOVaSPEDArquivo::SetDT_FIN(TDateTime Value)
{
    fDT_FIN = Value;
    ParaBlocos([&](TZOVaSPED &b) { b.SetDT_FIN(Value); });
    AplicaDT_FIN(Value);
}

// ----- generation -----------------------------------------------------------------------------------------------

void TZOVaSPEDArquivo::IniciaGeracao()
{
    if (fInicializado)
        return;
    if (fDT_INI.isNull())
        Falha("Informe a data inicial das informações contidas no arquivo!");
    if (fDT_FIN.isNull())
        Falha("Informe a data final das informações contidas no arquivo!");
    if (Trim(fArquivo).empty() || Trim(fPath).empty())
        Falha("Caminho ou nome do arquivo não informado!");

    // A temporary file of an earlier generation goes; the final one stays until this generation's file is
    // renamed over it at the end, so that a failed run leaves the previous file.
    fTXT.SetNomeArquivo(fPath + fArquivo);
    fTXT.LimpaConteudo();
    RemoveTemporario();
    ParaBlocos([&](TZOVaSPED &b) {
        b.SetNomeArquivo(ArquivoTemporario());
        b.SetSaida(&fSaida);
        b.SetLinhasBuffer(fTXT.LinhasBuffer());
        b.SetGravado(false);
        b.LimpaConteudo();
        b.ZeraContagem();
    });

    int a, m, d;
    DecodeDate(fDT_INI, a, m, d);
    fTXT.Check(d == 1, "CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!");
    fTXT.Check(fDT_FIN >= fDT_INI, "CHECAGEM INICIAL: A data final deve se maior que a data inicial!");
    ChecagemInicialAdicional();
    DecodeDate(fDT_FIN, a, m, d);
    fTXT.Check(d == DaysInMonth(a, m),
               "CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!");

    IniciaBloco9();
    fInicializado = true;
}

void TZOVaSPEDArquivo::ExigeInicializado() const
{
    if (!fInicializado)
        Falha("Métodos \"IniciaGeracao\" não foi executado");
}

void TZOVaSPEDArquivo::NaCadeia(TZOVaSPED &Bloco, const std::function<void()> &Anterior,
                                const std::function<void()> &Escreve)
{
    if (Bloco.Gravado())
        return;
    Anterior();
    // The earlier blocks, register 0000 among them, are written: the block's context is what it will be.
    TZOVaSPED::TContextoFixo fixo(Bloco);
    Escreve();
}

void TZOVaSPEDArquivo::GravaBloco(TZOVaSPED &Bloco)
{
    Bloco.WriteBuffer();
    Bloco.LimpaConteudo();
    Bloco.SetGravado(true);
}

int TZOVaSPEDArquivo::LinhasEscritas() const
{
    int total = 0;
    for (const TZOVaSPED *b : fBlocos)
        total += b->LinhasEscritas();
    return total;
}

void TZOVaSPEDArquivo::LimpaRegistros()
{
    ParaBlocos([](TZOVaSPED &b) { b.LimpaRegistros(); });
}

void TZOVaSPEDArquivo::FechaSaida()
{
    try
    {
        fSaida.Fecha();
    }
    catch (const std::system_error &)
    {
        // Only after a fault: the file is removed or the fault already raised.
    }
}

void TZOVaSPEDArquivo::RemoveTemporario()
{
    FechaSaida();
    std::error_code ec;
    std::filesystem::remove(ArquivoTemporario(), ec);
}

void TZOVaSPEDArquivo::Encerra()
{
    FechaSaida();
    LimpaRegistros();
    fTXT.LimpaConteudo();
    fInicializado = false;
}

void TZOVaSPEDArquivo::SalvaArquivo(const std::function<void()> &Gera)
{
    try
    {
        Gera();
        fSaida.Fecha();
        std::filesystem::rename(ArquivoTemporario(), ArquivoFinal());
    }
    catch (...)
    {
        if (fInicializado)
            RemoveTemporario();
        Encerra();
        throw;
    }
    Encerra();
}
