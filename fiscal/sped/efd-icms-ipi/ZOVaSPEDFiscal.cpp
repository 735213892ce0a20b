// ZOVaSPEDFiscal.cpp - the EFD ICMS/IPI file component: block chain, date gates and block 9.
#include "fiscal/sped/efd-icms-ipi/ZOVaSPEDFiscal.h"

#include <filesystem>
#include <system_error>

namespace efd_icms
{
namespace
{

std::string pastaDoPrograma()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path(ec).string();
    return exe.parent_path().string();
}

} // namespace

TZOVaSPEDFiscal::TZOVaSPEDFiscal()
    : fBloco_0(std::make_unique<TBloco_0>()), fBloco_1(std::make_unique<TBloco_1>()),
      fBloco_9(std::make_unique<TBloco_9>()), fBloco_B(std::make_unique<TBloco_B>()),
      fBloco_C(std::make_unique<TBloco_C>()), fBloco_D(std::make_unique<TBloco_D>()),
      fBloco_E(std::make_unique<TBloco_E>()), fBloco_G(std::make_unique<TBloco_G>()),
      fBloco_H(std::make_unique<TBloco_H>()), fBloco_K(std::make_unique<TBloco_K>())
{
    fTXT.SetLinhasBuffer(1000);
    ParaBlocos([&](TZOVaSPED &b) {
        if (auto *e = dynamic_cast<TBlocoEFD *>(&b))
            e->SetBloco_0(fBloco_0.get());
    });
    fBloco_0->SetEventos(&fEventsBloco_0);
    fBloco_C->SetEventos(&fEventsBloco_C, &fChecksBloco_C);
    fBloco_D->SetEventos(&fEventsBloco_D);
    fBloco_E->SetEventos(&fEventsBloco_E);
    SetPath(pastaDoPrograma());
    SetDelimitador("|");
    SetCurMascara("#0.00");
    SetTrimString(true);
}

TZOVaSPEDFiscal::~TZOVaSPEDFiscal() = default;

void TZOVaSPEDFiscal::ParaBlocos(const std::function<void(TZOVaSPED &)> &F)
{
    for (TZOVaSPED *b : std::initializer_list<TZOVaSPED *>{fBloco_0.get(), fBloco_B.get(), fBloco_C.get(),
                                                           fBloco_D.get(), fBloco_E.get(), fBloco_G.get(),
                                                           fBloco_H.get(), fBloco_K.get(), fBloco_1.get(),
                                                           fBloco_9.get()})
        F(*b);
}

// ----- settings -------------------------------------------------------------------------------------------------

void TZOVaSPEDFiscal::SetPath(const std::string &Value)
{
    if (Value.empty())
        throw EZOVaSPEDFiscalException("Campo não pode ser vazio!");
    fPath = Trim(Value);
    if (fPath.empty() || fPath.back() != '/')
        fPath += '/';
}

void TZOVaSPEDFiscal::SetArquivo(const std::string &Value)
{
    if (Value == fArquivo)
        return;
    std::filesystem::path p(Value);
    fArquivo = p.filename().string();
    if (p.has_parent_path())
        SetPath(p.parent_path().string());
}

void TZOVaSPEDFiscal::SetDelimitador(const std::string &Value)
{
    if (Value.empty())
        throw EZOVaSPEDFiscalException("Campo não pode ser vazio!");
    fDelimitador = Value;
    ParaBlocos([&](TZOVaSPED &b) { b.SetDelimitador(Value); });
}

void TZOVaSPEDFiscal::SetCurMascara(const std::string &Value)
{
    if (Value.empty())
        throw EZOVaSPEDFiscalException("Campo não pode ser vazio! Para deixar sem mascara digite #");
    fCurMascara = Value;
    ParaBlocos([&](TZOVaSPED &b) { b.SetCurMascara(Value); });
}

void TZOVaSPEDFiscal::SetTrimString(bool Value)
{
    fTrimString = Value;
    ParaBlocos([&](TZOVaSPED &b) { b.SetTrimString(Value); });
}

void TZOVaSPEDFiscal::SetOnError(TErrorEvent Value)
{
    fOnError = Value;
    fTXT.SetOnError(Value);
    ParaBlocos([&](TZOVaSPED &b) { b.SetOnError(Value); });
}

void TZOVaSPEDFiscal::SetDT_INI(TDateTime Value)
{
    fDT_INI = Value;
    ParaBlocos([&](TZOVaSPED &b) { b.SetDT_INI(Value); });
    fBloco_0->Registro0000().fDT_INI = Value;
}

void TZOVaSPEDFiscal::SetDT_FIN(TDateTime Value)
{
    fDT_FIN = Value;
    ParaBlocos([&](TZOVaSPED &b) { b.SetDT_FIN(Value); });
    fBloco_0->Registro0000().fDT_FIN = Value;
}

bool TZOVaSPEDFiscal::Desde(int Ano, int Mes, int Dia) const
{
    return fDT_INI >= EncodeDate(Ano, Mes, Dia);
}

// ----- generation -----------------------------------------------------------------------------------------------

void TZOVaSPEDFiscal::IniciaGeracao()
{
    if (fInicializado)
        return;
    if (fDT_INI.isNull())
        throw EZOVaSPEDFiscalException("Informe a data inicial das informações contidas no arquivo!");
    if (fDT_FIN.isNull())
        throw EZOVaSPEDFiscalException("Informe a data final das informações contidas no arquivo!");
    if (Trim(fArquivo).empty() || Trim(fPath).empty())
        throw EZOVaSPEDFiscalException("Caminho ou nome do arquivo não informado!");

    std::error_code ec;
    std::filesystem::remove(NomeArquivoFinal(), ec);
    fTXT.SetNomeArquivo(NomeArquivoTemporario());
    fTXT.Reset();
    ParaBlocos([&](TZOVaSPED &b) {
        b.SetNomeArquivo(NomeArquivoTemporario());
        b.SetLinhasBuffer(fTXT.LinhasBuffer());
        b.SetGravado(false);
        b.LimpaConteudo();
        b.ZeraContagem();
    });

    int a, m, d;
    DecodeDate(fDT_INI, a, m, d);
    fTXT.Check(d == 1, "CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!");
    fTXT.Check(fDT_FIN >= fDT_INI, "CHECAGEM INICIAL: A data final deve se maior que a data inicial!");
    DecodeDate(fDT_FIN, a, m, d);
    fTXT.Check(d == DaysInMonth(a, m),
               "CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!");

    fBloco_9->Registro9900().Clear();
    fInicializado = true;
}

void TZOVaSPEDFiscal::Registra9900(const TZOVaSPED &Bloco)
{
    for (const auto &[codigo, qtd] : Bloco.Contagem())
    {
        auto &r = fBloco_9->Registro9900().New();
        r.fREG_BLC = codigo;
        r.fQTD_REG_BLC = qtd;
    }
}

void TZOVaSPEDFiscal::GravaBloco(TZOVaSPED &Bloco)
{
    Bloco.WriteBuffer();
    Bloco.LimpaConteudo();
    Bloco.SetGravado(true);
}

void TZOVaSPEDFiscal::WriteBloco_0()
{
    if (fBloco_0->Gravado())
        return;
    if (!fInicializado)
        throw EZOVaSPEDFiscalException("Métodos \"IniciaGeracao\" não foi executado");
    fBloco_0->WriteRegistro0000();
    fBloco_0->WriteRegistro0001();
    fBloco_0->WriteRegistro0990();
    Registra9900(*fBloco_0);
    GravaBloco(*fBloco_0);
}

void TZOVaSPEDFiscal::EscreveBloco(TZOVaSPED &Bloco, const std::function<void()> &Anterior, bool Existe,
                                   const std::function<void()> &Escreve)
{
    if (Bloco.Gravado())
        return;
    Anterior();
    // A block outside its dates writes nothing, not even its opening and closing lines.
    if (Existe)
    {
        Escreve();
        Registra9900(Bloco);
    }
    GravaBloco(Bloco);
}

void TZOVaSPEDFiscal::WriteBloco_B()
{
    EscreveBloco(*fBloco_B, [&] { WriteBloco_0(); }, Desde(2019, 1, 1), [&] {
        fBloco_B->WriteRegistroB001();
        fBloco_B->WriteRegistroB990();
    });
}

void TZOVaSPEDFiscal::WriteBloco_C(bool FechaBloco)
{
    if (fBloco_C->Gravado())
        return;
    WriteBloco_B();
    fBloco_C->WriteRegistroC001();
    if (fBloco_C->RegistroC001().fIND_MOV == imSemDados)
        FechaBloco = true;
    if (!FechaBloco)
    {
        fBloco_C->WriteBuffer();
        fBloco_C->LimpaConteudo();
        return;
    }
    fBloco_C->WriteRegistroC990();
    Registra9900(*fBloco_C);
    GravaBloco(*fBloco_C);
}

void TZOVaSPEDFiscal::WriteBloco_D()
{
    EscreveBloco(*fBloco_D, [&] { WriteBloco_C(true); }, true, [&] {
        fBloco_D->WriteRegistroD001();
        fBloco_D->WriteRegistroD990();
    });
}

void TZOVaSPEDFiscal::WriteBloco_E()
{
    EscreveBloco(*fBloco_E, [&] { WriteBloco_D(); }, true, [&] {
        fBloco_E->WriteRegistroE001();
        fBloco_E->WriteRegistroE990();
    });
}

void TZOVaSPEDFiscal::WriteBloco_G()
{
    EscreveBloco(*fBloco_G, [&] { WriteBloco_E(); }, Desde(2011, 1, 1), [&] {
        fBloco_G->WriteRegistroG001();
        fBloco_G->WriteRegistroG990();
    });
}

void TZOVaSPEDFiscal::WriteBloco_H()
{
    EscreveBloco(*fBloco_H, [&] { WriteBloco_G(); }, true, [&] {
        fBloco_H->WriteRegistroH001();
        fBloco_H->WriteRegistroH990();
    });
}

void TZOVaSPEDFiscal::WriteBloco_K()
{
    EscreveBloco(*fBloco_K, [&] { WriteBloco_H(); }, Desde(2016, 1, 1), [&] {
        fBloco_K->WriteRegistroK001();
        fBloco_K->WriteRegistroK990();
    });
}

void TZOVaSPEDFiscal::WriteBloco_1()
{
    EscreveBloco(*fBloco_1, [&] { WriteBloco_K(); }, true, [&] {
        fBloco_1->WriteRegistro1001();
        fBloco_1->WriteRegistro1990();
    });
}

void TZOVaSPEDFiscal::WriteBloco_9()
{
    if (fBloco_9->Gravado())
        return;
    WriteBloco_1();
    auto &lista = fBloco_9->Registro9900();
    auto registra = [&](const char *codigo, int qtd) {
        auto &r = lista.New();
        r.fREG_BLC = codigo;
        r.fQTD_REG_BLC = qtd;
    };
    registra("9001", 1);
    // This entry, and the two that follow, are lines of 9900 too.
    registra("9900", int(lista.Count()) + 3);
    registra("9990", 1);
    registra("9999", 1);

    int total = 0;
    ParaBlocos([&](TZOVaSPED &b) {
        if (&b != fBloco_9.get())
            total += b.LinhasEscritas();
    });
    fBloco_9->WriteRegistro9001();
    fBloco_9->WriteRegistro9900();
    fBloco_9->Registro9999().fQTD_LIN = total + fBloco_9->LinhasEscritas() + 2;
    fBloco_9->WriteRegistro9990();
    fBloco_9->WriteRegistro9999();
    GravaBloco(*fBloco_9);
}

void TZOVaSPEDFiscal::LimpaRegistros()
{
    for (TZOVaSPED *b : std::initializer_list<TZOVaSPED *>{fBloco_0.get(), fBloco_1.get(), fBloco_B.get(),
                                                           fBloco_C.get(), fBloco_D.get(), fBloco_E.get(),
                                                           fBloco_G.get(), fBloco_H.get(), fBloco_K.get(),
                                                           fBloco_9.get()})
        b->LimpaRegistros();
}

void TZOVaSPEDFiscal::SaveFileTXT()
{
    auto limpa = [&] {
        LimpaRegistros();
        fTXT.LimpaConteudo();
        fInicializado = false;
    };
    // A start that fails (no dates, no file name) keeps what the window filled, so it can be mended and
    // written again.
    IniciaGeracao();
    try
    {
        WriteBloco_9();
        std::filesystem::rename(NomeArquivoTemporario(), NomeArquivoFinal());
    }
    catch (...)
    {
        std::error_code ec;
        std::filesystem::remove(NomeArquivoTemporario(), ec);
        limpa();
        throw;
    }
    limpa();
}

void TZOVaSPEDFiscal::CancelaGeracao()
{
    LimpaRegistros();
    if (fInicializado)
    {
        std::error_code ec;
        std::filesystem::remove(NomeArquivoTemporario(), ec);
    }
    fInicializado = false;
}

} // namespace efd_icms
