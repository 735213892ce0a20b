// FuzzReportTemplate.cpp - the report template reader (TReportTemplate::loadFromXml) over outside XML text.
//
// Templates come from the database or from files a developer edits. The reader answers a bad template with
// EReportError. A template that was read must be written (toXml) as a text that reads again into the same text.
#include <QByteArray>

#include "FuzzAlvo.h"
#include "reports/ReportError.h"
#include "reports/ReportTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TReportTemplate modelo;
    try
    {
        modelo.loadFromXml(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    }
    catch (const EReportError &)
    {
        return 0;
    }
    const QByteArray escrito = modelo.toXml();
    TReportTemplate outro;
    try
    {
        outro.loadFromXml(escrito);
    }
    catch (const EReportError &e)
    {
        Quebra("report_template",
               std::string("o modelo escrito não foi lido de novo: ") + e.what() + "\n" + escrito.toStdString());
    }
    if (outro.toXml() != escrito)
        Quebra("report_template", "o modelo escrito, lido e escrito de novo, mudou:\n" + escrito.toStdString() + "\n" +
                                      outro.toXml().toStdString());
    return 0;
}
