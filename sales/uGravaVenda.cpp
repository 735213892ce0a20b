// uGravaVenda: the checks and the one-transaction save of a counter sale, then its boletos and fiscal documents.
#include "sales/uGravaVenda.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"

#include "core/data/DBConfirmacao.h"
#include "core/unDM.h"
#include "core/uRotinas.h"
#include "ledger/uGravacoesFinanceiro.h"
#include "ledger/uRotinasBoleto.h"
#include "people/unDmPessoaCompleto.h"
#include "products/uDadosDocumento.h"
#include "products/uGravaDocumento.h"
#include "sales/uDadosVendaRapida.h"
#include "sales/uNotasPendentes.h"
#include "sales/uServicosVenda.h"

#include <QLocale>

#include <algorithm>

namespace
{
QVariant TextoOuNulo(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant DataOuNulo(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// ",0.00##": two decimals at least, four at most, regional separators.
QString FormataQuantidade(double v)
{
    QString s = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(fRound(v, 4), 'f', 4);
    while (s.endsWith(QLatin1Char('0')) && s.indexOf(QLatin1Char(',')) < s.size() - 3)
        s.chop(1);
    return s;
}

const QString NL = QStringLiteral("\n\r\n\r");

// An integer array literal for a bound parameter: "{1,2,3}".
QString Lista(const QStringList &valores)
{
    return QLatin1Char('{') + valores.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString SemEstoque(const TItemVenda &i, double saldo, double precisa)
{
    return QStringLiteral("O Produto ") + i.pro_codigo + QStringLiteral(" - ") + i.pro_descricao +
           QStringLiteral(", não possui estoque suficiente!") + QStringLiteral("\n\r") +
           QStringLiteral("Restam somente ") + FormataQuantidade(saldo) +
           QStringLiteral(" em estoque. No documento foram encontratos ") + FormataQuantidade(precisa) +
           QStringLiteral(" saídas.");
}

TRecusaVenda Recusa(const QString &mensagem, const QString &titulo = QString(), TFocoVenda foco = TFocoVenda::Nenhum)
{
    TRecusaVenda r;
    r.mensagem = mensagem;
    r.titulo = titulo;
    r.foco = foco;
    return r;
}
} // namespace

TDBConnection &ConexaoAuxiliarLivre()
{
    TDBConnection *c = DM->unConnAux;
    if (!c->connected())
        Reabre_Conexao_Auxliar();
    return *c;
}

double SaldoEstoqueLote(int idProduto, int idLocal, int idLote)
{
    const TDBResult r =
        DM->unConn->exec(QStringLiteral("SELECT fn_produto_estoque_fisico_por_lote(:p, :l, :o) AS saldo"),
                         {P("p", idProduto), P("l", idLocal), P("o", idLote)});
    return r.isEmpty() ? 0 : r.value(0, QStringLiteral("saldo")).toDouble();
}

TGravaVenda::TGravaVenda(TVenda &venda, TCabecalhoVenda &cabecalho) : fVenda(venda), fCab(cabecalho)
{
    pergunta = [](const QString &texto, const QString &titulo, TMsg tipo, TLogico padrao) {
        return Mensagem(texto, titulo, tipo, padrao);
    };
}

int TGravaVenda::empresaVenda() const
{
    return bObrigatorioSelecaoEmpresa && fCab.idEmpresaSelecionada > 0 ? fCab.idEmpresaSelecionada : fEmpresaUsuario;
}

bool TGravaVenda::consumidor() const
{
    return fCab.idEndereco == ID_ENDERECO_CONSUMIDOR;
}

int TGravaVenda::codigoCliente() const
{
    bool ok = false;
    const int c = fCab.codigoCliente.trimmed().toInt(&ok);
    return ok ? c : 0;
}

QString TGravaVenda::descricaoPagamento(int idTipo)
{
    if (fTiposPagamento.isEmpty())
    {
        const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT id, tip_pag_descricao FROM tipo_pagamento"));
        for (int i = 0; i < r.rows.size(); ++i)
            fTiposPagamento.insert(r.value(i, QStringLiteral("id")).toInt(),
                                   r.value(i, QStringLiteral("tip_pag_descricao")).toString().trimmed().toUpper());
    }
    return fTiposPagamento.value(idTipo);
}

// The parameters the save reads, in one query, for the user's company, the sale's company and the global ones;
// the same values LeParametro gives, one row at a time.
void TGravaVenda::carregaParametros()
{
    static const int porEmpresa[] = {PAR_ESTOQUE_LOTES_CONTROLE_DE_VARIOS_LOTES_EMP,
                                     PAR_VENDAS_VENDA_RAPIDA_CONFERE_VENDA_EMP,
                                     PAR_VENDAS_VENDA_RAPIDA_BLOQUEAR_VENDA_PARA_CONSUMIDOR_EMP,
                                     PAR_VENDAS_VENDA_RAPIDA_COLOCAR_NOME_COMPRADOR_QUANDO_VENDA_AO_CONSUMIDOR_EMP,
                                     PAR_FISCAL_NFE_EMITE_NFE_EMP,
                                     PAR_FISCAL_NFCE_EMITE_NFCE_EMP,
                                     PAR_VENDAS_VENDA_RAPIDA_MENSAGEM_PADRAO_OBSERVACAO_EMP};
    static const int globais[] = {PAR_VENDAS_VENDA_RAPIDA_CONTROLA_VENDA_POR_LIMITE_DA_PESSOA,
                                  PAR_VENDAS_VENDA_RAPIDA_QUANTIDADE_MAXIMA_DE_PARCELAS_VENDA_EM_CARTEIRA,
                                  PAR_VENDAS_VENDA_RAPIDA_BLOQUEAR_VENDA_A_PRAZO_PARA_CLIENTE_CONSUMIDOR};
    QStringList idsGlobais;
    for (int id : globais)
        idsGlobais << QString::number(id);
    fParametros.clear();
    QStringList ids;
    for (int e : {fEmpresaUsuario, empresaVenda()})
        for (int id : porEmpresa)
        {
            fParametros.insert({id, e}, QString());
            ids << QString::number(id);
        }
    for (int id : globais)
        fParametros.insert({id, 0}, QString());
    const TDBResult r = DM->unConn->exec(
        QStringLiteral(
            "SELECT p.id, ep.id_empresa, CASE WHEN p.par_empresa = FALSE THEN p.par_valor ELSE "
            "ep.emp_par_valor END AS valor FROM parametro p JOIN empresa_parametro ep ON ep.id_parametro = p.id AND "
            "ep.id_empresa IN (:u, :v) WHERE p.id = ANY(CAST(:ids AS integer[])) UNION ALL SELECT * FROM "
            "(SELECT DISTINCT ON (p.id) p.id, 0, CASE WHEN p.par_empresa = FALSE THEN p.par_valor ELSE "
            "ep.emp_par_valor END FROM parametro p LEFT JOIN empresa_parametro ep ON ep.id_parametro = p.id "
            "WHERE p.id = ANY(CAST(:globais AS integer[])) ORDER BY p.id) g"),
        {P("u", fEmpresaUsuario), P("v", empresaVenda()), P("ids", Lista(ids)), P("globais", Lista(idsGlobais))});
    for (int i = 0; i < r.rows.size(); ++i)
        fParametros.insert({r.value(i, QStringLiteral("id")).toInt(), r.value(i, QStringLiteral("id_empresa")).toInt()},
                           r.value(i, QStringLiteral("valor")).toString());
}

QString TGravaVenda::parametro(int id, int empresa)
{
    const auto it = fParametros.constFind({id, empresa});
    return it != fParametros.cend() ? *it : ParametroTexto(id, empresa);
}

bool TGravaVenda::ligado(int id, int empresa)
{
    return ParametroBoolDoTexto(id, parametro(id, empresa));
}

// ---- checks --------------------------------------------------------------------------------------------------

std::optional<TRecusaVenda> TGravaVenda::Verifica()
{
    fEmpresaUsuario = DM->getEmpresa();
    fTiposPagamento.clear();
    carregaParametros();
    if (fVenda.itens.isEmpty())
    {
        TRecusaVenda r = Recusa(QStringLiteral("Não existe produto incluído na venda!") + NL +
                                    QStringLiteral("Deseja sair da tela de vendas?"),
                                QStringLiteral("Venda sem produtos! Sair desta tela?"), TFocoVenda::Produto);
        r.semItens = true;
        return r;
    }
    for (const TItemVenda &i : fVenda.itens)
        if (i.exigemarcacao && i.id_pessoa_propriedade == 0)
            return Recusa(QStringLiteral("Existe produto(s) ( ") + i.pro_descricao +
                          QStringLiteral(" ) sem lançamento de propriedade (animal)."));
    if (auto r = verificaListas())
        return r;
    // Items without a company belong to the user's company, for the documents as for the totals.
    for (TItemVenda &i : fVenda.itens)
        if (i.id_empresa <= 0)
            i.id_empresa = fEmpresaUsuario;
    if (fVenda.empresas.isEmpty())
        fVenda.TotalizaVenda();
    // Stopping without a word left the clerk pressing "Gravar" in vain: the refusal says what is missing.
    if (fVenda.parcelas.isEmpty())
        return Recusa(QStringLiteral("Nenhum pagamento informado para a venda!") + NL +
                          QStringLiteral("Gere as parcelas ou informe os pagamentos no Fechamento antes de gravar."),
                      QStringLiteral("Venda sem pagamento!"), TFocoVenda::Fechamento);
    if (fCab.idOperacao == ID_OPERACAO_ROMANEIO)
        if (auto r = completaLotes())
            return r;
    if (fCab.idEndereco <= 0)
        return Recusa(QStringLiteral("Não existe um cliente vinculado a venda!") + NL +
                          QStringLiteral("Informe um cliente ou use o código 1 para CONSUMIDOR."),
                      QStringLiteral("Venda sem cliente!"), TFocoVenda::Cliente);
    if (fCab.idOperacao <= 0)
        return Recusa(QStringLiteral("Selecione o Tipo da Operação!"), QStringLiteral("Venda sem Operação!"),
                      TFocoVenda::Operacao);
    const TDBResult op =
        DM->unConn->exec(QStringLiteral("SELECT ope_movimentacao FROM operacao WHERE id = :o AND id <= 2 AND "
                                        "ope_tipo_movimento = 'S'"),
                         {P("o", fCab.idOperacao)});
    if (op.isEmpty())
        return Recusa(QStringLiteral("Verifique o Tipo da Operação!") + NL +
                          QStringLiteral("Não foi localizado o Tipo do Documento."),
                      QStringLiteral("Tipo do Documento não localizado!"), TFocoVenda::EmpresaPagamento);
    fMovimentaEstoque =
        op.value(0, QStringLiteral("ope_movimentacao")).toString().trimmed().toUpper() == QLatin1String("E");
    if (fCab.idVendedor <= 0)
        return Recusa(QStringLiteral("Selecione um Vendedor!") + NL +
                          QStringLiteral("Um vendedor é uma pessoa marcada como \"Vendedor?\" e \"Funcionário?\" "
                                         "no cadastro de pessoas."),
                      QStringLiteral("Venda sem vendedor!"), TFocoVenda::Vendedor);
    if (fCab.idOperacao == ID_OPERACAO_ROMANEIO && consumidor() &&
        ligado(PAR_VENDAS_VENDA_RAPIDA_COLOCAR_NOME_COMPRADOR_QUANDO_VENDA_AO_CONSUMIDOR_EMP, fEmpresaUsuario) &&
        fCab.comprador.trimmed().isEmpty())
        return Recusa(QStringLiteral("Informe o nome do comprador"), QString(), TFocoVenda::Comprador);
    if (auto r = verificaPagamentos())
        return r;
    if (auto r = verificaEstoque())
        return r;
    if (ligado(PAR_VENDAS_VENDA_RAPIDA_BLOQUEAR_VENDA_PARA_CONSUMIDOR_EMP, fEmpresaUsuario) && consumidor())
        return Recusa(QStringLiteral("Obrigatório selecionar um cliente diferente de CONSUMIDOR!"));
    if (auto r = verificaLimite())
        return r;
    if (auto r = verificaFiscal())
        return r;
    if (auto r = verificaCaixa())
        return r;
    if (fCab.nfe && !ServicosVenda().VerificaDestinatarioNFE(QString(), fCab.idEndereco))
        return TRecusaVenda();
    return verificaHaver();
}

std::optional<TRecusaVenda> TGravaVenda::verificaListas()
{
    // One query for every item: the positions of the items whose list the sale's company does not grant them.
    QStringList produtos, listas;
    for (const TItemVenda &i : fVenda.itens)
    {
        produtos << QString::number(i.id_produto);
        listas << QString::number(i.id_lista);
    }
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT x.k FROM unnest(CAST(:p AS integer[]), CAST(:l AS integer[])) WITH ORDINALITY AS x(p, "
                       "l, k) WHERE NOT EXISTS (SELECT 1 FROM fn_lista(:e, :c, x.p, :v) f WHERE f.id_lista = x.l) "
                       "ORDER BY x.k"),
        {P("p", Lista(produtos)), P("l", Lista(listas)), P("e", empresaVenda()), P("c", codigoCliente()),
         P("v", qMax(0, fCab.idVendedor))});
    QString linhas;
    for (int k = 0; k < r.rows.size(); ++k)
        linhas += QStringLiteral("Sem permissão na lista preço do produto [ ") +
                  fVenda.itens[r.value(k, QStringLiteral("k")).toInt() - 1].pro_descricao + QStringLiteral(" ]") +
                  QLatin1Char('\n');
    if (linhas.isEmpty())
        return std::nullopt;
    TRecusaVenda recusa = Recusa(linhas);
    recusa.longa = true;
    return recusa;
}

std::optional<TRecusaVenda> TGravaVenda::completaLotes()
{
    for (TItemVenda &i : fVenda.itens)
    {
        if (i.id_local > 0)
            continue;
        if (!ligado(PAR_ESTOQUE_LOTES_CONTROLE_DE_VARIOS_LOTES_EMP, i.id_empresa))
        {
            i.id_local = 1;
            continue;
        }
        // The lots of the product that moved in the company's places: one is the item's, none falls back to
        // place 1 and the first active lot, several are the user's to choose.
        const TDBResult r = DM->unConn->exec(
            QStringLiteral("SELECT DISTINCT m.id_produto_lote, m.id_local_produto FROM produto_movimento m "
                           "JOIN local_produto l ON l.id = m.id_local_produto JOIN produto_lote pl ON pl.id = "
                           "m.id_produto_lote WHERE m.id_produto = :p AND l.id_empresa = :e AND pl.pro_lot_ativo"),
            {P("p", i.id_produto), P("e", i.id_empresa)});
        if (r.rows.size() == 1)
        {
            i.id_lote = r.value(0, QStringLiteral("id_produto_lote")).toInt();
            i.id_local = r.value(0, QStringLiteral("id_local_produto")).toInt();
        }
        else if (r.isEmpty())
        {
            const TDBResult l = DM->unConn->exec(QStringLiteral("SELECT id FROM produto_lote WHERE id_produto = :p "
                                                                "AND pro_lot_ativo ORDER BY id LIMIT 1"),
                                                 {P("p", i.id_produto)});
            i.id_local = 1;
            if (!l.isEmpty())
                i.id_lote = l.value(0, QStringLiteral("id")).toInt();
        }
        else
        {
            Mensagem(QStringLiteral("Produto sem o lote definido. Produto: ") + i.pro_descricao, MsgInformation);
            int lote = 0, local = 0;
            if (!escolheLote || !escolheLote(i, lote, local))
                return Recusa(QString(), QString(), TFocoVenda::Produto);
            i.id_lote = lote;
            i.id_local = local;
        }
    }
    return std::nullopt;
}

std::optional<TRecusaVenda> TGravaVenda::verificaPagamentos()
{
    fVenda.TotalizaVenda();
    const Currency T = fVenda.fTotalBruto() - [&] {
        Currency d;
        for (const TItemVenda &i : fVenda.itens)
            d += i.desconto.round(2);
        return d;
    }();
    const Currency restante = fVenda.TotalRecebido(T);
    if (restante > Currency(0))
        return Recusa(QStringLiteral("Verifique os valores recebidos!") + NL +
                          QStringLiteral("Existem valores a serem recebidos."),
                      QStringLiteral("Recebimento incompleto!"), TFocoVenda::EmpresaPagamento);
    Currency troco = restante < Currency(0) ? -restante : Currency();
    const bool carteiraBloqueada = ligado(PAR_VENDAS_VENDA_RAPIDA_BLOQUEAR_VENDA_A_PRAZO_PARA_CLIENTE_CONSUMIDOR, 0);
    const std::optional<int> maximo =
        ParametroIntDoTexto(parametro(PAR_VENDAS_VENDA_RAPIDA_QUANTIDADE_MAXIMA_DE_PARCELAS_VENDA_EM_CARTEIRA, 0));
    const bool ok = maximo.has_value();
    const int limite = maximo.value_or(0);
    int carteiras = 0;
    for (TParcelaVenda &p : fVenda.parcelas)
    {
        p.Valor_Troco = Currency();
        const QString d = descricaoPagamento(p.id_tipo_pagamento);
        if (carteiraBloqueada && d == QLatin1String("CARTEIRA") && consumidor())
            return Recusa(QStringLiteral("Verifique a pessoa para finalizar a venda!") + NL +
                              QStringLiteral("Vendas do tipo carteira, bloqueado para CONSUMIDOR."),
                          QStringLiteral("Parâmetro de Venda!"));
        if (d == QLatin1String("DINHEIRO") && troco > Currency(0) && p.Valor > troco)
        {
            p.Valor_Troco = troco;
            troco = Currency();
        }
        if (d == QLatin1String("CHEQUE") &&
            (!p.chq_emissao.isValid() || p.chq_valor.isZero() || p.chq_numero.trimmed().isEmpty() ||
             p.chq_agencia.trimmed().isEmpty() || p.chq_banco.trimmed().isEmpty() || p.chq_conta.trimmed().isEmpty() ||
             p.chq_titular.trimmed().isEmpty() || p.chq_titular_doc.trimmed().isEmpty()))
            return Recusa(QStringLiteral("Verifique os dados digitados do cheque!") + NL +
                              QStringLiteral("Existe um ou mais campos sem valores informado."),
                          QStringLiteral("Dados incompletos do cheque!"), TFocoVenda::Parcelas);
        if (d == QLatin1String("CARTEIRA"))
            ++carteiras;
    }
    if (ok && limite > 0 && carteiras > limite)
        return Recusa(QStringLiteral("Número(s) máximo de parcela(s) em carteira atigindo. Quantidade permitida: %1 "
                                     "Quantidade utilizada: %2 .")
                          .arg(limite)
                          .arg(carteiras),
                      QString(), TFocoVenda::Fechamento);
    if (troco > Currency(0))
    {
        if (pergunta(QStringLiteral("Não foi encontrado uma forma de pagamento em dinheiro para o troco!") + NL +
                         QStringLiteral("Deseja continuar com este pagamento!"),
                     QStringLiteral("Pagamento com troco sem pagamento em dinheiro."), MsgQuestion, lNao) != mrYes)
            return TRecusaVenda();
        fVenda.parcelas.last().Valor_Troco = troco;
    }
    return std::nullopt;
}

// The stock must suffice for every item unless the counter's parameter and the product's own "Permite Venda sem
// Estoque ?" both allow it; a service has no stock to check.
const QString TGravaVenda::kSemControleEstoque = QStringLiteral(
    "(COALESCE(pr.pro_servico, false) OR (:livre AND COALESCE((SELECT pd.pro_dad_venda_sem_estoque FROM produto_dado "
    "pd WHERE pd.id_produto = pr.id LIMIT 1), false)))");

std::optional<TRecusaVenda> TGravaVenda::verificaEstoque()
{
    // The balance of every item's product, lot and place at once.
    QStringList produtos, lotes, locais;
    for (const TItemVenda &i : fVenda.itens)
    {
        produtos << QString::number(i.id_produto);
        lotes << QString::number(i.id_lote);
        locais << QString::number(i.id_local);
    }
    const TDBResult r = DM->unConn->exec(
        QStringLiteral(
            "SELECT x.k, %1 AS sem_controle, fn_produto_estoque_fisico_por_lote(x.p, x.lo, x.l) AS saldo FROM "
            "unnest(CAST(:p AS integer[]), CAST(:l AS integer[]), CAST(:lo AS integer[])) WITH ORDINALITY AS "
            "x(p, l, lo, k) JOIN produto pr ON pr.id = x.p ORDER BY x.k")
            .arg(kSemControleEstoque),
        {P("p", Lista(produtos)), P("l", Lista(lotes)), P("lo", Lista(locais)), P("livre", bSemEstoque)});
    for (int k = 0; k < r.rows.size(); ++k)
    {
        if (r.value(k, QStringLiteral("sem_controle")).toBool())
            continue;
        const TItemVenda &i = fVenda.itens[r.value(k, QStringLiteral("k")).toInt() - 1];
        const double precisa = fVenda.CalculaEstoque(i.id_produto, i.id_lote, i.id_local);
        const double saldo = r.value(k, QStringLiteral("saldo")).toDouble();
        if (saldo < precisa)
            return Recusa(SemEstoque(i, saldo, precisa));
    }
    return std::nullopt;
}

std::optional<TRecusaVenda> TGravaVenda::verificaLimite()
{
    if (!ligado(PAR_VENDAS_VENDA_RAPIDA_CONTROLA_VENDA_POR_LIMITE_DA_PESSOA, 0) ||
        fCab.idOperacao != ID_OPERACAO_ROMANEIO)
        return std::nullopt;
    Currency aPrazo;
    for (const TParcelaVenda &p : fVenda.parcelas)
        if (p.id_tipo_pagamento == TIPO_PAGAMENTO_CARTEIRA)
            aPrazo += p.Valor;
    if (aPrazo <= Currency(0))
        return std::nullopt;
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT l.pes_lim_valor_limite, l.pes_lim_vencimento, "
                       "(SELECT COALESCE(sum(r.rec_valor), 0) FROM receber r WHERE r.id_pessoa = l.id_pessoa AND "
                       "r.rec_exclusao IS NULL) - (SELECT COALESCE(sum(COALESCE(a.rec_apl_valor_capital_pago, 0) + "
                       "COALESCE(a.rec_apl_valor_desconto_cap, 0)), 0) FROM receber_aplicado a JOIN receber r ON r.id "
                       "= a.id_receber WHERE r.id_pessoa = l.id_pessoa AND r.rec_exclusao IS NULL AND "
                       "a.rec_apl_data_exclusao IS NULL) AS aberto, CURRENT_DATE AS hoje FROM pessoa_limite l WHERE "
                       "l.id_pessoa = :p "
                       "AND l.pes_lim_ativo ORDER BY l.id LIMIT 1"),
        {P("p", codigoCliente())});
    if (r.isEmpty())
        return Recusa(QStringLiteral("Não há limite ativo para esse cliente. Por favor insira um limite no cadastro de "
                                     "pessoas, ou realize a venda como A VISTA."));
    const QDate vencimento = r.value(0, QStringLiteral("pes_lim_vencimento")).toDate();
    if (vencimento.isValid() && r.value(0, QStringLiteral("hoje")).toDate() > vencimento)
        return Recusa(QStringLiteral("Não há limite ativo para esse cliente. Por favor insira um limite para esse "
                                     "cliente no cadastro de pessoas!"));
    const Currency limite = r.currency(0, QStringLiteral("pes_lim_valor_limite")).round(2);
    const Currency aberto = r.currency(0, QStringLiteral("aberto")).round(2);
    if (limite < aberto + aPrazo)
        return Recusa(QStringLiteral("Este cliente não possui limite disponível para essa compra!\r Valor ultrapassado "
                                     "do limite: ") +
                      FormataValor(aberto + aPrazo - limite) + QStringLiteral(" reais."));
    return std::nullopt;
}

std::optional<TRecusaVenda> TGravaVenda::verificaFiscal()
{
    if (fCab.nfe && !ligado(PAR_FISCAL_NFE_EMITE_NFE_EMP, empresaVenda()))
        return Recusa(QStringLiteral("Não é permitido a emissão de NFE para essa empresa."));
    if (fCab.nfce && !ligado(PAR_FISCAL_NFCE_EMITE_NFCE_EMP, empresaVenda()))
        return Recusa(QStringLiteral("Não é permitido a emissão DE NFCe para essa empresa."));
    // A quote is no sale: nothing fiscal is issued from it.
    if ((fCab.nfe || fCab.nfce) && fCab.idOperacao == ID_OPERACAO_ORCAMENTO)
        return Recusa(QStringLiteral("Não é permitido a emissão de NFE/NFCe para um orçamento."));
    if (fCab.nfe || fCab.nfce)
        for (const TItemVenda &i : fVenda.itens)
            if (fRetornaValor(QStringLiteral("produto"), QStringLiteral("COALESCE(pro_servico, false)"),
                              QStringLiteral("id = %1").arg(i.id_produto)) == QLatin1String("True"))
                return Recusa(QStringLiteral("Não é permitido a emissão de NFE/NFCe de produtos do tipo \"Serviço\"!"));
    return std::nullopt;
}

std::optional<TRecusaVenda> TGravaVenda::verificaCaixa()
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT c.id FROM caixa c JOIN conta_banco cb ON cb.id = c.id_conta_banco JOIN "
                       "usuario_conta_banco u ON u.id_conta_banco = cb.id AND u.usu_con_ban_padrao JOIN usuario us ON "
                       "us.id = u.id_usuario AND us.usr_login = current_user WHERE cb.id_empresa = :e AND "
                       "c.cai_fechamento_data_hora IS NULL ORDER BY c.id LIMIT 1"),
        {P("e", fVenda.empresas.isEmpty() ? fEmpresaUsuario : fVenda.empresas.first().id_empresa)});
    fCaixa = r.isEmpty() ? 0 : r.value(0, QStringLiteral("id")).toInt();
    const std::optional<bool> p29 =
        ParametroSimNaoDoTexto(parametro(PAR_VENDAS_VENDA_RAPIDA_CONFERE_VENDA_EMP, fEmpresaUsuario));
    fConferido = !(p29 == true && fCab.idOperacao == ID_OPERACAO_ROMANEIO);
    // A sale written conferred is posted at once in its cashbox, so it needs one whatever parameter 29 holds.
    const bool precisa = p29 == false || (fConferido && fCab.idOperacao == ID_OPERACAO_ROMANEIO);
    if (precisa && fCaixa == 0)
        return Recusa(QStringLiteral("Realize a abertura de um caixa para essa empresa!"));
    return std::nullopt;
}

std::optional<TRecusaVenda> TGravaVenda::verificaHaver()
{
    HaverSolicitado = Currency();
    TotalCarteira = Currency();
    for (const TParcelaVenda &p : fVenda.parcelas)
    {
        const QString d = descricaoPagamento(p.id_tipo_pagamento);
        if (d == QLatin1String("HAVER"))
            HaverSolicitado += p.Valor;
        else if (d == QLatin1String("CARTEIRA"))
            TotalCarteira += p.Valor;
    }
    HaverSolicitado = HaverSolicitado.round(2);
    TotalCarteira = TotalCarteira.round(2);
    HaverDisponivel = HaverDisponivel.round(2);
    if (HaverSolicitado > HaverDisponivel)
        return Recusa(QStringLiteral("Cliente não possui \"Haver\" suficiente para essa venda!"));
    if (TotalCarteira > Currency(0) && fVenda.creditos.isEmpty() && HaverSolicitado < HaverDisponivel)
        return Recusa(QStringLiteral("Cliente possui \"Haver disponível\" favor utiliza-lo antes de vender a prazo!"));
    return std::nullopt;
}

// ---- writing -------------------------------------------------------------------------------------------------

// The receipt row with a placeholder number; numera gives it the series' next number.
int TGravaVenda::reciboSemNumero()
{
    if (fSerieRecibo.id == 0)
        return 0;
    const int id = GravaRecibo(*DM->unConnAux, 0);
    fPendentes.append({fSerieRecibo.id, true, id});
    return id;
}

std::vector<TLinhaDoDocumento> TGravaVenda::linhas(int idEmpresa, bool movimenta) const
{
    std::vector<TLinhaDoDocumento> linhas;
    for (const TItemVenda &i : fVenda.itens)
    {
        if (i.id_empresa != idEmpresa)
            continue;
        // The item takes its cost from the product row; no row written (the product is gone) writes no exit.
        TLinhaDoDocumento &l = linhas.emplace_back();
        TRegProduto &r = l.produto;
        r.id_produto = i.id_produto;
        r.id_produto_lote = i.id_lote;
        r.id_lista = IdOuNulo(i.id_lista);
        r.id_pessoa_propriedade = IdOuNulo(i.id_pessoa_propriedade);
        r.doc_pro_quantidade = i.quantidade;
        r.doc_pro_custo_unitario = TCampoDocumento::CustoMedioDoProduto();
        r.doc_pro_valor_unitario_bruto = TextoDecimal(i.valor_unitario);
        r.doc_pro_desconto = i.desconto;
        r.doc_pro_valor_total = i.valor_total;
        r.doc_pro_order = i.ordem;
        r.doc_pro_valor_unitario_lista = i.valor_original_lista;
        if (!movimenta)
            continue;
        TRegMovimento &saida = l.movimentos.emplace_back();
        saida.id_produto = i.id_produto;
        saida.id_produto_lote = i.id_lote;
        saida.id_local_produto = i.id_local;
        saida.pro_mov_tipo_movimento = QStringLiteral("S");
        saida.pro_mov_quantidade = i.quantidade;
    }
    return linhas;
}

std::vector<TRegParcela> TGravaVenda::parcelas(int idEmpresa, int recibo)
{
    TDBConnection *c = DM->unConnAux;
    std::vector<TRegParcela> parcelas;
    int seq = 0;
    for (const TParcelaVenda &p : fVenda.parcelas)
    {
        if (p.id_empresa != idEmpresa)
            continue;
        const QString d = fRemoveAcento(descricaoPagamento(p.id_tipo_pagamento));
        QVariant cartao, cheque;
        if (d.startsWith(QLatin1String("CARTAO")))
            cartao = GravaCartaoRecebido(*c, TextoOuNulo(p.nr_autorizacao), descricaoPagamento(p.id_tipo_pagamento),
                                         DataOuNulo(p.Vencimento));
        else if (d == QLatin1String("CHEQUE"))
        {
            TChequeRecebido ch;
            ch.idPessoaEndereco = fCab.idEndereco;
            ch.emissao = DataOuNulo(p.chq_emissao);
            ch.valor = DBValue(p.chq_valor);
            ch.vencimento = DataOuNulo(p.chq_data_dep);
            ch.numero = p.chq_numero.trimmed();
            ch.agencia = p.chq_agencia.trimmed();
            ch.banco = p.chq_banco.trimmed();
            ch.conta = p.chq_conta.trimmed();
            ch.titular = p.chq_titular.trimmed();
            ch.titularDocumento = p.chq_titular_doc.trimmed();
            ch.terceiros = p.chq_terceiro;
            cheque = GravaChequeRecebido(*c, ch);
        }
        // Net of the change handed back: receivables, cashbox and the NF-e payment group then add up to the sale.
        TRegParcela &r = parcelas.emplace_back();
        r.id_ti_tipo_parcela = TI_TIPO_PARCELA_DOCUMENTO;
        r.id_tipo_pagamento = p.id_tipo_pagamento;
        r.doc_par_valor = (p.Valor - p.Valor_Troco).round(2);
        r.doc_par_vencimento = DataOuNulo(p.Vencimento);
        r.doc_par_cartao_comprovante = 0;
        r.id_cheque = cheque;
        r.id_cartao = cartao;
        r.seq_parcela = ++seq;
        r.id_recibo = IdOuNulo(recibo);
    }
    return parcelas;
}

int TGravaVenda::gravaDocumento(const TEmpresaVenda &empresa, int &recibo, bool &reciboTentado)
{
    TDBConnection *c = DM->unConnAux;
    const Currency subtotal = [&] {
        Currency s;
        for (const TItemVenda &i : fVenda.itens)
            if (i.id_empresa == empresa.id_empresa)
                s += i.bruto();
        return s;
    }();
    const Currency desconto = subtotal - empresa.total_doc;
    auto reciboUmaVez = [&] {
        if (!reciboTentado)
        {
            reciboTentado = true;
            recibo = reciboSemNumero();
        }
    };

    if (fCab.edicaoOrcamento)
    {
        // The receipt and the cards and cheques of the payments first: the instalments name them.
        reciboUmaVez();
        TDocumento orcamento;
        TRegDocumento &r = orcamento.cabecalho;
        r.id = fCab.idOrcamento;
        r.id_empresa = empresa.id_empresa;
        r.id_pessoa_endereco = fCab.idEndereco;
        r.doc_nome_comprador = fCab.comprador.trimmed();
        r.doc_subtotal = subtotal.round(2);
        r.doc_desconto = desconto.round(2);
        r.doc_total = empresa.total_doc.round(2);
        r.doc_observacao = fCab.infAdicionais.trimmed();
        orcamento.parcelas = parcelas(empresa.id_empresa, recibo);
        orcamento.linhas = linhas(empresa.id_empresa, false);
        RegravaDocumento(*c, orcamento);
        return 0;
    }

    const int id = fGeraID(QStringLiteral("documento"), QStringLiteral("id"), QStringLiteral("seq_documento_id"));
    if (id <= 0)
        throw std::runtime_error("Não foi possível obter o código do documento da empresa " +
                                 std::to_string(empresa.id_empresa) + ".");
    iDocumentoBoleto = id;
    // Number 0 until numera: a company without a series keeps it, as its series gives no number.
    const TSerie serie = fSerieDocumento.value(empresa.id_empresa);
    if (serie.id > 0)
        fPendentes.append({serie.id, false, id});
    // The receipt and the cards and cheques of the payments first: the instalments name them.
    reciboUmaVez();
    TDocumento d;
    TRegDocumento &r = d.cabecalho;
    r.id = id;
    r.id_empresa = empresa.id_empresa;
    r.id_operacao = fCab.idOperacao;
    r.id_pessoa_endereco = fCab.idEndereco;
    r.id_caixa_conferido = IdOuNulo(fCaixa);
    r.doc_numero = 0;
    r.doc_serie = serie.serie;
    r.doc_nome_comprador = TextoOuNulo(fCab.comprador.toUpper().left(100));
    r.doc_subtotal = subtotal.round(2);
    r.doc_desconto = desconto.round(2);
    r.doc_total = empresa.total_doc.round(2);
    r.doc_observacao = TextoOuNulo(fObservacao.value(empresa.id_empresa).left(2000));
    r.doc_cancelado = false;
    r.doc_conferido = fConferido;
    r.doc_cpf_comprador = TextoOuNulo(fCpf);
    r.doc_nota_pendente = IdOuNulo(operacaoNota());
    d.atendimentos.push_back(RegistroAtendente(0, fCab.idVendedor));
    TTransporteDoDocumento &t = d.transportes.emplace_back();
    t.transporte.id_pessoa_endereco = IdOuNulo(fEnderecoTransportadora);
    t.transporte.doc_tra_veiculo_placa = TextoOuNulo(fCab.placa.left(7));
    t.transporte.doc_tra_veiculo_rntc = QVariant();
    t.transporte.doc_tra_modfrete = fCab.modFrete;
    TRegVolume &v = t.volumes.emplace_back();
    v.doc_tra_vol_quantidade = fCab.volQuantidade > 0 ? QVariant(fCab.volQuantidade) : QVariant();
    v.doc_tra_vol_especie = TextoOuNulo(fCab.volEspecie);
    v.doc_tra_vol_marca = TextoOuNulo(fCab.volMarca);
    v.doc_tra_vol_numeracao = TextoOuNulo(fCab.volNumeracao);
    v.doc_tra_vol_peso_bruto = fCab.pesoBruto > 0 ? QVariant(fRound(fCab.pesoBruto, 3)) : QVariant();
    v.doc_tra_vol_peso_liquido = fCab.pesoLiquido > 0 ? QVariant(fRound(fCab.pesoLiquido, 3)) : QVariant();
    d.parcelas = parcelas(empresa.id_empresa, recibo);
    d.linhas = linhas(empresa.id_empresa, fMovimentaEstoque);
    GravaDocumento(*c, d);
    return id;
}

// What the transaction needs and the main connection can read first: the series of each document and of the
// receipt, the additional information of each document, the buyer's CPF and the carrier's address.
void TGravaVenda::preparaGravacao()
{
    fSerieDocumento.clear();
    fObservacao.clear();
    fSerieRecibo = TSerie();
    fCpf = CPF_Comprador(fCab.idEndereco, fCab.codigoCliente, fCab.documentoCliente);
    // The column refers to an address: the carrier is written as its main address, which the NF-e
    // generation and the document maintenance both read back to the carrier.
    fEnderecoTransportadora = fCab.idTransportadora > 0 ? Endereco_principal(fCab.idTransportadora) : 0;
    // The company's first receipt series; one whose next number is null or 0 gives no receipt.
    const TDBResult r = DM->unConn->exec(
        QStringLiteral(
            "SELECT n.id, COALESCE(n.tip_ope_num_sequencia + 1, 0) AS proximo FROM tipo_operacao_numero n WHERE "
            "n.id_tipo_operacao = :t AND n.id_empresa = :e ORDER BY n.id LIMIT 1"),
        {P("t", TIPO_OPERACAO_RECIBO), P("e", fEmpresaUsuario)});
    if (!r.isEmpty() && r.value(0, QStringLiteral("proximo")).toInt() != 0)
        fSerieRecibo.id = r.value(0, QStringLiteral("id")).toInt();
    if (fCab.edicaoOrcamento)
        return;
    for (const TEmpresaVenda &e : fVenda.empresas)
    {
        if (e.id_empresa <= 0)
            continue;
        // The first series of the operation's type in the company, as the numbering routine reads it.
        const TDBResult n = DM->unConn->exec(
            QStringLiteral("SELECT n.id, n.tip_ope_num_serie FROM operacao o JOIN tipo_operacao t ON t.id = "
                           "o.id_tipo_operacao JOIN tipo_operacao_numero n ON n.id_tipo_operacao = t.id AND "
                           "n.id_empresa = :e WHERE o.id = :o"),
            {P("e", e.id_empresa), P("o", fCab.idOperacao)});
        if (!n.isEmpty())
            fSerieDocumento.insert(e.id_empresa, {n.value(0, QStringLiteral("id")).toInt(),
                                                  n.value(0, QStringLiteral("tip_ope_num_serie")).toInt()});
        if (ligado(PAR_VENDAS_VENDA_RAPIDA_MENSAGEM_PADRAO_OBSERVACAO_EMP, e.id_empresa))
        {
            const TDBResult regra = DM->unConn->exec(
                QStringLiteral(
                    "SELECT trim(r.ope_reg_informacao_complementar) AS informacao FROM operacao_empresa oe JOIN "
                    "operacao_empresa_regra r ON r.id_operacao_empresa = oe.id WHERE oe.id_empresa = :e "
                    "AND oe.id_operacao = :o AND trim(COALESCE(r.ope_reg_informacao_complementar, '')) "
                    "<> '' ORDER BY r.id LIMIT 1"),
                {P("e", e.id_empresa), P("o", fCab.idOperacao)});
            if (!regra.isEmpty())
                fCab.infAdicionais += regra.value(0, QStringLiteral("informacao")).toString();
        }
        fObservacao.insert(e.id_empresa, fCab.infAdicionais);
    }
}

// When the stock must suffice, the lots the sale takes from are locked in the order of their ids, so that two
// saves sharing lots never wait on each other crosswise, and each lot's balance is read once its lock is held:
// what another save committed since the checks counts. One statement, the last before the commit, after every
// other write and the numbers: a lot is held only for it and the commit.
void TGravaVenda::travaEstoque()
{
    if (!fMovimentaEstoque || fCab.edicaoOrcamento)
        return;
    TDBConnection *c = DM->unConnAux;
    QStringList produtos, lotes, locais;
    for (const TItemVenda &i : fVenda.itens)
    {
        produtos << QString::number(i.id_produto);
        lotes << QString::number(i.id_lote);
        locais << QString::number(i.id_local);
    }
    // Only the lots whose stock is kept: a sale of goods that may go below stock waits for no one. The balance
    // (a volatile function, with a snapshot of its own) is computed above the lock, so after it, and includes this
    // sale's own exits.
    const TDBResult r =
        c->exec(QStringLiteral(
                    "WITH t AS MATERIALIZED (SELECT l.id FROM produto_lote l JOIN produto pr ON pr.id = l.id_produto "
                    "WHERE l.id = ANY(CAST(:l AS integer[])) AND NOT %1 ORDER BY l.id FOR NO KEY UPDATE OF l) "
                    "SELECT x.k, fn_produto_estoque_fisico_por_lote(x.p, x.lo, x.l) AS saldo FROM t JOIN "
                    "unnest(CAST(:p AS integer[]), CAST(:l AS integer[]), CAST(:lo AS integer[])) WITH ORDINALITY "
                    "AS x(p, l, lo, k) ON x.l = t.id ORDER BY x.k")
                    .arg(kSemControleEstoque),
                {P("p", Lista(produtos)), P("l", Lista(lotes)), P("lo", Lista(locais)), P("livre", bSemEstoque)});
    for (int k = 0; k < r.rows.size(); ++k)
    {
        const TItemVenda &i = fVenda.itens[r.value(k, QStringLiteral("k")).toInt() - 1];
        const double saldo = fRound(r.value(k, QStringLiteral("saldo")).toDouble(), 4);
        if (saldo < 0)
        {
            const double precisa = fVenda.CalculaEstoque(i.id_produto, i.id_lote, i.id_local);
            throw std::runtime_error(SemEstoque(i, saldo + precisa, precisa).toStdString());
        }
    }
}

// The step before the stock's locks: the numbers are taken from every series row the save numbers from, in the
// order of the rows' ids (the numbering function queues each row's callers in their order of arrival, so that two
// saves sharing series never wait on each other crosswise), and the rows written with placeholders get them; the
// receivables the finance triggers wrote carry the document's number.
void TGravaVenda::numera()
{
    if (fPendentes.isEmpty())
        return;
    TDBConnection *c = DM->unConnAux;
    std::stable_sort(fPendentes.begin(), fPendentes.end(),
                     [](const TNumeroPendente &a, const TNumeroPendente &b) { return a.idSerie < b.idSerie; });
    QStringList series;
    for (const TNumeroPendente &p : fPendentes)
        series << QString::number(p.idSerie);
    const TDBResult r = c->exec(
        QStringLiteral("SELECT u.k, fn_proximo_tipo_operacao_numero(u.s) AS numero, n.tip_ope_num_serie FROM "
                       "unnest(CAST(:s AS integer[])) WITH ORDINALITY AS u(s, k) JOIN tipo_operacao_numero n ON n.id "
                       "= u.s ORDER BY u.k"),
        {P("s", Lista(series))});
    if (r.rows.size() != fPendentes.size())
        throw std::runtime_error("Série de numeração removida durante a gravação da venda.");
    for (int k = 0; k < r.rows.size(); ++k)
    {
        const TNumeroPendente &p = fPendentes[r.value(k, QStringLiteral("k")).toInt() - 1];
        const int numero = r.value(k, QStringLiteral("numero")).toInt();
        if (p.recibo)
        {
            if (numero == 0)
                throw std::runtime_error("A série de recibos não forneceu um número válido.");
            NumeraRecibo(*c, p.id, numero);
            continue;
        }
        NumeraDocumento(*c, p.id, numero, r.value(k, QStringLiteral("tip_ope_num_serie")).toInt());
        NumeraReceberDocumento(*c, p.id, numero);
    }
}

void TGravaVenda::gravaTransacao()
{
    TDBConnection *c = &ConexaoAuxiliarLivre();
    TDBTransaction t(*c);
    fPendentes.clear();
    int recibo = 0;
    bool reciboTentado = false;
    int ultimo = 0;
    for (TEmpresaVenda &e : fVenda.empresas)
    {
        if (e.id_empresa <= 0)
            continue;
        const int id = gravaDocumento(e, recibo, reciboTentado);
        if (id > 0)
        {
            e.id_documento = id;
            ultimo = id;
        }
    }
    const int documentoCredito = fCab.edicaoOrcamento ? fCab.idOrcamento : ultimo;
    if (!fVenda.creditos.isEmpty())
    {
        for (const TCreditoVenda &cr : fVenda.creditos)
        {
            TdmPessoaCompleto::TMovimentoCredito uso;
            uso.idPessoa = cr.id_pessoa;
            uso.idDocumento = IdOuNulo(documentoCredito);
            uso.valor = cr.valor.round(2);
            uso.idDocumentoReferenciado = IdOuNulo(cr.id_documento);
            uso.idEmpresa = empresaVenda();
            TdmPessoaCompleto::GravaMovimentoCredito(*c, uso);
        }
    }
    else if (fMovimentaEstoque)
    {
        for (const TParcelaVenda &p : fVenda.parcelas)
            if (descricaoPagamento(p.id_tipo_pagamento) == QLatin1String("HAVER"))
            {
                TdmPessoaCompleto::TMovimentoCredito uso;
                uso.idPessoa = codigoCliente();
                uso.idDocumento = IdOuNulo(documentoCredito);
                uso.valor = p.Valor.round(2);
                uso.idEmpresa = empresaVenda();
                TdmPessoaCompleto::GravaMovimentoCredito(*c, uso);
            }
    }
    // The NFC-e first: its number, taken last in it, queues the sales with NFC-e so that only the sale's numbers,
    // the stock's locks and the commit follow under its series; the lots last, held only for the commit.
    geraNotasNaTransacao();
    numera();
    travaEstoque();
    // A new document's id was drawn before the commit: a commit whose answer is lost is settled by it, so that a
    // sale the server kept is never told as failed and saved again.
    if (ultimo > 0)
        CommitConfirmado(t, *c, QStringLiteral("documento"), ultimo);
    else
        CommitConfirmado(t, *c); // an edited quote: no new document to look for
}

void TGravaVenda::Grava()
{
    preparaGravacao();
    // A deadlock or serialisation failure the server reports anyway has rolled everything back: the save runs
    // once more, whole, and a second one is shown. Inside a caller's transaction the retry is the caller's: that
    // transaction is lost with the conflict.
    const bool propria = !ConexaoAuxiliarLivre().inTransaction();
    for (int tentativa = 1;; ++tentativa)
    {
        try
        {
            gravaTransacao();
            return;
        }
        catch (const EDatabaseError &e)
        {
            if (tentativa > 1 || !propria || !e.isConcurrencyConflict())
                throw;
        }
    }
}

// ---- after the commit ----------------------------------------------------------------------------------------

int TGravaVenda::operacaoNota() const
{
    if (fCab.nfce)
        return ID_OPERACAO_NFCE_SAIDA_PADRAO;
    return fCab.nfe ? ID_OPERACAO_NFE_SAIDA_PADRAO : 0;
}

// The NFC-e goes in the sale's own transaction, with one commit for both, when the fiscal unit keeps its messages
// for after the commit (no window waits on a clerk while the transaction holds its locks), and no boleto is asked
// for with it (those come before the fiscal document).
bool TGravaVenda::notaNaTransacao() const
{
    return fCab.nfce && !fCab.boleto && !fCab.edicaoOrcamento && bool(ServicosVenda().GuardaAvisosNota);
}

// Each company document's NFC-e under a savepoint of the sale's transaction, before the stock is locked and the
// sale's numbers are taken: a generation refused or failed is undone alone and the sale is committed still marked
// as waiting for it. The NFC-e's number is the generation's last step, so that its series is held only for the
// stock's locks, the sale's numbers and the commit.
void TGravaVenda::geraNotasNaTransacao()
{
    fNotas.clear();
    fMotivos.clear();
    if (!notaNaTransacao())
        return;
    TDBConnection &c = ConexaoAuxiliarLivre();
    for (const TEmpresaVenda &e : fVenda.empresas)
    {
        if (e.id_empresa <= 0 || e.id_documento <= 0)
            continue;
        QStringList avisos;
        int idNfe = 0;
        bool feita = false;
        TDBSavepoint s(c);
        try
        {
            ServicosVenda().GuardaAvisosNota(
                [&] { feita = ServicosVenda().GerarNotaFiscal(e.id_documento, operacaoNota(), true, 0, idNfe); },
                avisos);
        }
        catch (const std::exception &x)
        {
            avisos << TextoErro(x);
            feita = false;
        }
        if (feita && idNfe > 0 && !c.transactionFailed())
        {
            NotaPendenteFeita(c, e.id_documento);
            s.release();
            fNotas.insert(e.id_documento, idNfe);
            continue;
        }
        s.rollback();
        fNotas.insert(e.id_documento, 0);
        fMotivos.insert(e.id_documento, avisos.join(QLatin1Char('\n')));
    }
}

// The sale is committed whatever happens here: a fiscal document not made leaves the sale marked as waiting,
// and the clerk is told so rather than shown a failure that invites saving the sale again.
void TGravaVenda::geraNota(int idDocumento)
{
    const QString nota = NomeNota(operacaoNota());
    QString motivo;
    int idNfe = 0;
    if (const auto feita = fNotas.constFind(idDocumento); feita != fNotas.constEnd())
    {
        idNfe = *feita; // made, or refused, in the sale's transaction
        motivo = fMotivos.value(idDocumento);
    }
    else
    {
        try
        {
            if (GeraNotaPendente(idDocumento, idNfe) == TGeracaoPendente::JaGerada)
                return;
        }
        catch (const std::exception &e)
        {
            idNfe = 0;
            motivo = TextoErro(e);
        }
    }
    if (idNfe > 0)
    {
        situacaoNotas << ServicosVenda().SituacaoNota(idNfe);
        return;
    }
    QString numero;
    try
    {
        numero = DadosVendaRapida::NumeroDocumento(idDocumento);
    }
    catch (const std::exception &)
    {
        numero = QString::number(idDocumento); // the server is gone for this connection too
    }
    notasPendentes << AvisoNotaPendente(nota, numero, motivo);
}

bool TGravaVenda::AposGravar()
{
    // Nothing stored: no boleto at all, before or after the invoice.
    const std::optional<bool> p148 =
        ParametroSimNao(PAR_FISCAL_NFE_ENVIO_BOLETO_BANCARIO_JUNTO_A_NOTA_EMP, empresaVenda());
    TServicosVenda &s = ServicosVenda();
    auto boletos = [&](int documento, bool imprime) {
        if (documento <= 0)
            return;
        std::function<void()> impressao;
        if (imprime)
            impressao = [&s, documento] { s.Boleto_Bancario(documento, 0, false, false, true, false); };
        GerarBoletosReceber(documento, 0, impressao);
    };
    for (const TEmpresaVenda &e : fVenda.empresas)
    {
        // Each company's boletos belong to its own document.
        if (fCab.boleto && p148 == true)
            boletos(e.id_documento, false);
        if (operacaoNota() > 0)
        {
            if (e.id_documento <= 0)
                return false;
            geraNota(e.id_documento);
        }
        if (fCab.boleto && p148 == false)
            boletos(e.id_documento, true);
    }
    return true;
}
