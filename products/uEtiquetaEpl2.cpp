// uEtiquetaEpl2: EPL2 price label layouts and the row walk.
#include "products/uEtiquetaEpl2.h"

#include "core/uRotinas.h"
#include "devices/ZOVaETQ.h"

#include <cmath>

namespace
{
// What an element prints, from the label's colunasLinha and the print options.
enum TValor
{
    vD1,
    vD2,
    vFAB,
    vLOC,
    vCOD,
    vBAR,
    vPrecoRS,       // "R$ " + PRE
    vCodigoOuPreco, // "   " + COD with "Código", else "R$ " + PRE
    vRotulo,        // "  " with "Código", else "R$"
    vCOD_PRE,       // COD with "Código", else PRE
    vD1D2,          // D1 + D2
    vEmpresa,       // the company field, first 35 characters, trimmed
    vLoja,          // four blanks and the store's name
};

// Positions are (horizontal, vertical) in tenths of a millimetre, one pair per column; `xPreco` is column 1's
// horizontal position when prices are printed, where it differs. `de`..`ate` cut the value (1-based, 0: whole).
struct TElemento
{
    TValor valor;
    int de = 0, ate = 0;
    int fonte = 2, multH = 1, multV = 1;
    bool reverso = false;
    const char *barras = nullptr; // EPL2 barcode type for a barcode element
    int barra = 2, altura = 0;    // bar width (narrow = wide) and height of a barcode
    int x[3] = {0, 0, 0}, y[3] = {0, 0, 0};
    int xPreco = 0;
};

struct TLayout
{
    const char *modelo;
    int colunas;
    std::vector<TElemento> elementos;
    bool primeiraSempre = false; // column 1 printed even when its D1 is empty
};

TElemento texto(TValor v, int fonte, std::initializer_list<int> xy, bool reverso = false, int de = 0, int ate = 0)
{
    TElemento e;
    e.valor = v;
    e.fonte = fonte;
    e.reverso = reverso;
    e.de = de;
    e.ate = ate;
    int i = 0;
    for (auto it = xy.begin(); it != xy.end(); it += 2, ++i)
    {
        e.x[i] = *it;
        e.y[i] = *(it + 1);
    }
    return e;
}
TElemento barras(const char *tipo, int altura, int barra, std::initializer_list<int> xy)
{
    TElemento e = texto(vBAR, 0, xy);
    e.barras = tipo;
    e.altura = altura;
    e.barra = barra;
    return e;
}
TElemento precoEm(TElemento e, int xPreco)
{
    e.xPreco = xPreco;
    return e;
}
TElemento semMultiplicador(TElemento e)
{
    e.multH = e.multV = 0;
    return e;
}
TElemento multiplicado(TElemento e, int m)
{
    e.multH = e.multV = m;
    return e;
}

// The layouts of the label window's models, chosen by the model's exact description and its columns.
const std::vector<TLayout> &Layouts()
{
    static const std::vector<TLayout> layouts = {
        {"2 Colunas : 4,6cm X 1,5cm",
         2,
         {barras("E80", 80, 2, {40, 1, 500, 1}), texto(vD1, 2, {280, 1, 740, 1}, false, 1, 13),
          texto(vCOD, 2, {280, 25, 740, 25}), texto(vPrecoRS, 2, {310, 50, 760, 50}, true)}},
        {"1 Coluna : 5,8cm X 1,2cm",
         1,
         {barras("E80", 80, 2, {55, 1}), texto(vD1, 2, {315, 1}, false, 1, 19), texto(vCOD, 2, {315, 28}),
          texto(vPrecoRS, 4, {360, 65}, true)}},
        {"1 Coluna  : 50mm X 10mm",
         1,
         {barras("E80", 80, 2, {465, 5}), texto(vD1, 2, {710, 5}, false, 1, 19), texto(vD2, 2, {710, 25}, false, 1, 19),
          texto(vCodigoOuPreco, 4, {750, 45}, true)}},
        {"2 Colunas : 50mm X 30mm",
         2,
         {texto(vEmpresa, 1, {50, 3, 580, 3}), texto(vD1D2, 2, {50, 30, 580, 30}, false, 1, 30),
          texto(vD1D2, 2, {50, 60, 580, 60}, false, 31, 60), barras("E30", 85, 3, {50, 90, 580, 90}),
          texto(vPrecoRS, 4, {50, 200, 580, 210}, true), texto(vCOD, 2, {350, 200, 850, 220})}},
        {"2 Colunas : 50mm X 20mm",
         2,
         {barras("E80", 70, 2, {60, 5, 520, 5}), texto(vD1, 2, {295, 5, 750, 5}, false, 1, 15),
          texto(vD2, 2, {295, 25, 750, 25}, false, 1, 15), texto(vCodigoOuPreco, 3, {335, 50, 790, 50}, true)}},
        {"1 Coluna  : 10cm X 3cm Sem Barras",
         1,
         {texto(vD1, 4, {40, 25}, false, 1, 48), texto(vD1, 4, {40, 75}, false, 49, 107),
          texto(vFAB, 4, {40, 120}, false, 1, 48), texto(vLOC, 4, {40, 175}, true, 1, 48),
          texto(vCOD, 4, {40, 225}, true)}},
        {"2 Colunas : 5cm X 3cm Sem Barras",
         2,
         {texto(vD1, 4, {15, 25, 550, 25}, false, 1, 24), texto(vD1, 4, {15, 75, 550, 75}, false, 25, 48),
          texto(vFAB, 4, {15, 120, 550, 120}, false, 1, 24), texto(vLOC, 4, {15, 175, 550, 175}, true, 1, 24),
          texto(vCOD, 4, {15, 225, 550, 225}, true)}},
        {"3 Colunas : 42mm x 30mm",
         3,
         {texto(vD1, 2, {10, 5, 360, 5, 710, 5}, false, 1, 19), texto(vD2, 2, {10, 25, 360, 25, 710, 25}, false, 1, 19),
          barras("E30", 80, 2, {25, 50, 380, 50, 725, 50}),
          precoEm(texto(vRotulo, 4, {95, 150, 420, 150, 770, 150}), 65),
          precoEm(texto(vCOD_PRE, 4, {125, 150, 470, 150, 820, 150}, true), 115)}},
        {"1 Coluna : 40,00mm X 40,00mm",
         1,
         {texto(vD1, 2, {360, 5}, false, 1, 25), texto(vD1, 2, {360, 35}, false, 26, 76),
          texto(vD2, 2, {360, 65}, false, 1, 25), texto(vD2, 2, {360, 95}, false, 26, 76),
          barras("E30", 80, 2, {400, 150}), multiplicado(texto(vRotulo, 3, {410, 290}), 2),
          multiplicado(texto(vCOD_PRE, 3, {510, 290}, true), 2)}},
    };
    return layouts;
}

const TLayout *layout(const QString &modelo, int colunas)
{
    for (const TLayout &l : Layouts())
        if (modelo == QString::fromUtf8(l.modelo) && colunas == l.colunas)
            return &l;
    return nullptr;
}

QString valor(const TElemento &e, const TEtiquetaSlot &s, const TOpcoesEpl2 &o)
{
    QString v;
    switch (e.valor)
    {
    case vD1: v = s.d1; break;
    case vD2: v = s.d2; break;
    case vFAB: v = s.fab; break;
    case vLOC: v = s.loc; break;
    case vCOD: v = s.cod; break;
    case vBAR: v = s.bar; break;
    case vPrecoRS: v = QStringLiteral("R$ ") + s.pre; break;
    case vCodigoOuPreco: v = o.imprimeCodigo ? QStringLiteral("   ") + s.cod : QStringLiteral("R$ ") + s.pre; break;
    case vRotulo: v = o.imprimeCodigo ? QStringLiteral("  ") : QStringLiteral("R$"); break;
    case vCOD_PRE: v = o.imprimeCodigo ? s.cod : s.pre; break;
    case vD1D2: v = s.d1 + s.d2; break;
    case vEmpresa: v = o.empresa.left(35).trimmed(); break;
    case vLoja: v = QStringLiteral("    ") + o.loja; break;
    }
    return e.de > 0 ? v.mid(e.de - 1, e.ate - e.de + 1) : v;
}

// The PPLA price label, two across: texts without multipliers, an EAN-13 barcode.
const TLayout &LayoutArgox()
{
    static const TLayout l{
        "PPLA",
        2,
        {semMultiplicador(texto(vLoja, 2, {20, 265, 560, 265})), semMultiplicador(texto(vD1, 4, {20, 215, 560, 215})),
         semMultiplicador(texto(vD2, 4, {20, 165, 560, 165})), barras("F", 65, 3, {100, 60, 640, 60}),
         semMultiplicador(texto(vCOD, 2, {20, 100, 560, 100})),
         semMultiplicador(texto(vPrecoRS, 4, {80, 9, 620, 9}, true))},
        true};
    return l;
}

// One row between Ativar and Desativar: the elements of every column to print, then `copias` with `avanco`.
void imprimeLinha(TZOVaETQ &etq, const TOpcoesEpl2 &o, const TLayout *l, const QVector<TEtiquetaSlot> &colunasLinha,
                  int avanco)
{
    etq.Ativar();
    if (l)
        for (int c = 0; c < colunasLinha.size() && c < l->colunas; ++c)
        {
            if (colunasLinha[c].d1.isEmpty() && !(c == 0 && l->primeiraSempre))
                continue;
            for (const TElemento &e : l->elementos)
            {
                const int x = c == 0 && e.xPreco > 0 && !o.imprimeCodigo ? e.xPreco : e.x[c];
                const std::string v = valor(e, colunasLinha[c], o).toStdString();
                if (e.barras)
                    etq.ImprimirBarras(orNormal, e.barras, e.barra, e.barra, e.y[c], x, v, e.altura, becSIM);
                else
                    etq.ImprimirTexto(orNormal, e.fonte, e.multH, e.multV, e.y[c], x, v, 0, e.reverso);
            }
        }
    etq.Imprimir(1, avanco);
    etq.Desativar();
}
} // namespace

bool TemLayoutEpl2(const QString &modelo, int colunas)
{
    return layout(modelo, colunas) != nullptr;
}

int CortaEmLinhas(const QVector<TEtiquetaLinha> &lista, int colunas,
                  const std::function<void(const QVector<TEtiquetaSlot> &)> &linha)
{
    Q_ASSERT(colunas >= 1);
    QVector<TEtiquetaSlot> atual;
    int linhas = 0;
    for (const TEtiquetaLinha &r : lista)
        for (long n = std::lround(r.quantidade); n > 0; --n)
        {
            atual << r.slot;
            if (atual.size() == colunas)
            {
                linha(atual);
                atual.clear();
                ++linhas;
            }
        }
    if (!atual.isEmpty())
    {
        linha(atual);
        ++linhas;
    }
    return linhas;
}

int ImprimeEtiquetasEpl2(TZOVaETQ &etq, const TOpcoesEpl2 &opcoes, const QString &modelo, int colunas,
                         const QVector<TEtiquetaLinha> &lista)
{
    return CortaEmLinhas(lista, colunas, [&](const QVector<TEtiquetaSlot> &linha) {
        ImpEtiquetaZova(etq, opcoes, modelo, colunas, linha);
    });
}

void Configura_Modelo(TZOVaETQ &etq, const TOpcoesEpl2 &opcoes)
{
    etq.setDPI(dpi203);
    etq.setModelo(etqEpl2);
    etq.setPorta(opcoes.porta.toStdString());
    etq.setLimparMemoria(true);
    etq.setAvanco(0);
    etq.setBackFeed(bfOn);
    etq.setUnidade(etqDecimoDeMilimetros);
    etq.setVelocidade(1);
    etq.setTemperatura(opcoes.temperatura);
}

void ImpEtiquetaZova(TZOVaETQ &etq, const TOpcoesEpl2 &opcoes, const QString &modelo, int colunas,
                     const QVector<TEtiquetaSlot> &linha)
{
    // The EPL2 set-up goes before every row: another window may have used the component in between.
    Configura_Modelo(etq, opcoes);
    imprimeLinha(etq, opcoes, layout(modelo, colunas), linha, 0);
}

void ImpEtiquetaArgox(TZOVaETQ &etq, const TOpcoesEpl2 &opcoes, const QVector<TEtiquetaSlot> &linha)
{
    imprimeLinha(etq, opcoes, &LayoutArgox(), linha, 126);
}

void Configura_Modelo_Argox(TZOVaETQ &etq, const TOpcoesEpl2 &opcoes)
{
    etq.setDPI(dpi203);
    etq.setModelo(etqPpla);
    etq.setPorta(opcoes.porta.toStdString());
    etq.setLimparMemoria(true);
    etq.setAvanco(126);
}

int ImprimeEtiquetasArgox(TZOVaETQ &etq, const TOpcoesEpl2 &opcoes, const QVector<TEtiquetaLinha> &lista)
{
    Configura_Modelo_Argox(etq, opcoes);
    return CortaEmLinhas(lista, 2, [&](const QVector<TEtiquetaSlot> &linha) { ImpEtiquetaArgox(etq, opcoes, linha); });
}

const TNutriente kNutrientes[11] = {
    {"pro_nut_valor_calorico", "VALOR CALORICO"},
    {"pro_nut_carboidratos", "CARBOIDRATOS"},
    {"pro_nut_proteinas", "PROTEINAS"},
    {"pro_nut_gorduras_totais", "GORDURAS TOTAIS"},
    {"pro_nut_gorduras_saturadas", "GORDURAS SATURADAS"},
    {"pro_nut_gorduras_trans", "GORDURAS TRANS"},
    {"pro_nut_colesterol", "COLESTEROL"},
    {"pro_nut_fibra_alimentar", "FIBRA ALIMENTAR"},
    {"pro_nut_sodio", "SODIO"},
    {"pro_nut_calcio", "CALCIO"},
    {"pro_nut_ferro", "FERRO"},
};

namespace
{
// A text of the nutrition label: upper case without accents, the printer's fonts having neither.
std::string nutricional(const QString &v)
{
    return fRemoveAcento(v).toUpper().toStdString();
}

// One 11 cm by 7.5 cm label: the product's kind, dates and ingredients on the left, the facts table on the right.
// Positions are (horizontal, vertical) from the label's bottom left, in tenths of a millimetre.
void rotuloNutricional(TZOVaETQ &etq, const TEtiquetaSlot &s, const TNutricaoProduto &n)
{
    const auto texto = [&etq](int fonte, int mult, int x, int y, const std::string &v) {
        etq.ImprimirTexto(orNormal, fonte, mult, mult, y, x, v);
    };
    texto(3, 0, 40, 470, nutricional(n.tipo.left(35)));
    texto(2, 0, 60, 195, nutricional(s.fabricacao.left(20)));
    texto(2, 0, 370, 195, nutricional(s.validade.left(20)));
    texto(2, 0, 250, 415, "INGREDIENTES");
    // Five lines of 40 characters of the ingredients.
    for (int i = 0; i < 5; ++i)
        texto(0, 2, 40, 385 - 30 * i, nutricional(n.ingredientes.mid(40 * i, 40)));
    texto(0, 2, 695, 515, "INFORMACAO NUTRICIONAL");
    texto(0, 2, 750, 485, "PORCAO DE 100G");
    texto(0, 2, 665, 455, "QUANTIDADE");
    texto(0, 2, 855, 455, " PORCAO");
    texto(0, 2, 975, 455, "%VD(*)");
    texto(2, 0, 345, 130, nutricional(s.temperatura.left(20)));
    for (int i = 0; i < 11; ++i)
    {
        const int y = 425 - 30 * i;
        texto(1, 0, 665, y, kNutrientes[i].nome);
        texto(1, 0, 850, y, nutricional(AliD(n.porcao[i], 9)));
        texto(1, 0, 950, y, nutricional(AliD(n.vd[i], 9)));
    }
}
} // namespace

int ImprimeEtiquetasNutricao(TZOVaETQ &etq, const TOpcoesEpl2 &opcoes, const QVector<TEtiquetaLinha> &lista,
                             const std::function<TNutricaoProduto(int idProduto)> &nutricao)
{
    Configura_Modelo_Argox(etq, opcoes);
    // The label stock of this model wants a slow, hot print; other labels keep the component's own settings.
    struct TRestaura
    {
        TZOVaETQ &etq;
        const int velocidade, temperatura;
        ~TRestaura()
        {
            etq.setVelocidade(velocidade);
            etq.setTemperatura(temperatura);
        }
    } restaura{etq, etq.Velocidade(), etq.Temperatura()};
    int enviadas = 0;
    for (const TEtiquetaLinha &r : lista)
    {
        const TNutricaoProduto n = nutricao(r.idProduto);
        for (long q = std::lround(r.quantidade); q > 0; --q)
        {
            etq.Ativar();
            rotuloNutricional(etq, r.slot, n);
            etq.setVelocidade(1);
            etq.setTemperatura(18);
            etq.Imprimir(1, 600);
            etq.Desativar();
            ++enviadas;
        }
    }
    return enviadas;
}
