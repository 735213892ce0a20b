// The sale printouts delivered with the program: every item column under its own title, the title over its values
// (same place, same width, same alignment), so that no title stands left of what it names.
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace
{
// Reads the text boxes of a template's bands straight from its XML, without running the report
// engine, and compares their geometry. The boxes of the item band are matched against the fixed
// texts of the header band by left, width and alignment.
struct TCaixa
{
    QString texto;
    double left = 0, width = 0;
    QString halign;
};

// The texts of one band of a template.
QVector<TCaixa> TextosDaBanda(const QString &arquivo, const QString &banda)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
    {
        // The failure is not fatal, as this function returns a value; the empty list then stops
        // the caller at its size check.
        ADD_FAILURE() << "cannot read " << arquivo.toStdString();
        return {};
    }
    QXmlStreamReader xml(&f);
    QVector<TCaixa> out;
    bool dentro = false;
    // atEnd() is also true after a parse error, so a malformed file gives only the texts read
    // before it.
    while (!xml.atEnd())
    {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("band"))
            dentro = xml.attributes().value(QLatin1String("name")) == banda;
        else if (xml.isEndElement() && xml.name() == QLatin1String("band"))
            dentro = false;
        else if (dentro && xml.isStartElement() && xml.name() == QLatin1String("text"))
        {
            TCaixa c;
            c.left = xml.attributes().value(QLatin1String("left")).toDouble();
            c.width = xml.attributes().value(QLatin1String("width")).toDouble();
            c.halign = xml.attributes().value(QLatin1String("halign")).toString();
            // Read last, because readElementText() moves the reader on to the closing tag, where
            // the attributes are no longer available.
            c.texto = xml.readElementText();
            out << c;
        }
    }
    return out;
}
} // namespace

TEST(RomaneioModelo, EachItemColumnStandsUnderItsTitle)
{
    for (const char *modelo : {"13", "71"})
    {
        SCOPED_TRACE(modelo);
        const QString arquivo = QStringLiteral(KIVO_RELATORIOS_VENDAS "/%1.fr3").arg(QLatin1String(modelo));
        const QVector<TCaixa> valores = TextosDaBanda(arquivo, QStringLiteral("Linhas"));
        QVector<TCaixa> titulos;
        for (const TCaixa &c : TextosDaBanda(arquivo, QStringLiteral("Cabecalho")))
            if (!c.texto.contains(QLatin1Char('[')))
                titulos << c;
        // Without this, an empty band would pass with no column compared.
        ASSERT_EQ(valores.size(), 7);
        for (const TCaixa &v : valores)
        {
            SCOPED_TRACE(v.texto.toStdString());
            int achados = 0;
            for (const TCaixa &t : titulos)
                if (t.left == v.left && t.width == v.width && t.halign == v.halign && !t.texto.trimmed().isEmpty())
                    ++achados;
            // Zero means a shifted or blank title; two means titles stacked in one place.
            EXPECT_EQ(achados, 1) << "one title over the column";
        }
    }
}
