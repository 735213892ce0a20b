// uSpedBloco0: the block 0 registers both monthly files fill alike from the same kind of rows: participants
// (0150), units (0190) and operation natures (0400). The two writers have their own register classes with the
// same fields, so the routines take the writer's block 0.
#pragma once

#include "core/data/DBConnection.h"
#include "bookkeeping/uSpedComum.h"

#include <QString>

#include <algorithm>
#include <set>
#include <string>

// The units of the items of `itens` (a query with the columns "unidade" and "ucom"), one row each with its first
// description: the rows Registros0190Sped takes.
inline TDBResult UnidadesSped(TDBConnection &c, const QString &itens, const TDBParams &params)
{
    return c.exec(QStringLiteral("SELECT DISTINCT ON (unidade) unidade, ucom AS descricao FROM (") + itens +
                      QStringLiteral(") z WHERE unidade IS NOT NULL ORDER BY unidade, ucom"),
                  params);
}

// The CFOPs of the items of `itens` (a query with the column "cfop") with their descriptions, in the order
// `ordem` names: the rows Registros0400Sped takes.
inline TDBResult NaturezasSped(TDBConnection &c, const QString &itens, const TDBParams &params, const QString &ordem)
{
    return c.exec(QStringLiteral("SELECT DISTINCT z.cfop, cf.cfop_descricao FROM (") + itens +
                      QStringLiteral(") z LEFT JOIN cfop cf ON cf.id::text = z.cfop ORDER BY ") + ordem,
                  params);
}

// One 0150 a participant, in the list's order.
template <class TBloco0>
void Registros0150Sped(TBloco0 &b, const QVector<TParticipanteSped> &pessoas)
{
    for (const TParticipanteSped &pt : pessoas)
    {
        auto &r = b.Registro0150New();
        r.fCOD_PART = pt.codigo;
        r.fNOME = pt.nome;
        r.fCNPJ = pt.cnpj;
        r.fCPF = pt.cpf;
        r.fCOD_PAIS = pt.pais;
        r.fIE = pt.ie;
        r.fCOD_MUN = pt.municipio;
        // The EFD-Contribuições layout names the address field END.
        if constexpr (requires { r.fEND; })
            r.fEND = pt.endereco;
        else
            r.fENDERECO = pt.endereco;
        r.fNUM = pt.numero;
        r.fCOMPL = pt.complemento;
        r.fBAIRRO = pt.bairro;
    }
}

// One 0190 a unit of `un` (columns "unidade", the unit's id, and "descricao") not yet in `unidades`; each row
// advances the progress under `rotulo`.
template <class TBloco0>
void Registros0190Sped(TExecucaoSped &x, TBloco0 &b, const TDBResult &un, std::set<std::string> &unidades,
                       const char *rotulo = "Registro 190 UNIDADE: ")
{
    for (int i = 0; i < un.rows.size(); ++i)
    {
        const std::string id = std::to_string(un.value(i, QStringLiteral("unidade")).toInt());
        x.Progresso(QString::fromUtf8(rotulo), i + 1, un.rows.size());
        if (!unidades.insert(id).second)
            continue;
        auto &u = b.Registro0190New();
        u.fUNID = id;
        u.fDESCR = PlanoSped(un.value(i, QStringLiteral("descricao")));
    }
}

// One 0400 a CFOP of `nat` (columns "cfop" and "cfop_descricao"); the number of natures written.
template <class TBloco0>
int Registros0400Sped(TExecucaoSped &x, TBloco0 &b, const TDBResult &nat)
{
    std::set<std::string> naturezas;
    for (int i = 0; i < nat.rows.size(); ++i)
    {
        const std::string cfop = DigitosSped(nat.value(i, QStringLiteral("cfop")));
        x.Progresso(QStringLiteral("Registro 400 NATUREZA: "), i + 1, nat.rows.size());
        if (cfop.empty() || !naturezas.insert(cfop).second)
            continue;
        auto &n = b.Registro0400New();
        n.fCOD_NAT = cfop;
        n.fDESCR_NAT = PlanoSped(nat.value(i, QStringLiteral("cfop_descricao")));
    }
    return int(naturezas.size());
}

// One 0200 an item of `pr` (columns "cprod", the description column named, "cean", "unidade", "ncm") not yet in
// `produtos`, each row advancing the progress under `rotulo`. The NCM has eight digits: a code of chapters 01 to 09
// read as a number gets its leading zero back, and its chapter (COD_GEN) is its first two digits.
template <class TBloco0>
void Registros0200Sped(TExecucaoSped &x, TBloco0 &b, const TDBResult &pr, const QString &colunaDescricao,
                       std::set<std::string> &produtos, const char *rotulo = "Registro 200 PRODUTO: ")
{
    for (int i = 0; i < pr.rows.size(); ++i)
    {
        auto v = [&](const QString &col) { return pr.value(i, col); };
        const std::string cod = TextoSped(v(QStringLiteral("cprod")));
        x.Progresso(QString::fromUtf8(rotulo), i + 1, pr.rows.size());
        if (!produtos.insert(cod).second)
            continue;
        auto &it = b.Registro0200New();
        it.fCOD_ITEM = cod;
        std::string descr = PlanoSped(v(colunaDescricao));
        descr.erase(std::remove(descr.begin(), descr.end(), '|'), descr.end());
        it.fDESCR_ITEM = descr;
        it.fCOD_BARRA = PlanoSped(v(QStringLiteral("cean")));
        it.fUNID_INV = std::to_string(v(QStringLiteral("unidade")).toInt());
        // TIPO_ITEM stays as the register starts: goods for resale.
        QString ncm = QString::fromStdString(DigitosSped(v(QStringLiteral("ncm"))));
        if (!ncm.isEmpty())
            ncm = ncm.rightJustified(8, QLatin1Char('0'));
        it.fCOD_NCM = ncm.toStdString();
        it.fCOD_GEN = ncm.left(2).toStdString();
        it.fALIQ_ICMS = 0.0;
    }
}
