// VendaNfceBench: the counter sale with its NFC-e, as the window saves it (the checks, the sale of ten items and
// three payments with its receivables, then the NFC-e generated and queued), beside its floor: the same rows,
// the sale's and the NFC-e's mirror, by plain INSERTs in one transaction. First a sale alone, fifty times; then
// twenty workstations at once, each a thread with its own data modules and connections, fifty sales each over
// thirty shared products and five customers, beside twenty connections writing the same rows plainly.
// Needs the throwaway cluster with the schema template:
//   scripts/test-db.sh start "$PWD/build/testdb" "$PWD/build/core/schema/tests/kivo_modelo_banco"
//   build/bench/sales/kivo_sales_nfce_bench
//   scripts/test-db.sh stop "$PWD/build/testdb"
#include "bench/BancoBench.h"
#include "bench/sales/LojaVendaNfce.h"

#include <QApplication>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace
{
using namespace vendabench;

constexpr int kSozinha = 50;

TLoja gLoja;

// The floor of the NFC-e: the rows of `modelo` written again for document `documento`, one plain INSERT per
// row, each row's parent by the id its copy got; then, as the generation does, its number taken from its series
// and written into the header and the invoice.
void CopiaNfe(TDBConnection &c, const TDocumentoNfe &modelo, int documento)
{
    std::map<std::string, std::map<qlonglong, QVariant>> novos;
    auto insere = [&](const TTabelaNfe &t, const void *linha) {
        QStringList nomes, valores;
        TDBParams p;
        qlonglong antigo = 0;
        for (const TColunaNfe &col : t.colunas)
        {
            const QString nome = QLatin1String(col.nome);
            QVariant v = col.le(linha);
            if (nome == QLatin1String("id"))
            {
                antigo = v.toLongLong();
                continue;
            }
            if (*t.ligacao && nome == QLatin1String(t.ligacao))
                v = novos[t.pai][v.toLongLong()];
            else if (nome == QLatin1String("id_documento"))
                v = documento;
            else if (nome == QLatin1String("nnf") || nome == QLatin1String("nfat"))
                v = QStringLiteral("0"); // the number comes last, below
            nomes << nome;
            valores << QLatin1Char(':') + nome;
            p.append({nome, v});
        }
        novos[t.nome][antigo] =
            c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                       .arg(QLatin1String(t.nome), nomes.join(QLatin1Char(',')), valores.join(QLatin1Char(','))),
                   p)
                .rows[0][0];
    };
#define KIVO_NFE_COPIA_1(T, tabela)                                                                                    \
    for (const T &l : modelo.tabela)                                                                                   \
        insere(T::Tabela(), &l);
#define KIVO_NFE_COPIA_0(T, tabela)
#define KIVO_NFE_TABELA(T, tabela, pai, doc) KIVO_NFE_COPIA_##doc(T, tabela)
#include "issuing/unDmNfeColunas.inc"
#undef KIVO_NFE_COPIA_0
#undef KIVO_NFE_COPIA_1
    const QVariant n = TomaNumeroPiso(c, kSeriePisoNfce);
    for (const auto &[tabela, coluna] : {std::pair{"nfe_ide", "nnf"}, std::pair{"nfe_cobr_fat", "nfat"}})
        for (const auto &linha : novos[tabela])
            c.exec(QStringLiteral("UPDATE %1 SET %2 = :n WHERE id = :id")
                       .arg(QLatin1String(tabela), QLatin1String(coluna)),
                   {{QStringLiteral("n"), n}, {QStringLiteral("id"), linha.second}});
}

void Imprime(const char *oQue, const TNumeros &n)
{
    std::printf("  %-34s mediana %7.1f ms, 95%% %7.1f ms, pior %7.1f ms\n", oQue, n.mediana, n.p95, n.pior);
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TBancoBench banco;
    if (!IniciaBancoBench(banco, [](TDBConnection &c) { PreencheLojaNfce(c, gLoja); }))
        return 2;
    LigaServicos();
    AbreNfe();

    // A sale alone: fifty with their NFC-e on a warm module, then the floor of the same rows fifty times.
    std::vector<double> sozinha, pisoSozinha;
    int proximo = 0;
    const std::function<int()> produtos = [&] { return 100001 + (proximo++ % kCompartilhados); };
    try
    {
        for (int k = -1; k < kSozinha; ++k)
        {
            TVenda venda = MontaVenda(produtos);
            const double ms = Salva(venda, gLoja, gLoja.clientes[size_t(k + 1) % gLoja.clientes.size()], true);
            if (k >= 0)
                sozinha.push_back(ms);
        }
    }
    catch (const std::exception &e)
    {
        std::fprintf(stderr, "venda sozinha: %s\n", e.what());
        return 1;
    }
    const int idModelo = banco.conn->exec(QStringLiteral("SELECT max(id) FROM nfe")).rows[0][0].toInt();
    const std::optional<TDocumentoNfe> modelo = LeDocumentoNfe(*banco.conn, idModelo);
    if (!modelo)
        return 1;
    const auto piso = [&](TDBConnection &c, const std::function<int()> &p, std::pair<int, int> cliente) {
        return InsereLinhas(c, gLoja, p, cliente, [&](int documento) { CopiaNfe(c, *modelo, documento); });
    };
    for (int k = -1; k < kSozinha; ++k)
    {
        const double ms = piso(*banco.conn, produtos, gLoja.clientes[0]);
        if (k >= 0)
            pisoSozinha.push_back(ms);
    }
    FechaNfe();

    // Twenty workstations at once; the run before each one's first timed sale logs it in and warms it.
    std::mutex inicio;
    const std::vector<double> salvas =
        Concorrente(kEstacoes, kVendasPorEstacao, kCompartilhados, [&](int e, int v, const std::function<int()> &p) {
            thread_local std::unique_ptr<TDM> modulo;
            if (v < 0)
            {
                modulo = ModuloDaEstacao(inicio);
                AbreNfe();
            }
            TVenda venda = MontaVenda(p);
            const double ms = Salva(venda, gLoja, gLoja.clientes[size_t(e + v + 1) % gLoja.clientes.size()], true);
            if (v == kVendasPorEstacao - 1)
            {
                std::lock_guard<std::mutex> l(inicio);
                FechaNfe();
                modulo.reset();
            }
            return ms;
        });
    const std::vector<double> pisoConcorrente =
        Concorrente(kEstacoes, kVendasPorEstacao, kCompartilhados, [&](int e, int v, const std::function<int()> &p) {
            thread_local std::unique_ptr<TDBConnection> c;
            if (v < 0)
                c = TestConnection(QStringLiteral("piso"));
            const double ms = piso(*c, p, gLoja.clientes[size_t(e + v + 1) % gLoja.clientes.size()]);
            if (v == kVendasPorEstacao - 1)
                c.reset();
            return ms;
        });
    const size_t total = size_t(kEstacoes * kVendasPorEstacao);
    if (salvas.size() != total || pisoConcorrente.size() != total)
        return 1;

    // Every sale its NFC-e, and their numbers gapless and each once.
    const TDBResult n = banco.conn->exec(
        QStringLiteral("SELECT count(*), count(DISTINCT i.nnf), max(i.nnf) - min(i.nnf) + 1 FROM nfe_ide i JOIN nfe n "
                       "ON n.id = i.id_nfe WHERE i.nnf < 900000"));
    const qlonglong notas = n.rows[0][0].toLongLong();
    // The sales alone with their warm-up, the workstations' with theirs.
    const bool numeracao = notas == qlonglong(total + kSozinha + 1 + kEstacoes) && n.rows[0][1].toLongLong() == notas &&
                           n.rows[0][2].toLongLong() == notas;

    const TNumeros s = Resume(sozinha), fs = Resume(pisoSozinha), c = Resume(salvas), fc = Resume(pisoConcorrente);
    std::printf("Venda de 10 itens e 3 pagamentos com a sua NFC-e\n");
    std::printf("Uma venda sozinha (%d vezes):\n", kSozinha);
    Imprime("venda com NFC-e:", s);
    Imprime("as mesmas linhas por INSERTs:", fs);
    const bool sozinhaDentro = s.mediana / fs.mediana <= 2.0;
    std::printf("  razão das medianas %.2fx (alvo 2x): %s\n", s.mediana / fs.mediana,
                sozinhaDentro ? "dentro" : "ACIMA");
    std::printf("%d estações, %d vendas cada, %d produtos e %zu clientes em comum:\n", kEstacoes, kVendasPorEstacao,
                kCompartilhados, gLoja.clientes.size());
    Imprime("venda com NFC-e:", c);
    Imprime("as mesmas linhas por INSERTs:", fc);
    const bool concorrenteDentro = ImprimeAlvo(c, fc);
    std::printf("  números das NFC-e: %lld, %s\n", notas, numeracao ? "sem lacuna nem repetição" : "COM FALHA");
    return numeracao && sozinhaDentro && concorrenteDentro ? 0 : 1;
}
