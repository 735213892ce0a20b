// uConsultasPesquisa: the queries of the look-up window, one function per kind of row. The window only runs what
// it is given: the statement, the values bound as they are, and the typed text for every other parameter.
#pragma once

#include "core/data/DBConnection.h"

#include <QString>

// A look-up query. Each parameter of `sql` not named in `fixos` takes the typed text as "%text%", or "%" when
// nothing was typed. The first column is the code handed back on a choice, the second the name.
struct TConsultaPesquisa
{
    QString sql;
    TDBParams fixos;
};

namespace ConsultasPesquisa
{
TConsultaPesquisa OperacaoDocumentos();
TConsultaPesquisa OperacaoFiscal();
TConsultaPesquisa TipoOperacao();
// Accounts of the companies the user works for.
TConsultaPesquisa ContaBanco(int usuario);
// Open cash registers of active companies on accounts the user may use.
TConsultaPesquisa CaixaContaBanco(int usuario);
// Checked sales with installments; with `comProdutoAgenda` only those with a schedule service left to book.
TConsultaPesquisa Documento(bool comProdutoAgenda);
// Cities of a state given by abbreviation or id; an empty `uf` takes every state.
TConsultaPesquisa Cidade(const QString &uf);
TConsultaPesquisa ProdutoMovimento();
TConsultaPesquisa Produto();
TConsultaPesquisa Partida(int produto);
TConsultaPesquisa LocalProduto();
TConsultaPesquisa LoteProduto(int produto);
TConsultaPesquisa PessoaAnimal();
TConsultaPesquisa PessoaEndereco();
TConsultaPesquisa Contador();
TConsultaPesquisa Banco();
// Schedule services; with `filtraProduto` those not yet linked to the product.
TConsultaPesquisa ServicoAgenda(int produto, bool filtraProduto);
// Active companies: every one for a master user, else those linked to him.
TConsultaPesquisa Empresa(int usuario);
TConsultaPesquisa ContaBoleto();
TConsultaPesquisa Veiculo();
TConsultaPesquisa Condutor();
TConsultaPesquisa Estado();
TConsultaPesquisa SubGrupoNCM(int grupo);
TConsultaPesquisa Genero();
TConsultaPesquisa Status();
TConsultaPesquisa Marca();
TConsultaPesquisa GrupoProduto();
TConsultaPesquisa GrupoProdutoComServico();
TConsultaPesquisa GrupoNCM();
TConsultaPesquisa CFOP();
TConsultaPesquisa CEST();
TConsultaPesquisa NCM();
TConsultaPesquisa NCMRegra(int grupo, int subgrupo);
TConsultaPesquisa Pais();
TConsultaPesquisa TipoProduto();
TConsultaPesquisa Usuario();
// Persons with a statement.
TConsultaPesquisa PessoaExtrato();
TConsultaPesquisa Funcionario();
TConsultaPesquisa FuncionarioVendedor();
// Persons who attended a sale.
TConsultaPesquisa Vendedor();
TConsultaPesquisa Municipio(const QString &uf);
TConsultaPesquisa Pessoa();
// Whether the installed receivables function exists.
bool ExisteFuncaoFinanceiro(TDBConnection &conn);
// The open and partly paid receivables: through the installed function, else straight from receber.
TConsultaPesquisa PessoaReceber(bool viaFuncao);
TConsultaPesquisa Agronomo();
TConsultaPesquisa PessoaFornecedor();
TConsultaPesquisa PessoaFornecedorTransportadora();
// Services linked to the company; without the table of links (`comLigacoes` false) none is.
TConsultaPesquisa Servicos(int empresa, bool comLigacoes);
TConsultaPesquisa ItensSalvoVenda();
// Sales (operation 1) or entries (operation 5) with their linked fiscal documents, one row per link.
TConsultaPesquisa Romaneio();
TConsultaPesquisa Entrada();
// Persons' credits with a balance left.
TConsultaPesquisa RomaneioEstorno();
} // namespace ConsultasPesquisa
