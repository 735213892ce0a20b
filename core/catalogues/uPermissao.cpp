// uPermissao: permission catalogue.
#include "core/catalogues/uPermissao.h"

#include "core/data/DBConnection.h"
#include "core/unDM.h"
#include "core/uRotinas.h"
#include "core/catalogues/uCatalogo.h"

const char *const ListaPermissao = "NÃO PERMITIDO|VISUALIZAR(Apenas)|IMPRIMIR";

const QVector<TPermissaoCatalogo> &CatalogoPermissoes()
{
    static const QVector<TPermissaoCatalogo> catalogo = {
#include "core/catalogues/CatalogoPermissoes.inc"
    };
    return catalogo;
}

void RodaPermissao()
{
    const QString versao =
        fRetornaValor(QStringLiteral("versao"), QStringLiteral("ver_permissao"), QStringLiteral("id = 1"));
    // The stored version is compared as text, so "148" skips the whole registration, while another
    // value, lower or higher, runs it again.
    if (versao == QString::number(VersaoPermissao))
        return;
    RegistraCatalogo([](TDBConnection *c) {
        for (const TPermissaoCatalogo &p : CatalogoPermissoes())
        {
            // `lista` settles two arguments together: true gives type "L" with the options text,
            // false gives "B" with a null one, so a type and its options cannot disagree.
            RegPermissao(p.id, QString::fromUtf8(p.grupo), QString::fromUtf8(p.subgrupo), QString::fromUtf8(p.nome),
                         QString::fromUtf8(p.descricao), p.lista ? QStringLiteral("L") : QStringLiteral("B"),
                         p.lista ? QString::fromUtf8(ListaPermissao) : QString(), p.geral, c);
            // The report row carries the permission's id, so it is registered after the
            // permission; a `relatorio` of 0 registers none.
            if (p.relatorio)
                RegRelatorio(p.relatorio, p.id, p.visivel, c);
        }
        c->exec(QStringLiteral("UPDATE versao SET ver_permissao = :v"), {{QStringLiteral("v"), VersaoPermissao}});
    });
}

bool PermissaoConcedidaDoTexto(const QString &valor)
{
    // Case is folded but blanks are not trimmed: "True" is granted, while " TRUE", an empty text
    // or a list option such as "IMPRIMIR" is refused.
    return valor.toUpper() == QLatin1String("TRUE");
}

bool PermissaoConcedidaAoUsuario(int usuario, int permissao, int empresa, bool mostraMsg, const QString &texto)
{
    return PermissaoConcedidaDoTexto(PermissaoUsuario(usuario, permissao, empresa, mostraMsg, texto));
}

bool PermissaoConcedida(int permissao, int empresa, bool mostraMsg, const QString &texto)
{
    return PermissaoConcedidaDoTexto(Permissao(permissao, empresa, mostraMsg, texto));
}
