// PassagemNfceBench: the monitor's pass that sends twenty queued NFC-e to the local test authority over HTTPS
// with the company's certificate and stores what it answers, beside its floor: the same requests (the envelopes
// the authority received from that pass, to the same addresses) posted by a plain HTTPS client with the same
// certificate to a second authority. Five rounds of each, medians compared.
// Needs the throwaway cluster with the schema template:
//   scripts/test-db.sh start "$PWD/build/testdb" "$PWD/build/core/schema/tests/kivo_modelo_banco"
//   build/bench/monitor/bench_monitor_nfce
//   scripts/test-db.sh stop "$PWD/build/testdb"
#include "core/catalogues/uCodigos.h"
#include "bench/BancoBench.h"
#include "bench/LojaNfceBench.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "issuing/unDmNFE.h"
#include "monitor/uEnviosNFe.h"
#include "monitor/unMonitorKivo.h"
#include "testing/AutoridadeTeste.h"
#include "testing/DFeTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace
{
// Each round queues fresh notes with NfceNaFila, times the window's ExecutarFila over them, and
// then times TClienteSimples resending the envelopes that the first authority recorded during that
// pass. Main builds the chain in order: preenche loads the database, TDmNfe generates and sends
// the notes, and LigaEnviosNFe joins it to the window. Both timings cover the same requests, so
// their ratio is what the monitor adds over plain HTTPS. The ratio is printed and does not change
// the exit code.
constexpr int kRodadas = 5;
constexpr int kPorPassagem = 20;

// Runs once, before any note is generated. NfceNaFila depends on the ids written here: client
// address 900001, and products and lots 900001 to 900010.
void preenche(TDBConnection &c)
{
    const kivotest::TCertificadosTeste &cert = kivotest::TCertificadosTeste::Instancia();
    QFile pfx(QString::fromStdString(cert.PFXModerno));
    if (!pfx.open(QIODevice::ReadOnly))
        throw std::runtime_error("certificado de teste ausente");
    c.execScript(LojaNfceSql());
    // The certificate goes in as the bytes of the PFX file with its password, and the expiry is
    // counted from today, so the stored date is ahead whenever the bench runs.
    c.exec(QStringLiteral("UPDATE empresa SET emp_cert_arquivo = :a, emp_cert_senha = :s, emp_cert_vencimento = "
                          "CURRENT_DATE + 30 WHERE id = 1"),
           {{QStringLiteral("a"), pfx.readAll()}, {QStringLiteral("s"), QString::fromStdString(cert.Senha)}});
    // The engine's settings, as the parameters window leaves them; the schemas are the project's copies.
    const std::pair<int, QString> parametros[] = {
        {6, QStringLiteral("2")},
        {111, QStringLiteral("4.00")},
        {126, QStringLiteral("4.00")},
        {112, QStringLiteral("1")},
        {113, QStringLiteral("libOpenSSL")},
        {114, QStringLiteral("cryOpenSSL")},
        {115, QStringLiteral("httpOpenSSL")},
        {116, QStringLiteral("xsLibXml2")},
        {11, QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4")},
    };
    // Each value is written to the general table and to company 1. The company's row is deleted
    // before the insert, so one left by the shop's SQL can neither clash with the new value nor
    // outlive it.
    for (const auto &[id, valor] : parametros)
    {
        const TDBParams p{{QStringLiteral("i"), id}, {QStringLiteral("v"), valor}};
        c.exec(QStringLiteral("UPDATE parametro SET par_valor = :v WHERE id = :i"), p);
        c.exec(QStringLiteral("DELETE FROM empresa_parametro WHERE id_parametro = :i AND id_empresa = 1"), p);
        c.exec(QStringLiteral("INSERT INTO empresa_parametro (id_empresa, id_parametro, emp_par_valor) VALUES (1, :i, "
                              ":v)"),
               p);
    }
    // Product and lot share the same id, 900000 + g, which lets the sale's insert use one
    // expression for both columns.
    c.execScript(QStringLiteral(
        "INSERT INTO pessoa (id, pes_nome, pes_cpf) VALUES (900001, 'CLIENTE', '52998224725');"
        "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco, pes_end_numero, "
        "pes_end_bairro, pes_end_cep, id_cidade, pes_end_indicador_ie) VALUES (900001, 900001, 2001, 'RUA DOIS', "
        "'20', 'VILA', '01002000', 3550308, 9);"
        "INSERT INTO produto (id, pro_codigo, pro_descricao, id_ncm, id_unidade_medida, pro_servico) SELECT "
        "900000 + g, g::text, 'PRODUTO ' || g, 22011000, 1, false FROM generate_series(1, 10) g;"
        "INSERT INTO produto_lote (id, id_produto) SELECT 900000 + g, 900000 + g FROM generate_series(1, 10) g;"));
}

// A cash sale of ten items written as the counter leaves it, and its NFC-e generated and queued.
int NfceNaFila(TDBConnection &c, TDmNfe &nfe)
{
    // RETURNING hands back the id the database gave the sale; the items, the instalment and the
    // note are all tied to it.
    const int doc = c.exec(QStringLiteral("INSERT INTO documento (id_empresa, id_operacao, id_pessoa_endereco, "
                                          "doc_numero) VALUES (1, 1, 900001, 1) RETURNING id"))
                        .rows[0][0]
                        .toInt();
    const TDBParams p{{QStringLiteral("d"), doc}};
    c.exec(QStringLiteral("INSERT INTO documento_produto (id_documento, id_produto, id_produto_lote, "
                          "doc_pro_quantidade, doc_pro_valor_unitario_bruto) SELECT :d, 900000 + g, 900000 + g, g, "
                          "1.5 * g FROM generate_series(1, 10) g"),
           p);
    // The single instalment must equal the sum of the items. Item g has quantity g at 1.5 * g, so
    // it is worth 1.5 * g²; the squares of 1 to 10 add up to 385, and 1.5 * 385 = 577.50. Changing
    // the number of items or their prices means changing this value too.
    c.exec(QStringLiteral("INSERT INTO documento_parcela (id_documento, id_ti_tipo_parcela, id_tipo_pagamento, "
                          "doc_par_valor, doc_par_vencimento, seq_parcela) VALUES (:d, 11001, 1, 577.50, CURRENT_DATE, "
                          "1)"),
           p);
    qint64 id = 0;
    if (!nfe.GerarNotaFiscal(doc, 13, true, 0, id))
        throw std::runtime_error("NFC-e não gerada");
    return int(id);
}

// Write callback for libcurl. Returning the full byte count says the answer was consumed; a
// smaller number would abort the transfer, and with no callback the body would go to standard
// output.
size_t Descarta(char *, size_t tamanho, size_t n, void *)
{
    return tamanho * n;
}

// The plain client: one handle with the certificate, every request posted as SOAP 1.2 with its action.
class TClienteSimples
{
public:
    // Takes only the server's base address from the service table for SP, since the path of each
    // request comes from the recorded one. If no entry holds an HTTPS address, fBase stays empty
    // and main stops on vazio().
    explicit TClienteSimples(const kivotest::TAutoridadeTeste &destino) : fCurl(curl_easy_init())
    {
        const kivotest::TCertificadosTeste &cert = kivotest::TCertificadosTeste::Instancia();
        for (const std::string &l : destino.TabelaServicos("SP"))
        {
            // The pattern stops at the first slash after the host, so scheme, host and port are
            // kept and the service path is dropped.
            std::smatch m;
            if (std::regex_search(l, m, std::regex("https://[^/]+")))
            {
                fBase = m.str();
                break;
            }
        }
        // The test authority's certificate is signed by its own CA, so libcurl needs that file for
        // its default server verification to pass.
        curl_easy_setopt(fCurl, CURLOPT_CAINFO, destino.ArquivoCA().c_str());
        // The same certificate as the company's A1, from its PEM files.
        fChave = cert.Pasta + "/a1.key";
        curl_easy_setopt(fCurl, CURLOPT_SSLCERT, cert.CertPEM.c_str());
        curl_easy_setopt(fCurl, CURLOPT_SSLKEY, fChave.c_str());
        curl_easy_setopt(fCurl, CURLOPT_WRITEFUNCTION, Descarta);
        // The test authority closes each connection after its answer and resumes no TLS session.
        curl_easy_setopt(fCurl, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    }
    ~TClienteSimples() { curl_easy_cleanup(fCurl); }
    // Returns true only when the transfer completed and the HTTP status was 200. The handle keeps
    // its options between calls, so address, headers, body and size are set again for each
    // request.
    bool envia(const kivotest::TPedidoSefaz &p)
    {
        const std::string url = fBase + p.Caminho;
        // libcurl keeps a pointer to this list without copying it, so it can be freed only after
        // curl_easy_perform has returned.
        curl_slist *cabecalhos = curl_slist_append(
            nullptr, ("Content-Type: application/soap+xml; charset=utf-8; action=\"" + p.Acao + "\"").c_str());
        curl_easy_setopt(fCurl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(fCurl, CURLOPT_HTTPHEADER, cabecalhos);
        // The body is not copied either: it points into p.Envelope, which must stay unchanged
        // until the request ends. Setting it also makes the request a POST.
        curl_easy_setopt(fCurl, CURLOPT_POSTFIELDS, p.Envelope.c_str());
        curl_easy_setopt(fCurl, CURLOPT_POSTFIELDSIZE, long(p.Envelope.size()));
        const CURLcode r = curl_easy_perform(fCurl);
        // Stays 0 when no HTTP answer arrived, which tells a connection failure from a refusal in
        // the message below.
        long status = 0;
        curl_easy_getinfo(fCurl, CURLINFO_RESPONSE_CODE, &status);
        curl_slist_free_all(cabecalhos);
        if (r != CURLE_OK || status != 200)
            std::fprintf(stderr, "%s: %s (HTTP %ld)\n", url.c_str(), curl_easy_strerror(r), status);
        return r == CURLE_OK && status == 200;
    }
    bool vazio() const { return fBase.empty(); }

private:
    CURL *fCurl;
    std::string fBase, fChave;
};

} // namespace

// Exits with 2 when the database cannot be prepared, and with 1 when there is no floor address, a
// pass fails, a note is left unauthorised or a resent request fails.
int main(int argc, char **argv)
{
    // Must be set before QApplication is built, because the platform is chosen there; it lets the
    // window exist without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    TBancoBench banco;
    if (!IniciaBancoBench(banco, preenche))
        return 2;
    // Two separate authorities, so the resent requests never enter the list of sefaz, from which
    // each round's requests are cut.
    kivotest::TAutoridadeTeste sefaz, piso;
    TPerguntaNfeRegistro pergunta;
    auto nfe = std::make_unique<TDmNfe>();
    DmNfe = nfe.get();
    nfe->setPergunta(&pergunta);
    TEnviosProgramados envios;
    auto janela = std::make_unique<TdfmMonitorKivo>(envios);
    // This one logs to the window, so it can be created only after it; until then the plain one
    // above serves the module.
    TPerguntaNfeRegistro perguntaMonitor([&](const QString &l) { janela->GerarLog(l); });
    nfe->setPergunta(&perguntaMonitor);
    LigaEnviosNFe(
        envios, *nfe, [&](const QString &l) { janela->GerarLog(l); },
        [&](const QString &l) { janela->mmLog->appendPlainText(l); },
        [&](const QString &t) { janela->MostraStatusMotor(t); });
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    motor.Configuracoes().WebServices().Params = sefaz.TabelaServicos("SP");
    motor.Configuracoes().WebServices().setArquivoCA(sefaz.ArquivoCA());
    // Replaces the engine's wait with nothing, so pauses do not count in the measured time.
    motor.Aguardar = [](unsigned) {};
    TClienteSimples cliente(piso);
    if (cliente.vazio())
        return 1;

    std::vector<double> passagens, simples;
    // Starting at -1 gives six rounds, of which rounds 0 to 4 are kept.
    for (int rodada = -1; rodada < kRodadas; ++rodada)
    {
        for (int k = 0; k < kPorPassagem; ++k)
            NfceNaFila(*banco.conn, *nfe);
        // The authority's list grows over all rounds. With 40 requests already there, this pass's
        // own start at index 40.
        const size_t antes = sefaz.Pedidos().size();
        const auto inicio = std::chrono::steady_clock::now();
        if (!janela->ExecutarFila())
            return 1;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
        // Counts over the whole table, which works because each earlier round had to end with
        // zero. The elapsed time was taken before this query, so the check costs the pass nothing.
        const int naFila = banco.conn
                               ->exec(QStringLiteral("SELECT count(*) FROM nfe WHERE id_status <> :aprovada"),
                                      {P("aprovada", stnAprovada)})
                               .rows[0][0]
                               .toInt();
        if (naFila != 0)
        {
            std::fprintf(stderr, "%d NFC-e não autorizadas:\n%s\n", naFila,
                         janela->mmLogGeral->toPlainText().toUtf8().constData());
            return 1;
        }
        // The copy and the cut are made before the second clock starts, so only the sending is
        // timed.
        const std::vector<kivotest::TPedidoSefaz> todos = sefaz.Pedidos();
        const std::vector<kivotest::TPedidoSefaz> pedidos(todos.begin() + qsizetype(antes), todos.end());
        const auto inicioSimples = std::chrono::steady_clock::now();
        for (const kivotest::TPedidoSefaz &p : pedidos)
            if (!cliente.envia(p))
                return 1;
        const double msSimples =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicioSimples).count();
        // The first round warms both sides.
        if (rodada >= 0)
        {
            passagens.push_back(ms);
            simples.push_back(msSimples);
            std::printf("rodada %d: %zu pedidos, passagem %.1f ms, cliente simples %.1f ms\n", rodada + 1,
                        pedidos.size(), ms, msSimples);
        }
    }
    // Above 1 the pass is slower than the plain client: 120 ms against 100 ms prints 1.20x.
    const double m = Mediana(passagens), s = Mediana(simples);
    std::printf("Passagem do monitor com %d NFC-e na fila: mediana %.1f ms; os mesmos pedidos por um cliente HTTPS "
                "simples %.1f ms: %.2fx (alvo 1.2x)\n",
                kPorPassagem, m, s, m / s);
    // The window goes first, while the module its senders were joined to still exists, and both go
    // before QApplication.
    janela.reset();
    nfe.reset();
    curl_global_cleanup();
    return 0;
}
