// unImpressaoPedido: the plain-text printout of a sale document for a dot-matrix printer (Epson ESC/P).
#include "core/unImpressaoPedido.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"

#include "base/ZOVaUtil.h"
#include "core/data/DBConnection.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "devices/ZOVaDevice.h"

#include <stdexcept>

namespace
{
// Epson ESC/P codes (ESC/P Reference Manual: SI condensed, DC2 condensed off, SO double width for the line,
// ESC "2" 1/6-inch spacing, ESC "C" page length in lines, ESC "G"/"H" double strike on and off, FF form feed).
const QString SI = QStringLiteral("\x0F");
const QString DC2 = QStringLiteral("\x12");
const QString SO = QStringLiteral("\x0E");
const QString ESC = QStringLiteral("\x1B");
const QString FF = QStringLiteral("\x0C");
const QString NL = QStringLiteral("\r\n");

QString L(const QString &x, int n)
{
    return FullFill(x, n, QLatin1Char(' '));
}
QString R(const QString &x, int n)
{
    return AliD(x, n);
}
QString C(const QString &x, int n)
{
    return PadC(x, n);
}
QString A(const QString &x)
{
    return fRemoveAcento(x);
}
// "#,###,##0.00" with the regional separators, rounded half away from zero.
QString M(Currency v)
{
    return TextoValor(v);
}
QString M(const TDecimal &v)
{
    return M(v.arredonda(2));
}
// "#0.00" with the regional decimal separator.
QString M0(Currency v)
{
    return QString::fromStdString(v.toText(2, ','));
}
// Quantity x unit value to the cent; a quantity has at most four decimals, so its fifteen digits carry it.
Currency ValorItem(double quantidade, const TDecimal &unitario)
{
    return TDecimal::fromDouble(quantidade).vezes(unitario, 2);
}
// A numeric column read as its server text; NULL is 0.
TDecimal Decimal(const QString &texto)
{
    return texto.trimmed().isEmpty() ? TDecimal() : TDecimal::fromText(texto.trimmed().toStdString());
}
// A quantity as the float-to-text of the regional formats ("3", "1,5").
QString Q(double v)
{
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}
const QString D = QString(130, QLatin1Char('-'));
} // namespace

QByteArray TextoPedido(const TPedidoImpressao &p)
{
    QString t;
    t += SI + ESC + QStringLiteral("2") + ESC + QStringLiteral("C!");
    t += SI + SO + C(A(p.empresa), 65) + NL;
    t +=
        DC2 + C(A(p.empEndereco + QStringLiteral(", ") + p.empNumero + QStringLiteral("  FONE:") + p.empFone), 80) + NL;
    t += SI + D + NL;
    t += SI + SO + (p.romaneio ? QStringLiteral("ROMANEIO : ") : QStringLiteral("ORCAMENTO : ")) + p.docNumero +
         QStringLiteral(" Vend: ") + A(p.vendedor).left(13) + QStringLiteral("  Emissao:") + p.emissao + SI;
    t += QStringLiteral("Nome: ") + ESC + QStringLiteral("G") + p.idPessoa + QStringLiteral(" ") + L(A(p.cliente), 40) +
         ESC + QStringLiteral("H") + QStringLiteral("C.N.P.J/ CPF: ") + L(p.cnpjCpf, 20) + NL;
    t += QStringLiteral("Endereco: ") + L(A(p.endereco) + QStringLiteral(" - ") + A(p.numero), 50) +
         QStringLiteral("Bairro/ Distrito: ") + L(A(p.bairro), 25) + QStringLiteral(" CEP: ") + p.cep + NL;
    t += QStringLiteral("Municipio: ") + L(A(p.cidade), 48) + QStringLiteral("Fone/ Fax: ") + L(p.fone, 25) +
         QStringLiteral("UF: ") + L(p.uf, 6) + QStringLiteral("IE: ") + L(p.ieRg, 22) + NL;
    t += D + NL;
    t += (p.valorLista
              ? QStringLiteral("Codigo     Descricao                                                   Uni      "
                               "QTD    Preco Lista   Preco Unit.     Preco Total")
              : QStringLiteral("Codigo     Descricao                                                   Uni      "
                               "QTD        Preco Unit.               Preco Total")) +
         NL;
    t += D + NL;

    int linhas = 1;
    Currency total, desconto;
    const QString cinco(5, QLatin1Char(' '));
    for (const auto &i : p.itens)
    {
        t += L(i.codigo, 10) + QStringLiteral(" ") + A(L(i.animal + QStringLiteral(" - ") + i.descricao, 58)) +
             QStringLiteral("   ") + L(i.unidade, 4) + QStringLiteral(" ") + R(Q(i.quantidade), 6) +
             QStringLiteral("  ");
        const bool usaLista = p.valorLista && i.lista > TDecimal() && i.lista > i.bruto;
        if (!p.valorLista)
        {
            t += R(M(i.bruto), 16) + QStringLiteral("    ") + cinco + QStringLiteral(" ") +
                 R(M(ValorItem(i.quantidade, i.bruto)), 17);
            total += ValorItem(i.quantidade, i.bruto);
            desconto += i.desconto;
        }
        else
        {
            t +=
                R(M(usaLista ? i.lista : i.bruto), 13) + R(M(i.bruto), 13) + R(M(ValorItem(i.quantidade, i.bruto)), 17);
            total += ValorItem(i.quantidade, usaLista ? i.lista : i.bruto);
        }
        t += NL;
        ++linhas;
    }
    if (desconto > 0)
    {
        t += L(QStringLiteral("0"), 10) + QStringLiteral(" ") + A(L(QStringLiteral("DESCONTO ESPECIAL"), 58)) +
             QStringLiteral("   ") + L(QStringLiteral("DS"), 4) + QStringLiteral(" ") + R(QStringLiteral("1"), 6) +
             QStringLiteral("  ") + R(M(desconto), 16) + QStringLiteral("    ") + cinco + QStringLiteral(" ") +
             R(M(desconto), 17) + QStringLiteral("  ") + NL;
        ++linhas;
    }
    for (; linhas < 12; ++linhas)
        t += QStringLiteral(" ") + NL;
    t += D + DC2 + NL;
    const Currency bruto = p.valorLista ? total : p.subtotal;
    const Currency desc = p.valorLista ? total - p.total : p.desconto;
    t += QStringLiteral("Total Bruto: ") + L(M(bruto), 12) + QStringLiteral(" ") + QStringLiteral("Total Desc.: ") +
         L(M(desc), 12) + QStringLiteral("  ") + DC2 + ESC + QStringLiteral("G") + QStringLiteral("TOTAL GERAL: ") +
         R(M(p.total), 9) + ESC + QStringLiteral("H") + NL;
    t += SI + D + NL;
    linhas += 3;

    Currency aPrazo, entrada;
    for (const auto &par : p.parcelas)
        (par.tipo.trimmed().toUpper() == QLatin1String("CARTEIRA") ? aPrazo : entrada) += par.valor;
    for (int i = 1; i <= p.parcelas.size(); ++i)
    {
        const auto &par = p.parcelas[i - 1];
        t +=
            L(p.docNumero.trimmed() + QStringLiteral("-") + QString::number(i).rightJustified(2, QLatin1Char('0')), 8) +
            QStringLiteral("  ") + QString::number(i) + QStringLiteral("o Vencimento : ") + R(par.vencimento, 10) +
            QStringLiteral(" ") + R(M0(par.valor), 9) + QStringLiteral("   ") + L(par.tipo, 10) + QStringLiteral("  ") +
            L(par.cheque, 10);
        if (i == 1 && entrada > 0)
            t += R(QStringLiteral("Entrada : ") + M0(entrada), 24);
        else if ((i == 2 && entrada > 0 && aPrazo > 0) || (i == 1 && entrada == 0 && aPrazo > 0))
            t += R(QStringLiteral("A Prazo : ") + M0(aPrazo), 24);
        t += NL;
        ++linhas;
    }
    for (; linhas < 18; ++linhas)
        t += QStringLiteral(" ") + NL;
    t += NL;
    t += DC2 + ESC + QStringLiteral("G") + C(QString(36, QLatin1Char('_')), 80) + NL;
    t += C(QStringLiteral("ASSINATURA DO CLIENTE"), 80) + ESC + QStringLiteral("H") + NL;
    t += SI + FF;
    const std::string bytes = UTF8ToCP1252(t.toStdString());
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

TPedidoImpressao CarregaPedido(int id_documento)
{
    TPedidoImpressao p;
    const TDBParams id = {{QStringLiteral("id"), id_documento}};
    const TDBResult q = DM->unConn->exec(
        QStringLiteral(
            "SELECT d.id_operacao, d.doc_numero, d.doc_emissao_data_hora, d.doc_subtotal, d.doc_desconto, d.doc_total, "
            "CASE WHEN upper(pe.pes_nome) = 'CONSUMIDOR' THEN coalesce(d.doc_nome_comprador, 'CONSUMIDOR') "
            "ELSE upper(pe.pes_nome) END AS pes_nome, pe.id AS id_pessoa, pe.pes_cnpj, pe.pes_cpf, pe.pes_ie, "
            "pe.pes_rg, pe.pes_rg_orgao, en.pes_end_endereco, en.pes_end_numero, en.pes_end_bairro, en.pes_end_cep, "
            "te.pes_tel_ddd, te.pes_tel_telefone, e.emp_nome, e.emp_fantasia, e.emp_endereco, e.emp_endereco_numero, "
            "e.emp_fone, ve.pes_nome AS nome_vendedor, ci.cid_nome, u.uf_sigla "
            "FROM documento d JOIN pessoa_endereco en ON en.id = d.id_pessoa_endereco "
            "JOIN pessoa pe ON pe.id = en.id_pessoa "
            "LEFT JOIN pessoa_telefone te ON te.id_pessoa_endereco = en.id "
            "JOIN empresa e ON e.id = d.id_empresa "
            "LEFT JOIN documento_atendimento da ON da.id_documento = d.id "
            "LEFT JOIN pessoa ve ON ve.id = da.id_pessoa_atendimento "
            "LEFT JOIN cidade ci ON ci.id = en.id_cidade LEFT JOIN uf u ON u.id = ci.id_uf "
            "WHERE d.id = :id"),
        id);
    if (q.isEmpty())
        throw std::runtime_error(QStringLiteral("Documento %1 não encontrado.").arg(id_documento).toStdString());
    auto s = [&q](const char *c) { return q.text(0, QString::fromLatin1(c)); };
    auto f = [&q](const char *c) { return q.currency(0, QString::fromLatin1(c)); };
    const int empresa = DM->getEmpresa();
    p.romaneio = q.integer(0, QStringLiteral("id_operacao")) == 1;
    p.empresa = ParametroBool(PAR_CONFIGURACOES_RELATORIOS_NOME_FANTASIA_IMPRESSAO_MATRICIAL_EMP, empresa)
                    ? s("emp_fantasia")
                    : s("emp_nome");
    p.valorLista = ParametroBool(PAR_VENDAS_VENDA_RAPIDA_UTILIZA_VALOR_LISTA_PRECO_NA_IMPRESSAO_MATRICIAL, 0);
    p.empEndereco = s("emp_endereco");
    p.empNumero = s("emp_endereco_numero");
    p.empFone = s("emp_fone");
    p.docNumero = s("doc_numero");
    p.vendedor = s("nome_vendedor");
    const QDateTime emissao = q.value(0, QStringLiteral("doc_emissao_data_hora")).toDateTime();
    p.emissao = emissao.isValid() ? emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
    p.idPessoa = s("id_pessoa");
    p.cliente = s("pes_nome");
    p.cnpjCpf = s("pes_cnpj").isEmpty() ? s("pes_cpf") : s("pes_cnpj");
    p.endereco = s("pes_end_endereco");
    p.numero = s("pes_end_numero");
    p.bairro = s("pes_end_bairro");
    p.cep = s("pes_end_cep");
    p.cidade = s("cid_nome");
    p.fone = s("pes_tel_ddd") + s("pes_tel_telefone");
    p.uf = s("uf_sigla");
    p.ieRg = s("pes_ie").isEmpty() ? s("pes_rg") + s("pes_rg_orgao") : s("pes_ie");
    p.subtotal = f("doc_subtotal");
    p.desconto = f("doc_desconto");
    p.total = f("doc_total");

    // Unit values keep their ten decimals: read as the server's text.
    const TDBResult it = DM->unConn->exec(
        QStringLiteral(
            "SELECT pr.pro_codigo, pr.pro_descricao, un.uni_sigla, pp.pes_pro_nome, dp.doc_pro_quantidade, "
            "dp.doc_pro_valor_unitario_bruto::text AS bruto, dp.doc_pro_valor_unitario_lista::text AS lista, "
            "dp.doc_pro_desconto FROM documento_produto dp JOIN produto pr ON pr.id = dp.id_produto "
            "LEFT JOIN unidade_medida un ON un.id = pr.id_unidade_medida "
            "LEFT JOIN pessoa_propriedade pp ON pp.id = dp.id_pessoa_propriedade "
            "WHERE dp.id_documento = :id ORDER BY dp.doc_pro_order, dp.id"),
        id);
    for (int i = 0; i < it.rows.size(); ++i)
    {
        auto si = [&it, i](const char *c) { return it.text(i, QString::fromLatin1(c)); };
        p.itens.push_back({si("pro_codigo"), si("pes_pro_nome"), si("pro_descricao"), si("uni_sigla"),
                           it.value(i, QStringLiteral("doc_pro_quantidade")).toDouble(), Decimal(si("bruto")),
                           Decimal(si("lista")), it.currency(i, QStringLiteral("doc_pro_desconto"))});
    }

    const TDBResult pa = DM->unConn->exec(
        QStringLiteral("SELECT dp.doc_par_vencimento, dp.doc_par_valor, tp.tip_pag_descricao, ch.che_numero "
                       "FROM documento_parcela dp JOIN tipo_pagamento tp ON tp.id = dp.id_tipo_pagamento "
                       "LEFT JOIN cheque ch ON ch.id = dp.id_cheque WHERE dp.id_documento = :id "
                       "ORDER BY dp.doc_par_vencimento, dp.id"),
        id);
    for (int i = 0; i < pa.rows.size(); ++i)
    {
        const QDate venc = pa.date(i, QStringLiteral("doc_par_vencimento"));
        p.parcelas.push_back({venc.isValid() ? venc.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                              pa.currency(i, QStringLiteral("doc_par_valor")),
                              pa.text(i, QStringLiteral("tip_pag_descricao")),
                              pa.text(i, QStringLiteral("che_numero"))});
    }
    return p;
}

QString PortaImpressoraPedido(bool romaneio)
{
    TParametro par;
    QString porta =
        par.lerChave(QStringLiteral("Impressoras"), romaneio ? QStringLiteral("IMPRESSORA_OPERACAO_ROMANEIO")
                                                             : QStringLiteral("IMPRESSORA_OPERACAO_ORCAMENTO"))
            .trimmed();
    if (porta.isEmpty())
        porta = par.lerChave(QStringLiteral("Impressoras"), QStringLiteral("IMPRESSORA_PEDIDO_PADRAO")).trimmed();
    if (porta.isEmpty())
        throw std::runtime_error("Nenhuma impressora de pedidos configurada na seção Impressoras.");
    return porta;
}

void EnviaImpressora(const QString &porta, const QByteArray &bytes)
{
    TZOVaDevice dev;
    dev.setPorta(porta.toStdString());
    dev.Ativar();
    dev.EnviaString(bytes.toStdString());
    dev.Desativar();
}

void TDmRelatorios::ImpressaoPedido(int id_documento)
{
    const TPedidoImpressao p = CarregaPedido(id_documento);
    EnviaImpressora(PortaImpressoraPedido(p.romaneio), TextoPedido(p));
}
