// KivoZunt's first start on an empty database, as the tests of a new installation walk it: the data module's
// start opens the maintenance window in first-installation mode, "Estrutura (Tabelas e Campos)" builds the
// structure with the delivered data and the program ends (`encerrou` counts the ends the fixture hooked); the data
// module is freed at the end, or left in `dm` for the fixture when a step fails.
#pragma once

#include "core/schema/unBancoDados.h"
#include "core/unDM.h"
#include "testing/RespostaAutomatica.h"

#include <QInputDialog>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

inline void EstruturaDaPrimeiraInstalacao(TDM *&dm, const int &encerrou)
{
    dm = new TDM;
    DM = dm;
    dm->bootstrap();
    ASSERT_TRUE(dm->primeiraInstalacao);
    ASSERT_FALSE(dfmBancoDados.isNull()) << "the start-up opens the maintenance window";
    TRespostaModal<QInputDialog> numero([](QInputDialog *d) {
        d->setTextValue(QStringLiteral("1"));
        d->accept();
    });
    TRespostaAutomatica resposta;
    dfmBancoDados->btEstrutura->click();
    const QString log = dfmBancoDados->mmRetorno->toPlainText();
    ASSERT_EQ(encerrou, 1) << resposta.textos.join(QLatin1Char('|')).toStdString() << log.right(3000).toStdString();
    EXPECT_TRUE(log.trimmed().endsWith(QStringLiteral("Atualização Finalizada"))) << log.right(3000).toStdString();
    delete dfmBancoDados.data();
    delete dm;
    dm = nullptr;
    DM = nullptr;
}
