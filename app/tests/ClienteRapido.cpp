/*
 * Saves two fixed people, a customer with an address and a seller, through the shared
 * dmPessoaCompleto and hands back their ids. While that module doesn't exist both functions return
 * at once with ids of 0 and recusa filled, so a caller checks recusa before using an id.
 */
#include "app/tests/ClienteRapido.h"

#include "people/unDmPessoaCompleto.h"

namespace
{
const QString kSemModulo = QStringLiteral("o módulo de pessoas não foi criado com a sessão");
}

TClienteDaVenda CadastraClienteRapido()
{
    TClienteDaVenda r;
    if (dmPessoaCompleto.isNull())
    {
        r.recusa = kSemModulo;
        return r;
    }
    // The save starts from what the look-up returns for this CPF. Fields not assigned below, the
    // ids among them, keep what it brought.
    TClienteRapido c = dmPessoaCompleto->BuscaClientePorDocumento(QStringLiteral("52998224725"));
    c.pessoa.nome = QStringLiteral("MARIA CONSUMIDORA");
    c.pessoa.tipo = QStringLiteral("F");
    c.pessoa.cpf = QStringLiteral("52998224725");
    c.endereco.endereco = QStringLiteral("RUA DOIS");
    c.endereco.numero = QStringLiteral("20");
    c.endereco.bairro = QStringLiteral("VILA");
    c.endereco.cep = QStringLiteral("01002000");
    c.endereco.idCidade = 3550308;
    c.endereco.indicadorIE = 9;
    const TRecusa recusa = dmPessoaCompleto->GravaClienteRapido(c);
    r.recusa = recusa.mensagem;
    r.pessoa = c.pessoa.id;
    r.endereco = c.endereco.id;
    return r;
}

TClienteDaVenda CadastraVendedor()
{
    TClienteDaVenda r;
    if (dmPessoaCompleto.isNull())
    {
        r.recusa = kSemModulo;
        return r;
    }
    TPessoa p;
    p.nome = QStringLiteral("JOAO VENDEDOR");
    p.tipo = QStringLiteral("F");
    p.vendedor = true;
    p.funcionario = true;
    const TRecusa recusa = dmPessoaCompleto->GravaPessoa(p);
    r.recusa = recusa.mensagem;
    r.pessoa = p.id;
    return r;
}
