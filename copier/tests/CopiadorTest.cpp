// CopiadorTest: the code signature check and the update copier, run as the real program from an installation
// folder of the test's own, with a publisher CA and signatures made here by openssl.
#include "copier/uCopiaVerificada.h"
#include "copier/uVerificaVersao.h"
#include "core/uRotinas.h"
#include "fiscal/common/ZOVaAssinaturaCodigo.h"

#include "testing/Arquivos.h"
#include "testing/PublicadorTeste.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>
#include <random>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

using kivotest::Citar;
using kivotest::Executar;
using kivotest::GravarArquivo;
using kivotest::LerArquivo;
using kivotest::PublicadorTeste;
using kivotest::TPastaTemp;
using kivotest::TPublicadorTeste;

namespace
{
void executa(const std::string &comando)
{
    std::string saida;
    ASSERT_EQ(Executar(comando, &saida), 0) << comando << "\n" << saida;
}

const TPublicadorTeste &publicador()
{
    return PublicadorTeste();
}

ino_t inode(const std::string &caminho)
{
    struct stat st;
    return ::stat(caminho.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The new program: a script that leaves a marker beside itself when started; the old one leaves another.
const char *kNovoPrograma = "#!/bin/sh\necho iniciado > \"$(dirname \"$0\")/marcador\"\n";
const char *kProgramaAntigo = "#!/bin/sh\necho > \"$(dirname \"$0\")/marcador-antigo\"\necho antigo\n";

class CopiadorTest : public ::testing::Test
{
protected:
    // The installation folder (with blanks) holding the copier, its settings and the old program, and the
    // temporary folder the start-up check wrote the new program into.
    void prepara(const std::string &subpasta = "Kivo Sistemas")
    {
        fInstalacao = fRaiz / subpasta;
        fTemp = fRaiz / "tmp com espaco/AtualizadorKivo";
        executa("mkdir -p " + Citar(fInstalacao) + " " + Citar(fTemp) + " && cp " + Citar(KIVO_EXECUTAVEL) + " " +
                Citar(fInstalacao + "/KivoExecutavel"));
        GravarArquivo(fInstalacao + "/kivozunt.ini",
                      "[Atualizacao]\r\nCertificadoPublicador=" + publicador().certificado() +
                          "\r\nIntervaloCopiaMs=100\r\nEsperaCopiaMs=10\r\n"
                          "SegundosAviso=1\r\n");
        GravarArquivo(fInstalacao + "/kivozunt", kProgramaAntigo);
        chmod((fInstalacao + "/kivozunt").c_str(), 0755);
        fNovo = fTemp + "/kivozunt";
        GravarArquivo(fNovo, kNovoPrograma);
    }

    std::string destino() const { return fInstalacao + "/kivozunt"; }
    std::string marcador() const { return fInstalacao + "/marcador"; }
    std::string marcadorAntigo() const { return fInstalacao + "/marcador-antigo"; }

    bool esperaMarcador() { return espera(marcador()); }

    static bool espera(const std::string &arquivo)
    {
        for (int i = 0; i < 100 && access(arquivo.c_str(), F_OK) != 0; ++i)
            QThread::msleep(50);
        return access(arquivo.c_str(), F_OK) == 0;
    }

    // Starts the copier; `aoFalhar` runs after each failed attempt it reports, with the attempt's number.
    // The copier started with the new program as its argument, or with `argumentos` when given.
    int roda(const std::function<void(int)> &aoFalhar = {}, const std::optional<QStringList> &argumentos = {})
    {
        QProcess p;
        p.setProgram(QString::fromStdString(fInstalacao + "/KivoExecutavel"));
        p.setArguments(argumentos.value_or(QStringList{QString::fromStdString(fNovo)}));
        p.setProcessEnvironment([] {
            auto e = QProcessEnvironment::systemEnvironment();
            e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            return e;
        }());
        p.start();
        EXPECT_TRUE(p.waitForStarted());
        int falhas = 0;
        QByteArray linhas;
        const auto consome = [&] {
            linhas += p.readAllStandardError();
            int n;
            while ((n = linhas.indexOf('\n')) >= 0)
            {
                const QByteArray linha = linhas.left(n);
                linhas.remove(0, n + 1);
                fStderr += linha.toStdString() + "\n";
                const bool falhou =
                    linha.startsWith("Não foi possível substituir") || linha.startsWith("Não foi possível criar");
                if (falhou && aoFalhar)
                    aoFalhar(++falhas);
                else if (falhou)
                    ++falhas;
            }
        };
        while (!p.waitForFinished(20))
            consome();
        consome();
        fStderr += linhas.toStdString();
        fFalhas = falhas;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // Makes the installed program impossible to replace, or possible again: a read-only folder for an ordinary
    // user, and for root (who writes anywhere) a non-empty folder standing where the program must go.
    void bloqueia(bool sim)
    {
        if (geteuid() != 0)
        {
            chmod(fInstalacao.c_str(), sim ? 0555 : 0755);
            return;
        }
        if (sim)
            executa("rm -f " + Citar(destino()) + " && mkdir -p " + Citar(destino() + "/ocupado"));
        else
            executa("rm -rf " + Citar(destino()));
    }

    TPastaTemp fRaiz;
    std::string fInstalacao, fTemp, fNovo, fStderr;
    int fFalhas = 0;
};

TEST(VerificaAssinaturaCodigo, SoOPublicadorDaInstalacao)
{
    TPastaTemp pasta;
    const std::string arquivo = pasta / "kivozunt";
    GravarArquivo(arquivo, std::string("\x7f"
                                       "ELF binário\0\r\n",
                                       16));
    publicador().assina(arquivo);
    // Independent check of the signature the test made.
    executa("openssl cms -verify -binary -inform DER -in " + Citar(ArquivoAssinatura(arquivo)) + " -content " +
            Citar(arquivo) + " -CAfile " + Citar(publicador().certificado()) + " -out /dev/null 2>&1");
    EXPECT_TRUE(VerificaAssinaturaCodigo(arquivo, ArquivoAssinatura(arquivo), publicador().certificado()).valida);

    const std::string alterado = pasta / "alterado";
    std::string bytes = LerArquivo(arquivo);
    bytes[3] = char(bytes[3] ^ 1);
    GravarArquivo(alterado, bytes);
    const std::string outro = pasta / "outro";
    GravarArquivo(outro, "outro publicador");
    publicador().assina(outro, "outra");
    struct Caso
    {
        const char *nome;
        std::string arquivo, assinatura, certificado;
    };
    const Caso casos[] = {
        {"byte trocado depois de assinar", alterado, ArquivoAssinatura(arquivo), publicador().certificado()},
        {"assinado por outra autoridade", outro, ArquivoAssinatura(outro), publicador().certificado()},
        {"sem assinatura", arquivo, pasta / "nada.sig", publicador().certificado()},
        {"assinatura que não é CMS", arquivo, arquivo, publicador().certificado()},
        {"certificado ausente", arquivo, ArquivoAssinatura(arquivo), pasta / "nada.pem"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const TResultadoAssinatura r = VerificaAssinaturaCodigo(c.arquivo, c.assinatura, c.certificado);
        EXPECT_FALSE(r.valida);
        EXPECT_FALSE(r.motivo.empty());
    }
}

TEST_F(CopiadorTest, AssinaturaValidaSubstituiEInicia)
{
    for (const char *subpasta : {"instalacao", "Kivo Sistemas/com espaco"})
    {
        SCOPED_TRACE(subpasta);
        prepara(subpasta);
        publicador().assina(fNovo);
        const ino_t antes = inode(destino());
        EXPECT_EQ(roda(), 0) << fStderr;
        EXPECT_NE(inode(destino()), antes);
        EXPECT_EQ(LerArquivo(destino()), kNovoPrograma);
        EXPECT_TRUE(esperaMarcador());
        EXPECT_EQ(fFalhas, 0);
    }
}

TEST_F(CopiadorTest, ProgramaQueNaoIniciaEhRelatado)
{
    prepara();
    GravarArquivo(fNovo, "#!/caminho/que/nao/existe/sh\n");
    publicador().assina(fNovo);
    EXPECT_EQ(roda(), 4) << fStderr;
    EXPECT_EQ(LerArquivo(destino()), "#!/caminho/que/nao/existe/sh\n");
    EXPECT_NE(fStderr.find("não foi possível abrir"), std::string::npos) << fStderr;
}

// A refused update is told, the installed program stays and is started again: the program that asked for the
// update has ended already.
TEST_F(CopiadorTest, AtualizacaoRecusadaEAvisadaEOAntigoVoltaAAbrir)
{
    struct Caso
    {
        const char *nome;
        std::function<void(const std::string &)> estraga;
    };
    const Caso casos[] = {
        {"byte trocado depois de assinar",
         [](const std::string &novo) {
             std::string bytes = LerArquivo(novo);
             bytes[12] = char(bytes[12] ^ 0x20);
             GravarArquivo(novo, bytes);
         }},
        {"cortado depois de assinar",
         [](const std::string &novo) { GravarArquivo(novo, LerArquivo(novo).substr(0, 10)); }},
        {"vazio", [](const std::string &novo) { GravarArquivo(novo, ""); }},
        {"sem assinatura", [](const std::string &novo) { ::unlink(ArquivoAssinatura(novo).c_str()); }},
        {"assinado por outra autoridade", [](const std::string &novo) { publicador().assina(novo, "outra"); }},
    };
    int rodada = 0;
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        prepara("recusada " + std::to_string(rodada++));
        publicador().assina(fNovo);
        c.estraga(fNovo);
        fStderr.clear();
        EXPECT_EQ(roda(), 2) << fStderr;
        EXPECT_EQ(LerArquivo(destino()), kProgramaAntigo);
        EXPECT_NE(fStderr.find("A atualização " + fNovo + " foi recusada e não foi instalada: "), std::string::npos)
            << fStderr;
        EXPECT_NE(fStderr.find("O programa instalado será aberto."), std::string::npos) << fStderr;
        EXPECT_TRUE(espera(marcadorAntigo()));
        EXPECT_NE(access(marcador().c_str(), F_OK), 0);
        EXPECT_NE(access((destino() + ".novo").c_str(), F_OK), 0);
    }
}

TEST_F(CopiadorTest, BloqueadoTresTentativasDepoisInicia)
{
    prepara();
    publicador().assina(fNovo);
    bloqueia(true);
    EXPECT_EQ(roda([&](int falha) {
                  if (falha == 3)
                      bloqueia(false);
              }),
              0)
        << fStderr;
    EXPECT_EQ(fFalhas, 3);
    EXPECT_EQ(fStderr.find("feche a aplicação"), std::string::npos);
    EXPECT_TRUE(esperaMarcador());
}

// Freed after two failures the program starts at the third attempt; after nine, at the tenth, the last one
// before the copier gives up: neither shows the warning.
TEST_F(CopiadorTest, LiberadoAntesDaUltimaTentativaIniciaSemAviso)
{
    for (const int falhas : {2, 9})
    {
        SCOPED_TRACE(falhas);
        prepara("liberado " + std::to_string(falhas));
        publicador().assina(fNovo);
        bloqueia(true);
        fStderr.clear();
        EXPECT_EQ(roda([&](int falha) {
                      if (falha == falhas)
                          bloqueia(false);
                  }),
                  0)
            << fStderr;
        EXPECT_EQ(fFalhas, falhas);
        EXPECT_EQ(fStderr.find("feche a aplicação"), std::string::npos) << fStderr;
        EXPECT_EQ(LerArquivo(destino()), kNovoPrograma);
        EXPECT_TRUE(esperaMarcador());
    }
}

// A program not installed yet in the copier's folder is created there by the copy.
TEST_F(CopiadorTest, DestinoAusenteECriadoPelaCopia)
{
    prepara("sem programa instalado");
    publicador().assina(fNovo);
    ::unlink(destino().c_str());
    ASSERT_NE(access(destino().c_str(), F_OK), 0);
    EXPECT_EQ(roda(), 0) << fStderr;
    EXPECT_EQ(LerArquivo(destino()), kNovoPrograma);
    EXPECT_EQ(fFalhas, 0);
    EXPECT_TRUE(esperaMarcador());
}

TEST_F(CopiadorTest, NuncaLiberadoDezTentativasEAviso)
{
    prepara();
    publicador().assina(fNovo);
    bloqueia(true);
    EXPECT_EQ(roda(), 3) << fStderr;
    bloqueia(false);
    EXPECT_EQ(fFalhas, 10);
    EXPECT_NE(fStderr.find("Não foi possível continuar com a atualização,\ré nescessário que todos usuários do "
                           "sistema, feche a aplicação!"),
              std::string::npos);
    EXPECT_NE(access(marcador().c_str(), F_OK), 0);
}

// Without a source, or with an empty one, every attempt fails: after ten the same warning, nothing started.
TEST_F(CopiadorTest, SemArgumentoOuArgumentoVazioDezTentativasEAviso)
{
    for (const QStringList &argumentos : {QStringList{}, QStringList{QString()}})
    {
        SCOPED_TRACE(argumentos.size());
        prepara("sem argumento " + std::to_string(argumentos.size()));
        fStderr.clear();
        EXPECT_EQ(roda({}, argumentos), 3) << fStderr;
        EXPECT_NE(fStderr.find("Não foi possível continuar com a atualização,\ré nescessário que todos usuários do "
                               "sistema, feche a aplicação!"),
                  std::string::npos)
            << fStderr;
        EXPECT_EQ(LerArquivo(destino()), kProgramaAntigo);
        EXPECT_NE(access(marcador().c_str(), F_OK), 0);
    }
}

// The copier killed at a seeded random moment of its work: the installed program is the old one or the new one,
// whole, and it starts.
TEST_F(CopiadorTest, MortoNoMeioDaCopiaDeixaOAntigoOuONovoInteiro)
{
    // Big enough for the write, the flush and the check to take a while.
    std::string novo = "#!/bin/sh\necho novo\nexit 0\n";
    while (novo.size() < 24u << 20)
        novo += "# " + std::string(1022, char('a' + novo.size() % 26)) + "\n";
    // One run left alone gives the span the kills are drawn from.
    prepara("sem interrupcao");
    GravarArquivo(fNovo, novo);
    publicador().assina(fNovo);
    QElapsedTimer relogio;
    relogio.start();
    ASSERT_EQ(roda(), 0) << fStderr;
    // The copier waits a second after starting the new program: that second is left out.
    const unsigned duracao = unsigned(std::max<qint64>(200, relogio.elapsed() - 800));
    ASSERT_EQ(LerArquivo(destino()), novo);
    std::mt19937 sorteio(55);
    int antigos = 0, novos = 0, deixados = 0;
    for (int rodada = 0; rodada < 20; ++rodada)
    {
        SCOPED_TRACE(rodada);
        prepara("rodada " + std::to_string(rodada));
        GravarArquivo(fNovo, novo);
        publicador().assina(fNovo);
        QProcess p;
        p.setProgram(QString::fromStdString(fInstalacao + "/KivoExecutavel"));
        p.setArguments({QString::fromStdString(fNovo)});
        auto ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(ambiente);
        p.start();
        ASSERT_TRUE(p.waitForStarted());
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, duracao)(sorteio));
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished();
        const std::string instalado = LerArquivo(destino());
        ASSERT_TRUE(instalado == kProgramaAntigo || instalado == novo) << instalado.size() << " bytes";
        std::string saida;
        ASSERT_EQ(Executar(Citar(destino()), &saida), 0);
        EXPECT_EQ(saida, instalado == novo ? "novo\n" : "antigo\n");
        ++(instalado == novo ? novos : antigos);
        // The next run, refused, removes what the killed one left beside the program.
        deixados += access((destino() + ".novo").c_str(), F_OK) == 0;
        ::unlink(ArquivoAssinatura(fNovo).c_str());
        EXPECT_EQ(roda(), 2) << fStderr;
        EXPECT_EQ(LerArquivo(destino()), instalado);
        EXPECT_NE(access((destino() + ".novo").c_str(), F_OK), 0) << "left by the killed copier";
    }
    std::printf("copiadores mortos que deixaram o .novo: %d de 20\n", deixados);
    // The moments drawn must have caught both sides, or the runs showed nothing about a kill in the middle.
    EXPECT_GT(antigos, 0);
    EXPECT_GT(novos, 0);
}

// The version the build writes into the program file is the one the program reports.
TEST(VersaoGravadaNoPrograma, LidaDoProprioArquivo)
{
    const QByteArray copiador = QByteArray::fromStdString(LerArquivo(KIVO_EXECUTAVEL));
    EXPECT_FALSE(GetBuildInfo().isEmpty());
    EXPECT_EQ(VersaoGravadaNoPrograma(copiador), GetBuildInfo());
    using namespace std::string_view_literals;
    struct Caso
    {
        std::string_view bytes;
        const char *versao;
    };
    const Caso casos[] = {
        {"\x7f"
         "ELF\0\0KIVO_VERSAO_PROGRAMA=2.0.0.7;\0\1"sv,
         "2.0.0.7"},
        {"KIVO_VERSAO_PROGRAMA=\0KIVO_VERSAO_PROGRAMA=3.1;"sv, "3.1"},
        {"sem marca nenhuma"sv, ""},
        {"KIVO_VERSAO_PROGRAMA=2.0.0.7"sv, ""},
        {"KIVO_VERSAO_PROGRAMA=2.x;"sv, ""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(std::string(c.bytes));
        const QByteArray bytes(c.bytes.data(), qsizetype(c.bytes.size()));
        EXPECT_EQ(VersaoGravadaNoPrograma(bytes), QString::fromLatin1(c.versao));
    }
}

// The start-up check over a store held in memory.
class VerificaVersaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fA.nomePrograma = QStringLiteral("KivoZunt");
        fA.versaoPrograma = QStringLiteral("1.0.1.925");
        fA.pastaProgramas = QString::fromStdString(fPasta / "");
        executa("mkdir -p " + Citar(fPasta / "tmp com espaco"));
        fA.pastaAtualizacao = QString::fromStdString(fPasta / "tmp com espaco");
        fA.certificadoPublicador = QString::fromStdString(publicador().certificado());
        fA.versao = [this](const QString &n) -> std::optional<QString> {
            return fVersoes.contains(n) ? std::optional<QString>(fVersoes[n]) : std::nullopt;
        };
        fA.arquivo = [this](const QString &n) -> std::optional<QByteArray> {
            return fArquivos.contains(n) ? std::optional<QByteArray>(fArquivos[n]) : std::nullopt;
        };
        fA.linha = [this](const QString &l) { fLinhas << l; };
        fA.limpa = [this] { fLinhas.clear(); };
        fA.aviso = [this](const QString &t, const QString &) { fAvisos << t; };
        fA.iniciaCopiador = [this](const QString &c, const QString &n) {
            fIniciado = {c, n};
            return true;
        };
    }

    // A store row with its signature row, as the updater receives them.
    void guarda(const QString &nome, const QString &versao, const std::string &conteudo, const char *ca = "ca")
    {
        const std::string arquivo = fPasta / ("assinado_" + nome.toStdString());
        GravarArquivo(arquivo, conteudo);
        publicador().assina(arquivo, ca);
        fVersoes[nome] = versao;
        fArquivos[nome] = QByteArray::fromStdString(conteudo);
        fArquivos[nome + QStringLiteral(".sig")] = QByteArray::fromStdString(LerArquivo(ArquivoAssinatura(arquivo)));
    }

    TPastaTemp fPasta;
    TVerificaVersaoAmbiente fA;
    QHash<QString, QString> fVersoes;
    QHash<QString, QByteArray> fArquivos;
    QStringList fLinhas, fAvisos;
    QPair<QString, QString> fIniciado;
};

TEST_F(VerificaVersaoTest, SemVersaoOuMesmaVersaoSegue)
{
    EXPECT_TRUE(VerificaVersao(fA));
    EXPECT_EQ(fLinhas.last(), QStringLiteral("Não encontrou nenhuma versão baixada pelo atualizador."));
    guarda(QStringLiteral("kivozunt"), QStringLiteral("1.0.1.925"), "mesmo");
    EXPECT_TRUE(VerificaVersao(fA));
    EXPECT_EQ(fLinhas, QStringList{QStringLiteral("Versão Executavel Atualizada!")});
    EXPECT_TRUE(QDir(fA.pastaAtualizacao).isEmpty());
}

TEST_F(VerificaVersaoTest, OutraVersaoGravaEIniciaOCopiadorVerificado)
{
    guarda(QStringLiteral("kivozunt"), QStringLiteral("1.0.1.900"), "versao antiga");
    guarda(QStringLiteral("kivoexecutavel"), QStringLiteral("1.0.0.5"), "copiador");
    EXPECT_FALSE(VerificaVersao(fA));
    const std::string novo = fA.pastaAtualizacao.toStdString() + "/KivoZunt";
    EXPECT_EQ(fIniciado.second.toStdString(), novo);
    EXPECT_EQ(fIniciado.first.toStdString(), fPasta / "KivoExecutavel");
    EXPECT_EQ(LerArquivo(novo), "versao antiga");
    // The copier finds the signature beside the new file and verifies it with the same routine.
    EXPECT_TRUE(VerificaAssinaturaCodigo(novo, ArquivoAssinatura(novo), publicador().certificado()).valida);
    EXPECT_EQ(LerArquivo(fPasta / "KivoExecutavel"), "copiador");
}

// Each store row that must be refused, against an installation holding an old program and an old copier: nothing
// installed changes, the copier is not started, and the message names the refused file.
TEST_F(VerificaVersaoTest, LinhaRecusadaNadaInstalaENomeiaOArquivo)
{
    const std::string programaAntigo = "#!/bin/sh\necho programa antigo\n", copiadorAntigo = "copiador antigo";
    struct Caso
    {
        const char *nome;
        QString linha;   // the row spoilt
        QString arquivo; // the file the message names
        std::function<void(QHash<QString, QByteArray> &)> estraga;
    };
    const auto trocaByte = [](const QString &linha) {
        return [linha](QHash<QString, QByteArray> &a) { a[linha][3] = char(a[linha][3] ^ 1); };
    };
    const auto assinaturaDeOutro = [this](const QString &linha) {
        return [this, linha](QHash<QString, QByteArray> &a) {
            const QByteArray bytes = a[linha];
            guarda(linha, fVersoes[linha], bytes.toStdString(), "outra");
        };
    };
    const auto semAssinatura = [](const QString &linha) {
        return [linha](QHash<QString, QByteArray> &a) { a.remove(linha + QStringLiteral(".sig")); };
    };
    const QString zunt = QStringLiteral("kivozunt"), copiador = QStringLiteral("kivoexecutavel");
    const Caso casos[] = {
        {"programa com um byte trocado", zunt, QStringLiteral("KivoZunt"), trocaByte(zunt)},
        {"programa com a assinatura de outro publicador", zunt, QStringLiteral("KivoZunt"), assinaturaDeOutro(zunt)},
        {"programa sem assinatura", zunt, QStringLiteral("KivoZunt"), semAssinatura(zunt)},
        {"copiador com um byte trocado", copiador, QStringLiteral("KivoExecutavel"), trocaByte(copiador)},
        {"copiador com a assinatura de outro publicador", copiador, QStringLiteral("KivoExecutavel"),
         assinaturaDeOutro(copiador)},
        {"copiador sem assinatura", copiador, QStringLiteral("KivoExecutavel"), semAssinatura(copiador)},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        GravarArquivo(fPasta / "KivoExecutavel", copiadorAntigo);
        GravarArquivo(fPasta / "KivoZunt", programaAntigo);
        fLinhas.clear();
        fIniciado = {};
        guarda(zunt, QStringLiteral("2.0.0.0"), "#!/bin/sh\necho programa novo\n");
        guarda(copiador, QStringLiteral("1.0.0.5"), "#!/bin/sh\necho copiador novo\n");
        c.estraga(fArquivos);
        EXPECT_TRUE(VerificaVersao(fA));
        EXPECT_TRUE(fIniciado.first.isEmpty());
        EXPECT_EQ(LerArquivo(fPasta / "KivoExecutavel"), copiadorAntigo);
        EXPECT_EQ(LerArquivo(fPasta / "KivoZunt"), programaAntigo);
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(fPasta / "KivoExecutavel.novo")));
        const QString todas = fLinhas.join(QLatin1Char('\n'));
        EXPECT_TRUE(todas.contains(QStringLiteral("O arquivo ") + c.arquivo +
                                   QStringLiteral(" da atualização foi "
                                                  "recusado")))
            << todas.toStdString();
    }
    // The same installation with both rows intact: the copier is replaced and started.
    guarda(zunt, QStringLiteral("2.0.0.0"), "#!/bin/sh\necho programa novo\n");
    guarda(copiador, QStringLiteral("1.0.0.5"), "#!/bin/sh\necho copiador novo\n");
    EXPECT_FALSE(VerificaVersao(fA));
    EXPECT_EQ(LerArquivo(fPasta / "KivoExecutavel"), "#!/bin/sh\necho copiador novo\n");
    EXPECT_EQ(fIniciado.first.toStdString(), fPasta / "KivoExecutavel");
}

// The store says V while the program uploaded as V reports V-1: one installation, then a warning on every start
// and no copier, until the store holds another version.
TEST_F(VerificaVersaoTest, ProgramaQueContinuaMaisVelhoInstalaUmaVez)
{
    fA.versaoPrograma = QStringLiteral("1.0.1.924");
    guarda(QStringLiteral("kivozunt"), QStringLiteral("1.0.1.925"), "programa que diz 1.0.1.924");
    guarda(QStringLiteral("kivoexecutavel"), QStringLiteral("1.0.0.5"), "copiador");
    EXPECT_FALSE(VerificaVersao(fA));
    EXPECT_FALSE(fIniciado.first.isEmpty());
    for (int inicio = 0; inicio < 3; ++inicio)
    {
        fIniciado = {};
        fAvisos.clear();
        EXPECT_TRUE(VerificaVersao(fA));
        EXPECT_TRUE(fIniciado.first.isEmpty());
        ASSERT_EQ(fAvisos.size(), 1);
        EXPECT_TRUE(fAvisos[0].contains(QStringLiteral("1.0.1.925")));
        EXPECT_TRUE(fAvisos[0].contains(QStringLiteral("continua na versão 1.0.1.924")));
    }
    // A new store version is installed again once.
    guarda(QStringLiteral("kivozunt"), QStringLiteral("1.0.1.926"), "programa que diz 1.0.1.926");
    EXPECT_FALSE(VerificaVersao(fA));
    EXPECT_FALSE(fIniciado.first.isEmpty());
    // Once the program reports the store's version the mark is gone: a later bad upload is tried once again.
    fA.versaoPrograma = QStringLiteral("1.0.1.926");
    EXPECT_TRUE(VerificaVersao(fA));
    fA.versaoPrograma = QStringLiteral("1.0.1.925");
    fIniciado = {};
    EXPECT_FALSE(VerificaVersao(fA));
    EXPECT_FALSE(fIniciado.first.isEmpty());
}

TEST_F(VerificaVersaoTest, SemCopiadorNaBaseAvisaEEncerra)
{
    guarda(QStringLiteral("kivozunt"), QStringLiteral("2.0.0.0"), "nova");
    EXPECT_FALSE(VerificaVersao(fA));
    ASSERT_EQ(fAvisos.size(), 1);
    EXPECT_TRUE(fAvisos[0].contains(QStringLiteral("KivoExecutavel.exe")));
    EXPECT_EQ(fLinhas, QStringList{QStringLiteral("Encerrando a aplicação...")});
    EXPECT_TRUE(fIniciado.first.isEmpty());
}

TEST(DestinoDe, PastaDoCopiadorENomeDaOrigem)
{
    EXPECT_EQ(DestinoDe(QStringLiteral("/tmp/a b/AtualizadorKivo/kivozunt"), QStringLiteral("/opt/kivo")),
              QStringLiteral("/opt/kivo/kivozunt"));
}
} // namespace
