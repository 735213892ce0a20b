// What a window test does as a clerk at the screen: types a number into a number input and, on request, keeps
// the window's picture.
#pragma once

#include <QDir>
#include <QDoubleSpinBox>
#include <QTest>
#include <QWidget>

// Types `texto` over the input's content, key by key, and leaves the field as the clerk does.
inline void DigitaNumero(QDoubleSpinBox *e, const QString &texto)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    e->interpretText();
}

// With KIVO_TELAS naming a folder, the window's picture is kept there as <nome>.png to be looked at.
inline void GuardaTela(QWidget *w, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("KIVO_TELAS");
    if (!pasta.isEmpty() && QDir().mkpath(pasta))
        w->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}
