// EFDContribuicoesFixture.h - a file component writing into a temporary folder, with its messages collected.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EFDContribuicoesVerificador.h"
#include "fiscal/sped/ZOVaSPEDVerificador.h"
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCGuiaPratico.h"
#include "fiscal/sped/efd-contribuicoes/ZOVaSpedPisCofins.h"
#include "testing/Arquivos.h"

namespace EFDContribuicoesTeste
{

// Gives each test its own component and folder. A test calls Periodo, fills the blocks, calls
// Grava to write the file, and only then Falhas, which reads that file back from disk.
class EFDContribuicoesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name make the folder unique, so different tests running side by side do
        // not overwrite each other's file.
        Pasta = std::filesystem::temp_directory_path() /
                (std::string("kivo-epc-") + info->test_suite_name() + "-" + info->name());
        // Clears what an interrupted run may have left, since TearDown did not run then.
        std::filesystem::remove_all(Pasta);
        std::filesystem::create_directories(Pasta);
        Sped.SetPath(Pasta.string());
        Sped.SetArquivo("EFD-Contribuicoes.txt");
        Sped.SetOnError([this](const std::string &m) { Erros.push_back(m); });
        // A fixed date keeps the outcome independent of the day on which the tests run.
        Sped.SetDataAtual([] { return EncodeDate(2030, 1, 1); });
    }
    void TearDown() override { std::filesystem::remove_all(Pasta); }

    // The period and the 0000 of the published acceptance example: a commerce company of São Paulo.
    void Periodo(int Ano, int Mes, ZOVaEPC::TZOVaCodVer Versao = ZOVaEPC::vlVersao310)
    {
        Sped.SetDT_INI(EncodeDate(Ano, Mes, 1));
        // The last day follows the calendar: February 2020 ends on the 29th, February 2019 on the
        // 28th.
        Sped.SetDT_FIN(EncodeDate(Ano, Mes, DaysInMonth(Ano, Mes)));
        ZOVaEPC::TRegistro0000 &r = Sped.Bloco_0().Registro0000New();
        r.fCOD_VER = Versao;
        r.fTIPO_ESCRIT = ZOVaEPC::tpEscrOriginal;
        r.fIND_SIT_ESP = ZOVaEPC::indNenhum;
        // Read back from the component, so register 0000 cannot differ from the period set just
        // above.
        r.fDT_INI = Sped.DT_INI();
        r.fDT_FIN = Sped.DT_FIN();
        r.fNOME = "EMPRESA TESTE";
        r.fCNPJ = "11222333000181";
        r.fUF = "SP";
        r.fCOD_MUN = 3550308;
        r.fIND_NAT_PJ = ZOVaEPC::indNatPJSocEmpresariaGeral;
        r.fIND_ATIV = ZOVaEPC::indAtivComercio;
    }

    std::string NomeFinal() const { return (Pasta / "EFD-Contribuicoes.txt").string(); }
    std::vector<std::string> Grava()
    {
        Sped.SaveFileTXT();
        return LeLinhas(NomeFinal());
    }
    // Faults of the written file by both checkers: the shared one with the Guia Prático's register tables
    // (fields, numbers, hierarchy, counts) and this file's own (every block present, CST tables).
    std::vector<std::string> Falhas() const
    {
        // The shared checker takes the raw bytes, this folder's own takes the split lines; the
        // faults of both are joined in one list.
        std::vector<std::string> r =
            VerificaArquivoSPED(kivotest::LerArquivo(NomeFinal()), ZOVaEPC::GuiaEFDContribuicoes());
        for (auto &e : Verifica(LeLinhas(NomeFinal())))
            r.push_back(std::move(e));
        return r;
    }
    // Matches the code with both delimiters at the very start of the line. "C100" finds
    // "|C100|0|..." but not "|9900|C100|250|", where the code is only a value.
    static std::vector<std::string> ComCodigo(const std::vector<std::string> &Linhas, const std::string &Reg)
    {
        std::vector<std::string> r;
        for (const auto &l : Linhas)
            if (l.rfind("|" + Reg + "|", 0) == 0)
                r.push_back(l);
        return r;
    }
    // A part of the message is enough, so a test need not repeat its full wording.
    bool Reportado(const std::string &Trecho) const
    {
        for (const auto &e : Erros)
            if (e.find(Trecho) != std::string::npos)
                return true;
        return false;
    }

    std::filesystem::path Pasta;
    ZOVaEPC::TZOVaSPEDPisCofins Sped;
    std::vector<std::string> Erros;
};

} // namespace EFDContribuicoesTeste
