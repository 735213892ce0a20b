// ZOVaDFeXsSchemaCacheTest.cpp
//   The libxml2 back-end keeps compiled schemas between validations: a schema file (or a file it includes)
//   changed on disk is compiled again, and several threads validate with one compiled schema at once.
#include "fiscal/common/ZOVaDFeXsLibXml2.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "testing/DFeTestSupport.h"

using namespace kivotest;
namespace fs = std::filesystem;

namespace
{
const std::string kSchemaNFe = std::string(KIVO_SCHEMAS_DIR) + "/nfe/PL_009_V4/nfe_v4.00.xsd";

std::string SchemaDoElemento(const std::string &tipo)
{
    return "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
           "<xs:element name=\"a\" type=\"" +
           tipo + "\"/></xs:schema>";
}

class CacheDeSchemas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ssl = std::make_unique<TDFeSSL>();
        ssl->setSSLCryptLib(cryOpenSSL);
        ssl->setSSLXmlSignLib(xsLibXml2);
    }

    // Moves the file's modification time a fixed step away from what it was, whatever the clock resolution.
    static void AvancarHora(const std::string &arq, fs::file_time_type antes)
    {
        fs::last_write_time(arq, antes + std::chrono::seconds(5));
    }

    std::unique_ptr<TDFeSSL> ssl;
    TPastaTemp pasta;
};
} // namespace

TEST_F(CacheDeSchemas, ChangedSchemaFileIsCompiledAgain)
{
    const std::string arq = pasta / "a.xsd";
    GravarArquivo(arq, SchemaDoElemento("xs:byte"));
    std::string msg;
    EXPECT_FALSE(ssl->Validar("<a>300</a>", arq, msg));
    EXPECT_NE(msg.find("300"), std::string::npos) << msg;
    EXPECT_TRUE(ssl->Validar("<a>12</a>", arq, msg)) << msg;

    // Same size, new time: only the modification time tells the change.
    const fs::file_time_type antes = fs::last_write_time(arq);
    GravarArquivo(arq, SchemaDoElemento("xs:long"));
    AvancarHora(arq, antes);
    EXPECT_TRUE(ssl->Validar("<a>300</a>", arq, msg)) << msg;
    EXPECT_EQ(msg, "");
}

TEST_F(CacheDeSchemas, ChangedIncludedFileIsCompiledAgain)
{
    const std::string principal = pasta / "principal.xsd";
    GravarArquivo(principal, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                             "<xs:include schemaLocation=\"tipos.xsd\"/>"
                             "<xs:element name=\"a\" type=\"TCodigo\"/></xs:schema>");
    auto tipos = [&](const std::string &padrao) {
        GravarArquivo(pasta / "tipos.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                                           "<xs:simpleType name=\"TCodigo\"><xs:restriction base=\"xs:string\">"
                                           "<xs:pattern value=\"" +
                                               padrao + "\"/></xs:restriction></xs:simpleType></xs:schema>");
    };
    tipos("[0-9]{2}");
    std::string msg;
    EXPECT_TRUE(ssl->Validar("<a>12</a>", principal, msg)) << msg;
    EXPECT_FALSE(ssl->Validar("<a>123</a>", principal, msg));

    tipos("[0-9]{3}"); // the main file stays as it was
    EXPECT_TRUE(ssl->Validar("<a>123</a>", principal, msg)) << msg;
    EXPECT_FALSE(ssl->Validar("<a>12</a>", principal, msg));
}

TEST_F(CacheDeSchemas, UnchangedMarksKeepTheCompiledSchema)
{
    // A file rewritten with the same size and its old time put back is not read again: the first compilation
    // still answers. This is what tells a kept schema from one compiled on every call.
    const std::string arq = pasta / "a.xsd";
    GravarArquivo(arq, SchemaDoElemento("xs:byte"));
    const fs::file_time_type antes = fs::last_write_time(arq);
    std::string msg;
    EXPECT_FALSE(ssl->Validar("<a>300</a>", arq, msg));
    GravarArquivo(arq, SchemaDoElemento("xs:long"));
    fs::last_write_time(arq, antes);
    EXPECT_FALSE(ssl->Validar("<a>300</a>", arq, msg));
    EXPECT_NE(msg.find("300"), std::string::npos) << msg;
}

TEST_F(CacheDeSchemas, BadSchemaIsNotKeptAndItsCorrectionIsUsed)
{
    const std::string arq = pasta / "a.xsd";
    GravarArquivo(arq, "<nao-sou-schema/>");
    std::string msg;
    EXPECT_FALSE(ssl->Validar("<a>1</a>", arq, msg));
    EXPECT_EQ(msg, "Erro: Schema inválido");
    const fs::file_time_type antes = fs::last_write_time(arq);
    GravarArquivo(arq, SchemaDoElemento("xs:int"));
    fs::last_write_time(arq, antes); // even with the old time: a failure leaves nothing behind
    EXPECT_TRUE(ssl->Validar("<a>1</a>", arq, msg)) << msg;
}

TEST_F(CacheDeSchemas, SameSchemaFromSeveralThreadsGivesEachItsOwnAnswer)
{
    // Each thread has its own facade and alternates a valid and an invalid document against the same schema.
    const std::string arq = pasta / "a.xsd";
    GravarArquivo(arq, SchemaDoElemento("xs:byte"));
    {
        std::string msg;
        ASSERT_FALSE(ssl->Validar("<a>300</a>", arq, msg));
    }
    constexpr int kThreads = 6, kVoltas = 200;
    std::vector<int> erros(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            TDFeSSL proprio;
            proprio.setSSLCryptLib(cryOpenSSL);
            proprio.setSSLXmlSignLib(xsLibXml2);
            for (int i = 0; i < kVoltas; ++i)
            {
                std::string msg;
                const bool valido = i % 2 == 0;
                const std::string valor = valido ? std::to_string(i % 100) : std::to_string(200 + i);
                const bool r = proprio.Validar("<a>" + valor + "</a>", arq, msg);
                if (r != valido || (valido ? !msg.empty() : msg.find(valor) == std::string::npos))
                    ++erros[t];
            }
        });
    for (auto &th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(erros[t], 0) << "thread " << t;
}

TEST_F(CacheDeSchemas, SchemaReplacedWhileOtherThreadsValidate)
{
    // One thread keeps rewriting the schema (two versions that both accept 12, only one accepts 300) while the
    // others validate: a schema in use is never freed under them, and 12 is always valid.
    const std::string arq = pasta / "a.xsd";
    GravarArquivo(arq, SchemaDoElemento("xs:byte"));
    std::atomic<bool> fim{false};
    std::thread escritor([&] {
        fs::file_time_type hora = fs::last_write_time(arq);
        for (int i = 0; i < 100; ++i)
        {
            // Each version replaces the file whole, as an installation copies schemas in.
            GravarArquivo(arq + ".novo", SchemaDoElemento(i % 2 ? "xs:long" : "xs:byte"));
            fs::rename(arq + ".novo", arq);
            hora += std::chrono::seconds(1);
            fs::last_write_time(arq, hora);
        }
        fim = true;
    });
    std::vector<int> erros(4, 0);
    std::vector<std::thread> leitores;
    for (size_t t = 0; t < erros.size(); ++t)
        leitores.emplace_back([&, t] {
            TDFeSSL proprio;
            proprio.setSSLCryptLib(cryOpenSSL);
            proprio.setSSLXmlSignLib(xsLibXml2);
            do
            {
                std::string msg;
                if (!proprio.Validar("<a>12</a>", arq, msg))
                    ++erros[t];
            } while (!fim);
        });
    escritor.join();
    for (auto &th : leitores)
        th.join();
    for (size_t t = 0; t < erros.size(); ++t)
        EXPECT_EQ(erros[t], 0) << "thread " << t;
    std::string msg;
    EXPECT_TRUE(ssl->Validar("<a>300</a>", arq, msg)) << msg; // the last version written (xs:long) is in use
}

TEST_F(CacheDeSchemas, RepeatedNFeValidationGivesTheSameMessage)
{
    const std::string nfe = LerArquivo(std::string(KIVO_TEST_DATA_DIR) + "/nfe-teste.xml");
    std::string primeira, segunda;
    EXPECT_FALSE(ssl->Validar(nfe, kSchemaNFe, primeira)); // unsigned: the Signature element is missing
    EXPECT_FALSE(ssl->Validar(nfe, kSchemaNFe, segunda));
    EXPECT_NE(primeira.find("Signature"), std::string::npos) << primeira;
    EXPECT_EQ(primeira, segunda);
}
