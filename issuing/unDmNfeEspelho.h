// unDmNfeEspelho: the one writer of a group of the NF-e model into its row of the mirror, driven by the group's
// field rows (fiscal/nfe/pcnNFeCampos.h), the rows the issuing load reads the mirror back with: a row added to a
// group is written by every road that writes the group through it (supplier entry, bulk import, issuing) and read
// back by the load.
#pragma once

#include "base/ZOVaUtil.h"
#include "issuing/unDmNfeConversao.h"
#include "issuing/unDmNfeTabelas.h"
#include "fiscal/nfe/pcnNFeCampos.h"

#include <QLatin1String>
#include <QVariant>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// The column of `tabela` called `nome` (any case); null when the table has none.
inline const TColunaNfe *ColunaNfe(const TTabelaNfe &tabela, std::string_view nome)
{
    const QLatin1String n(nome.data(), qsizetype(nome.size()));
    for (const TColunaNfe &x : tabela.colunas)
        if (n.compare(QLatin1String(x.nome), Qt::CaseInsensitive) == 0)
            return &x;
    return nullptr;
}

// The column a field row names, when it is of a kind that keeps the row's element; a column the table lacks, or
// one of another kind, is a slip in the rows and stops every load and every write.
template <class G>
const TColunaNfe &ColunaDoValor(const TTabelaNfe &tabela, const TValorGrupo<G> &c)
{
    using K = TTipoColunaNfe;
    const TColunaNfe *col = ColunaNfe(tabela, c.coluna);
    const TTipoValorGrupo tipo = TipoValor(c);
    const bool deste = col && (tipo == tgCodigo  ? col->tipo == K::Texto || col->tipo == K::Inteiro
                               : tipo == tgTexto ? col->tipo == K::Texto || (c.textoInteiro && col->tipo == K::Inteiro)
                               : tipo == tgMoeda || tipo == tgDecimal ? col->tipo == K::Numero
                               : tipo == tgData                       ? col->tipo == K::Data
                               : tipo == tgDataHora                   ? col->tipo == K::DataHora
                               : c.inteiro64                          ? col->tipo == K::Grande
                                                                      : col->tipo == K::Inteiro);
    if (!deste)
        throw std::logic_error("Coluna " + std::string(c.coluna) + " de outro tipo ou fora da tabela " + tabela.nome);
    return *col;
}

// The mirror's value of one element: what the load reads back as the same element. An empty text, a zero whole
// number and an empty date are absent (null), so the load gives them the row's default as it does to a column
// never filled; a code is always written, as its number in a whole-number column.
template <class G>
QVariant ValorEspelhoNfe(const G &grupo, const TValorGrupo<G> &c, const TColunaNfe &col)
{
    switch (TipoValor(c))
    {
    case tgTexto:
    {
        const QString t = QString::fromStdString(grupo.*c.texto).trimmed();
        if (t.isEmpty())
            return {};
        if (col.tipo == TTipoColunaNfe::Inteiro)
        {
            bool ok = false;
            const int n = t.toInt(&ok);
            return ok ? QVariant(n) : QVariant();
        }
        return t;
    }
    case tgInteiro:
    {
        const int64_t n = Inteiro(c, grupo);
        if (n == 0)
            return {};
        return c.inteiro64 ? QVariant(qint64(n)) : QVariant(int(n));
    }
    case tgCodigo:
    {
        const QString t = QString::fromStdString(c.codigo.texto(grupo));
        if (col.tipo != TTipoColunaNfe::Inteiro)
            return t;
        bool ok = false;
        const int n = t.toInt(&ok);
        return ok ? QVariant(n) : QVariant();
    }
    case tgData:
    {
        const QDateTime d = DataHoraQt(grupo.*c.data);
        return d.isValid() ? QVariant(d.date()) : QVariant();
    }
    case tgDataHora:
    {
        const QDateTime d = DataHoraQt(grupo.*c.dataHora);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case tgDecimal: return QString::fromStdString((grupo.*c.decimal).toText());
    case tgMoeda: return QString::fromStdString(TDecimal(grupo.*c.membro).toText());
    case tgNenhum: break;
    }
    return {};
}

// Writes the elements of `grupo` into its mirror row through the group's rows: each row that names a column
// puts its element there; a CNPJ of up to eleven digits goes to the row's CPF column. Columns no row names are
// the caller's (ids, links, what the road knows beyond the document).
template <class Linha, class G>
void GravaGrupoNfe(const G &grupo, Linha &linha, std::span<const TValorGrupo<G>> campos = ValoresGrupo<G>())
{
    const TTabelaNfe &tabela = Linha::Tabela();
    for (const TValorGrupo<G> &c : campos)
    {
        if (c.coluna.empty() || TipoValor(c) == tgNenhum)
            continue;
        const TColunaNfe *col = &ColunaDoValor(tabela, c);
        const QVariant v = ValorEspelhoNfe(grupo, c, *col);
        if (TipoValor(c) == tgTexto && !c.colunaCPF.empty() && !v.isNull())
        {
            if (OnlyNumber(v.toString().toStdString()).size() <= 11)
            {
                col = ColunaNfe(tabela, c.colunaCPF);
                if (!col)
                    throw std::logic_error("Coluna " + std::string(c.colunaCPF) + " fora da tabela " + tabela.nome);
            }
        }
        col->grava(&linha, v);
    }
}

// The issuer's row of the mirror from the model's issuer: its address with it, and its regime, which the load
// also reads by hand.
void GravaEmitenteNfe(const TEmit &emitente, TNfe_emit &linha);
// The recipient's row from the model's recipient, with what the load reads by hand: the phone kept as a number,
// the taxpayer indicator and the state registration.
void GravaDestinatarioNfe(const TDest &destinatario, TNfe_dest &linha);
// An item's product row from the model's product, with what the load reads by hand: the NCM as its text and the
// item of the order as its number. Ids, links and the converted CFOP are the caller's.
void GravaProdutoNfe(const TProd &produto, TNfe_det_prod &linha);
// The identification's row from the model's identification through `campos` (every row by default); the numbers
// the table requires (UF, code, series, number, kind, place of the event) that the rows leave absent for a zero
// are stored as 0, as a series 0 is a series.
void GravaIdentificacaoNfe(const TIde &ide, TNfe_ide &linha,
                           std::span<const TValorGrupo<TIde>> campos = ValoresGrupo<TIde>());
