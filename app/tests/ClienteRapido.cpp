#include "app/tests/ClienteRapido.h"

#include "people/unDmPessoaCompleto.h"

TClienteDaVenda CadastraClienteRapido()
{
    TClienteDaVenda r;
    if (dmPessoaCompleto.isNull())
    {
        r.recusa = QStringLiteral("o módulo de pessoas não foi criado com a sessão");
        return r;
    }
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
