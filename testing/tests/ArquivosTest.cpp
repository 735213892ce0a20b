// ArquivosTest.cpp - files, shell quoting, commands and child processes of the test library.
#include "testing/Arquivos.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <stdexcept>

TEST(LerArquivo, MissingFileThrowsInsteadOfReadingEmpty)
{
    // The folder exists but the file does not, so the path itself is valid. FAIL only returns from
    // the test, so the catch below does not swallow it.
    kivotest::TPastaTemp pasta;
    try
    {
        (void)kivotest::LerArquivo(pasta / "nada.txt");
        FAIL() << "um arquivo ausente foi lido";
    }
    catch (const std::runtime_error &e)
    {
        // The message must carry the full path, so a failing test shows which file was missing.
        EXPECT_NE(std::string(e.what()).find(pasta / "nada.txt"), std::string::npos) << e.what();
    }
}

TEST(LerArquivo, BytesComeBackAsWritten)
{
    kivotest::TPastaTemp pasta;
    // The explicit length is needed because of the NUL in the text: built from the bare literal,
    // the string would stop after 7 bytes.
    const std::string bytes("linha\r\n\0\xE7\xFF fim", 13);
    kivotest::GravarArquivo(pasta / "b.bin", bytes);
    EXPECT_EQ(kivotest::LerArquivo(pasta / "b.bin"), bytes);
    kivotest::GravarArquivo(pasta / "b.bin", "curto");
    EXPECT_EQ(kivotest::LerArquivo(pasta / "b.bin"), "curto"); // truncated, not overwritten in place
    // The folder "sem" was never created, and writing into it must throw rather than create it or
    // lose the text.
    EXPECT_THROW(kivotest::GravarArquivo(pasta / "sem/pasta.txt", "x"), std::runtime_error);
}

// What the shell receives is the string itself, whatever it holds.
TEST(Citar, ShellReceivesTheStringUnchanged)
{
    for (const std::string s : {"simples", "com espaço", "aspa ' simples", "$HOME `id` $(id) \\n", "", "''"})
    {
        SCOPED_TRACE(s);
        std::string saida;
        // printf %s adds no line end and leaves backslashes in its argument alone, so the output
        // can be compared byte for byte.
        ASSERT_EQ(kivotest::Executar("printf %s " + kivotest::Citar(s), &saida), 0);
        EXPECT_EQ(saida, s);
    }
}

TEST(Executar, GivesTheExitStatusAndBothOutputs)
{
    std::string saida;
    EXPECT_EQ(kivotest::Executar("echo um; echo dois >&2; exit 3", &saida), 3);
    EXPECT_EQ(saida, "um\ndois\n");
    // The shell kills itself here, so there is no exit status to return and -1 stands for death by
    // signal.
    EXPECT_EQ(kivotest::Executar("kill -9 $$"), -1);
}

TEST(TPastaTemp, RemovedWithItsContent)
{
    std::string caminho;
    {
        // The inner scope runs the destructor before the checks below, and the path is copied out
        // because it is needed afterwards.
        kivotest::TPastaTemp pasta;
        caminho = pasta.Caminho();
        std::filesystem::create_directories(pasta / "a/b");
        kivotest::GravarArquivo(pasta / "a/b/c.txt", "x");
        ASSERT_TRUE(std::filesystem::is_directory(caminho));
    }
    EXPECT_FALSE(std::filesystem::exists(caminho));
    kivotest::TPastaTemp um, dois;
    EXPECT_NE(um.Caminho(), dois.Caminho());
}

TEST(TProcessoTeste, ReadsTheFirstLineAndStopsTheProcess)
{
    pid_t pid = 0;
    {
        // The shell prints its own pid and exec then keeps that pid for sleep, so the number read
        // is that of the process still running.
        kivotest::TProcessoTeste p({"/bin/sh", "-c", "echo $$; echo segunda; exec sleep 60"});
        pid = std::stoi(p.PrimeiraLinha());
        ASSERT_GT(pid, 0);
        EXPECT_EQ(kill(pid, 0), 0); // running
    }
    EXPECT_EQ(kill(pid, 0), -1); // stopped and waited for: no such process
    EXPECT_EQ(errno, ESRCH);
}
