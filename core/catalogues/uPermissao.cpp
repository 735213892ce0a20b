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
    if (versao == QString::number(VersaoPermissao))
        return;
    RegistraCatalogo([](TDBConnection *c) {
        for (const TPermissaoCatalogo &p : CatalogoPermissoes())
        {
            RegPermissao(p.id, QString::fromUtf8(p.grupo), QString::fromUtf8(p.subgrupo), QString::fromUtf8(p.nome),
                         QString::fromUtf8(p.descricao), p.lista ? QStringLiteral("L") : QStringLiteral("B"),
                         p.lista ? QString::fromUtf8(ListaPermissao) : QString(), p.geral, c);
            if (p.relatorio)
                RegRelatorio(p.relatorio, p.id, p.visivel, c);
        }
        c->exec(QStringLiteral("UPDATE versao SET ver_permissao = :v"), {{QStringLiteral("v"), VersaoPermissao}});
    });
}
