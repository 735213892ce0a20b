// EFDICMSIPIFixture.h - an EFD ICMS/IPI file component writing into a temporary folder, its messages collected,
// and the helpers that read its lines back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDGuiaPratico.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaSPEDFiscal.h"

namespace EFDICMSIPITeste
{

inline std::vector<std::string> LinhasDe(const std::string &Bytes)
{
    std::vector<std::string> l;
    size_t de = 0;
    for (size_t p; (p = Bytes.find("\r\n", de)) != std::string::npos; de = p + 2)
        l.push_back(Bytes.substr(de, p - de));
    return l;
}

inline std::string CodigoDe(const std::string &Linha)
{
    return Linha.substr(1, Linha.find('|', 1) - 1);
}

inline std::string Repete(const std::string &s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

// The codes of the lines of one block (by the first character of the code), in file order.
inline std::vector<std::string> CodigosDoBloco(const std::vector<std::string> &l, char Bloco)
{
    std::vector<std::string> c;
    for (const auto &s : l)
        if (s.size() > 1 && s[1] == Bloco)
            c.push_back(CodigoDe(s));
    return c;
}

// A creation under a missing parent: the layout's text (Mensagem) where the parent is checked, the list's index
// error where the creation reaches through an unchecked ancestor (Mensagem null).
inline void ConfereSemPai(const std::function<void()> &Cria, const char *Mensagem)
{
    if (!Mensagem)
    {
        EXPECT_THROW(Cria(), std::out_of_range);
        return;
    }
    try
    {
        Cria();
        ADD_FAILURE() << "nothing raised";
    }
    catch (const std::out_of_range &e)
    {
        ADD_FAILURE() << "index error instead: " << e.what();
    }
    catch (const std::runtime_error &e)
    {
        EXPECT_STREQ(e.what(), Mensagem);
    }
}

class EFDICMSIPIFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        Pasta = std::filesystem::temp_directory_path() /
                (std::string("kivo-efd-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(Pasta);
        std::filesystem::create_directories(Pasta);
        Novo();
    }
    void TearDown() override { std::filesystem::remove_all(Pasta); }

    // A new file component whose messages are collected from none.
    void Novo()
    {
        Sped = std::make_unique<efd_icms::TZOVaSPEDFiscal>();
        Erros.clear();
        Sped->SetOnError([this](const std::string &m) { Erros.push_back(m); });
    }

    // The window's setting-up for one month: period, file, and the taxpayer of register 0000 (block 0 without
    // data).
    void Inicia(const std::string &UF, efd_icms::TZOVaCodVer Versao, int Ano, int Mes)
    {
        using namespace efd_icms;
        Sped->SetDT_INI(EncodeDate(Ano, Mes, 1));
        Sped->SetDT_FIN(EncodeDate(Ano, Mes, DaysInMonth(Ano, Mes)));
        Sped->SetPath(Pasta.string());
        Sped->SetArquivo("SPED.txt");
        auto &r = Sped->Bloco_0().Registro0000New();
        r.fCOD_VER = Versao;
        r.fCOD_FIN = raOriginal;
        r.fNOME = "EMPRESA TESTE";
        r.fCNPJ = "11222333000181";
        r.fUF = UF;
        r.fIE = "ISENTO";
        r.fCOD_MUN = UF == "PE" ? 2611606 : 3550308;
        r.fIND_PERFIL = pfPerfilA;
        r.fIND_ATIV = atOutros;
        Sped->Bloco_0().Registro0001New().fIND_MOV = imSemDados;
    }

    // Writes the file through EscreveBloco (the block under test); Escrito runs once it is written, before
    // SaveFileTXT drops the registers and their counts. The structural checker reads the file when asked (it
    // knows the layouts from "013" on).
    std::vector<std::string> Gera(const std::function<void()> &EscreveBloco, const std::function<void()> &Escrito,
                                  bool Confere)
    {
        Sped->IniciaGeracao();
        EscreveBloco();
        if (Escrito)
            Escrito();
        Sped->SaveFileTXT();
        Bytes = LoadFileToString((Pasta / "SPED.txt").string()).value_or("");
        if (Confere)
            for (const auto &f : ::VerificaArquivoSPED(Bytes, efd_icms::LayoutGuiaEFDICMSIPI()))
                ADD_FAILURE() << f;
        return LinhasDe(Bytes);
    }

    std::filesystem::path Pasta;
    std::unique_ptr<efd_icms::TZOVaSPEDFiscal> Sped;
    std::vector<std::string> Erros;
    std::string Bytes;
};

} // namespace EFDICMSIPITeste
