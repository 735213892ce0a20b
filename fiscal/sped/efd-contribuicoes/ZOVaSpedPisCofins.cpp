// ZOVaSpedPisCofins.cpp - the EFD-Contribuições file component.
#include "fiscal/sped/efd-contribuicoes/ZOVaSpedPisCofins.h"

#include <filesystem>
#include <system_error>

#include "fiscal/common/ZOVaUtil.h"

namespace ZOVaEPC
{
namespace
{

bool SeparadorFinal(const std::string &s) { return !s.empty() && (s.back() == '/' || s.back() == '\\'); }

std::string PastaDoPrograma()
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.parent_path().string();
}

} // namespace

// ----- TEventsBloco_C ---------------------------------------------------------------------------------------------

const TWriteRegistroC481Event &TEventsBloco_C::OnBeforeWriteRegistroC481() const
{
    return FOwner->Bloco_C().OnBeforeWriteRegistroC481;
}
void TEventsBloco_C::SetOnBeforeWriteRegistroC481(TWriteRegistroC481Event Value)
{
    FOwner->Bloco_C().OnBeforeWriteRegistroC481 = std::move(Value);
}
const TWriteRegistroC485Event &TEventsBloco_C::OnBeforeWriteRegistroC485() const
{
    return FOwner->Bloco_C().OnBeforeWriteRegistroC485;
}
void TEventsBloco_C::SetOnBeforeWriteRegistroC485(TWriteRegistroC485Event Value)
{
    FOwner->Bloco_C().OnBeforeWriteRegistroC485 = std::move(Value);
}
const TWriteRegistroC491Event &TEventsBloco_C::OnBeforeWriteRegistroC491() const
{
    return FOwner->Bloco_C().OnBeforeWriteRegistroC491;
}
void TEventsBloco_C::SetOnBeforeWriteRegistroC491(TWriteRegistroC491Event Value)
{
    FOwner->Bloco_C().OnBeforeWriteRegistroC491 = std::move(Value);
}
const TWriteRegistroC495Event &TEventsBloco_C::OnBeforeWriteRegistroC495() const
{
    return FOwner->Bloco_C().OnBeforeWriteRegistroC495;
}
void TEventsBloco_C::SetOnBeforeWriteRegistroC495(TWriteRegistroC495Event Value)
{
    FOwner->Bloco_C().OnBeforeWriteRegistroC495 = std::move(Value);
}

// ----- TZOVaSPEDPisCofins -----------------------------------------------------------------------------------------

TZOVaSPEDPisCofins::TZOVaSPEDPisCofins() : fDataAtual([] { return Today(); })
{
    fTXT.SetLinhasBuffer(1000);
    for (TZOVaEPCBloco *b : Blocos())
        b->Bloco_0 = &fBloco_0;
    SetPath(PastaDoPrograma());
    SetDelimitador("|");
    SetCurMascara("#0.00");
    SetTrimString(true);
    for (TZOVaEPCBloco *b : Blocos())
        if (b != &fBloco_0 && b != &fBloco_9)
            b->Abertura().FIND_MOV = imSemDados;
}

std::vector<TZOVaEPCBloco *> TZOVaSPEDPisCofins::Blocos()
{
    return {&fBloco_0, &fBloco_A, &fBloco_C, &fBloco_D, &fBloco_F,
            &fBloco_I, &fBloco_M, &fBloco_P, &fBloco_1, &fBloco_9};
}

void TZOVaSPEDPisCofins::SetPath(const std::string &Value)
{
    fPath = Trim(Value);
    if (!fPath.empty() && !SeparadorFinal(fPath))
        fPath += char(std::filesystem::path::preferred_separator);
}

void TZOVaSPEDPisCofins::SetArquivo(const std::string &Value)
{
    if (Value == fArquivo)
        return;
    std::filesystem::path p(Value);
    fArquivo = p.filename().string();
    if (p.has_parent_path())
        SetPath(p.parent_path().string());
}

// Every setting is the component's and each block's.
template <class T, class S> static void Propaga(std::vector<TZOVaEPCBloco *> Blocos, S Setter, const T &Value)
{
    for (TZOVaEPCBloco *b : Blocos)
        (b->*Setter)(Value);
}

void TZOVaSPEDPisCofins::SetDelimitador(const std::string &Value)
{
    fDelimitador = Value;
    Propaga(Blocos(), &TZOVaTXTClass::SetDelimitador, Value);
}

void TZOVaSPEDPisCofins::SetTrimString(bool Value)
{
    fTrimString = Value;
    Propaga(Blocos(), &TZOVaTXTClass::SetTrimString, Value);
}

void TZOVaSPEDPisCofins::SetCurMascara(const std::string &Value)
{
    fCurMascara = Value;
    Propaga(Blocos(), &TZOVaTXTClass::SetCurMascara, Value);
}

void TZOVaSPEDPisCofins::SetOnError(TErrorEvent Value)
{
    fOnError = Value;
    fTXT.SetOnError(Value);
    Propaga(Blocos(), &TZOVaTXTClass::SetOnError, Value);
}

void TZOVaSPEDPisCofins::SetDT_INI(TDateTime Value)
{
    fDT_INI = Value;
    Propaga(Blocos(), &TZOVaSPED::SetDT_INI, Value);
    fBloco_0.Registro0000().FDT_INI = Value;
}

void TZOVaSPEDPisCofins::SetDT_FIN(TDateTime Value)
{
    fDT_FIN = Value;
    Propaga(Blocos(), &TZOVaSPED::SetDT_FIN, Value);
    fBloco_0.Registro0000().FDT_FIN = Value;
}

void TZOVaSPEDPisCofins::IniciaGeracao()
{
    if (fInicializado)
        return;
    if (fDT_INI.isNull())
        throw std::runtime_error("Informe a data inicial das informações contidas no arquivo!");
    if (fDT_FIN.isNull())
        throw std::runtime_error("Informe a data final das informações contidas no arquivo!");
    if (Trim(fArquivo).empty() || Trim(fPath).empty())
        throw std::runtime_error("Caminho ou nome do arquivo não informado!");

    fTXT.SetNomeArquivo(fPath + fArquivo);
    fTXT.Reset();
    std::error_code ec;
    std::filesystem::remove(NomeTemporario(), ec);
    for (TZOVaEPCBloco *b : Blocos())
    {
        b->SetNomeArquivo(NomeTemporario());
        b->SetLinhasBuffer(fTXT.LinhasBuffer());
        b->SetGravado(false);
        b->LimpaConteudo();
        b->ZeraContagem();
    }

    int a, m, d;
    DecodeDate(fDT_INI, a, m, d);
    fTXT.Check(d == 1, "CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!");
    fTXT.Check(fDT_FIN >= fDT_INI, "CHECAGEM INICIAL: A data final deve se maior que a data inicial!");
    const TDateTime hoje = DateOf(fDataAtual());
    fTXT.Check(hoje >= DateOf(fDT_FIN),
               "CHECAGEM INICIAL: A data final \"%s\" não pode ser superior a data atual \"%s\"!",
               {DateToStr(fDT_FIN), DateToStr(hoje)});
    DecodeDate(fDT_FIN, a, m, d);
    fTXT.Check(d == DaysInMonth(a, m),
               "CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!");

    fBloco_9.LimpaRegistros();
    fInicializado = true;
}

void TZOVaSPEDPisCofins::LimpaRegistros()
{
    for (TZOVaEPCBloco *b : Blocos())
        b->LimpaRegistros();
    for (TZOVaEPCBloco *b : Blocos())
        if (b != &fBloco_0 && b != &fBloco_9)
            b->Abertura().FIND_MOV = imSemDados;
}

void TZOVaSPEDPisCofins::RegistraContagem(const TZOVaEPCBloco &Bloco)
{
    for (const auto &[reg, qtd] : Bloco.Contagem())
    {
        TRegistro9900 &r = fBloco_9.Registro9900().New();
        r.FREG_BLC = reg;
        r.FQTD_REG_BLC = qtd;
    }
}

void TZOVaSPEDPisCofins::EscreveBloco(TZOVaEPCBloco &Bloco, bool FechaBloco)
{
    Bloco.WriteAbertura();
    if (FechaBloco || Bloco.Abertura().FIND_MOV == imSemDados)
    {
        Bloco.WriteEncerramento();
        RegistraContagem(Bloco);
        Bloco.SetGravado(true);
    }
    Bloco.WriteBuffer();
    Bloco.LimpaConteudo();
}

void TZOVaSPEDPisCofins::WriteBloco_0()
{
    if (fBloco_0.Gravado())
        return;
    if (!fInicializado)
        throw std::runtime_error("Métodos \"IniciaGeracao\" não foi executado");
    EscreveBloco(fBloco_0);
}

void TZOVaSPEDPisCofins::EscreveNaCadeia(TZOVaEPCBloco &Bloco, const std::function<void()> &Anterior,
                                         bool FechaBloco)
{
    if (Bloco.Gravado())
        return;
    Anterior();
    EscreveBloco(Bloco, FechaBloco);
}

void TZOVaSPEDPisCofins::WriteBloco_A(bool FechaBloco)
{
    EscreveNaCadeia(fBloco_A, [this] { WriteBloco_0(); }, FechaBloco);
}

void TZOVaSPEDPisCofins::WriteBloco_C(bool FechaBloco)
{
    EscreveNaCadeia(fBloco_C, [this] { WriteBloco_A(true); }, FechaBloco);
}

void TZOVaSPEDPisCofins::WriteBloco_D()
{
    EscreveNaCadeia(fBloco_D, [this] { WriteBloco_C(true); });
}

void TZOVaSPEDPisCofins::WriteBloco_F()
{
    EscreveNaCadeia(fBloco_F, [this] { WriteBloco_D(); });
}

void TZOVaSPEDPisCofins::WriteBloco_I()
{
    if (fBloco_I.Gravado())
        return;
    WriteBloco_F();
    // Block I (financial institutions) entered the layout with the periods of January 2014.
    if (fDT_INI < EncodeDate(2014, 1, 1))
        fBloco_I.SetGravado(true);
    else
        EscreveBloco(fBloco_I);
}

void TZOVaSPEDPisCofins::WriteBloco_M()
{
    EscreveNaCadeia(fBloco_M, [this] { WriteBloco_I(); });
}

void TZOVaSPEDPisCofins::WriteBloco_P()
{
    EscreveNaCadeia(fBloco_P, [this] {
        WriteBloco_M();
        // CPRB data stands on the establishments' 0145; without one the data is written and the fault told.
        if (fBloco_P.Abertura().FIND_MOV == imComDados && fBloco_0.Registro0145Count() == 0)
            fTXT.AssignError("(P-001) O bloco P foi informado com dados, mas nenhum registro 0145 foi escrito no "
                             "bloco 0!");
    });
}

void TZOVaSPEDPisCofins::WriteBloco_1()
{
    EscreveNaCadeia(fBloco_1, [this] { WriteBloco_P(); });
}

void TZOVaSPEDPisCofins::WriteBloco_9()
{
    if (fBloco_9.Gravado())
        return;
    WriteBloco_1();
    fBloco_9.WriteRegistro9001();
    auto &lista = fBloco_9.Registro9900();
    auto entrada = [&](const char *Reg, int Qtd) {
        TRegistro9900 &r = lista.New();
        r.FREG_BLC = Reg;
        r.FQTD_REG_BLC = Qtd;
    };
    entrada("9001", 1);
    // The 9900 entry counts every 9900 line: those listed so far, itself, and the 9990 and 9999 entries.
    entrada("9900", int(lista.Count()) + 3);
    entrada("9990", 1);
    entrada("9999", 1);
    fBloco_9.WriteRegistro9900();
    fBloco_9.WriteRegistro9990();
    int total = 0;
    for (TZOVaEPCBloco *b : Blocos())
        total += b->LinhasEscritas();
    fBloco_9.Registro9999().FQTD_LIN = total + 1;
    fBloco_9.WriteRegistro9999();
    fBloco_9.WriteBuffer();
    fBloco_9.LimpaConteudo();
    fBloco_9.SetGravado(true);
}

void TZOVaSPEDPisCofins::Encerra()
{
    LimpaRegistros();
    fTXT.LimpaConteudo();
    fInicializado = false;
}

void TZOVaSPEDPisCofins::SaveFileTXT()
{
    try
    {
        IniciaGeracao();
        WriteBloco_0();
        WriteBloco_A(true);
        WriteBloco_C(true);
        WriteBloco_9();
        std::filesystem::rename(NomeTemporario(), fTXT.NomeArquivo());
    }
    catch (...)
    {
        if (fInicializado)
        {
            std::error_code ec;
            std::filesystem::remove(NomeTemporario(), ec);
        }
        Encerra();
        throw;
    }
    Encerra();
}

} // namespace ZOVaEPC
