/*
 * Draws a calendar of events by day, week or month and turns mouse positions back into events or
 * times. No geometry is stored: view, date, resources and widget size give the columns, the
 * columns give each event's rectangle, and painting and hit tests both use these. In the day and
 * week views a header band follows the top of the visible part and covers what lies beneath it,
 * for clicks as well. Id 0 stands for no event or no selection.
 */
#include "scheduling/uCalendarioAgenda.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

TCalendarioAgenda::TCalendarioAgenda(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cxScheduler1"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
    ajustaAltura();
}

void TCalendarioAgenda::ajustaAltura()
{
    // The extra pixel makes up for the one areaDias takes off at the bottom, so at minimum height
    // an hour is exactly kAlturaHora pixels. Depends on the view, hence the call in setVisao.
    setMinimumSize(400, fVisao == Mes ? 300 : kCabecalho + (kUltimaHora - kPrimeiraHora) * kAlturaHora + 1);
}

void TCalendarioAgenda::setEventos(const QVector<TEventoAgenda> &eventos)
{
    fEventos = eventos;
    bool existe = false;
    // The selection survives a reload only if its event is in the new list; otherwise it falls
    // back to 0.
    for (const auto &e : fEventos)
        existe = existe || e.id == fSelecionado;
    if (!existe)
        fSelecionado = 0;
    update();
}

void TCalendarioAgenda::setRecursos(const QVector<TRecursoAgenda> &recursos)
{
    fRecursos = recursos;
    update();
}

void TCalendarioAgenda::setVisao(TVisao v)
{
    fVisao = v;
    ajustaAltura();
    update();
}

void TCalendarioAgenda::setData(const QDate &d)
{
    // An invalid date is ignored and the previous one kept, since the whole grid is computed from
    // it.
    if (d.isValid())
        fData = d;
    update();
}

void TCalendarioAgenda::selecionaEvento(int id)
{
    fSelecionado = id;
    update();
}

QDate TCalendarioAgenda::primeiroDia() const
{
    switch (fVisao)
    {
    case Dia: return fData;
    case Semana: return fData.addDays(1 - fData.dayOfWeek());
    case Mes:
    {
        // The month grid starts on the Monday on or before the 1st: 1 May 2026 is a Friday (5), so
        // 1 - 5 = -4 days gives 27 April.
        const QDate primeiro(fData.year(), fData.month(), 1);
        return primeiro.addDays(1 - primeiro.dayOfWeek());
    }
    }
    return fData;
}

QDate TCalendarioAgenda::ultimoDia() const
{
    switch (fVisao)
    {
    case Dia: return fData;
    case Semana: return primeiroDia().addDays(6);
    // Six full weeks, 42 days with the first included: 27 April to 7 June 2026.
    case Mes: return primeiroDia().addDays(41);
    }
    return fData;
}

QRect TCalendarioAgenda::areaDias() const
{
    return rect().adjusted(fVisao == Mes ? 0 : kRegua, kCabecalho, -1, -1);
}

QVector<TCalendarioAgenda::TColuna> TCalendarioAgenda::colunas() const
{
    QVector<TColuna> c;
    const QRect a = areaDias();
    if (fVisao == Mes)
    {
        // Cell 9 lies in column 9 % 7 = 2, row 9 / 7 = 1. The divisions drop remainders, so a few
        // pixels at the right and bottom may belong to no cell.
        const int w = a.width() / 7, h = a.height() / 6;
        for (int i = 0; i < 42; ++i)
            c.push_back({primeiroDia().addDays(i), 0, QRect(a.left() + (i % 7) * w, a.top() + (i / 7) * h, w, h)});
        return c;
    }
    const int dias = fVisao == Dia ? 1 : 7;
    // At least one column per day, which also keeps the next line from dividing by zero. Without
    // resources that column has resource 0.
    const int porDia = std::max<int>(1, fRecursos.size());
    const int w = a.width() / (dias * porDia);
    for (int d = 0; d < dias; ++d)
        for (int r = 0; r < porDia; ++r)
            c.push_back({primeiroDia().addDays(d), fRecursos.isEmpty() ? 0 : fRecursos[r].id,
                         QRect(a.left() + (d * porDia + r) * w, a.top(), w, a.height())});
    return c;
}

bool TCalendarioAgenda::pertence(const TEventoAgenda &e, const TColuna &c) const
{
    // Goes by the start alone: an event running past midnight belongs to its first day.
    if (e.inicio.date() != c.dia)
        return false;
    // In the hour views, once resources are set, an event whose resource is not among them matches
    // no column and gets no rectangle.
    return fVisao == Mes || fRecursos.isEmpty() || e.recurso == c.recurso;
}

QRect TCalendarioAgenda::retanguloEvento(int id) const
{
    const QVector<TColuna> cols = colunas();
    for (const auto &c : cols)
    {
        int ordem = 0;
        for (const auto &e : fEventos)
        {
            if (!pertence(e, c))
                continue;
            if (fVisao == Mes)
            {
                // Events stack in list order, 16 pixels apart: the third starts at 18 + 2 * 16 =
                // 50. One that would reach below the cell gets an empty rectangle, so it is
                // neither drawn nor clickable.
                const QRect r(c.area.left() + 2, c.area.top() + 18 + ordem * 16, c.area.width() - 4, 15);
                if (e.id == id)
                    return r.bottom() <= c.area.bottom() ? r : QRect();
                ++ordem;
                continue;
            }
            if (e.id != id)
                continue;
            // Minutes count from kPrimeiraHora and are scaled to the column. At one pixel a minute
            // and a line spacing of 15, a 30-minute event is drawn 15 * 4 + 4 = 64 pixels tall.
            const double porMinuto = c.area.height() / double((kUltimaHora - kPrimeiraHora) * 60);
            const int m0 = std::clamp(e.inicio.time().msecsSinceStartOfDay() / 60000 - kPrimeiraHora * 60, 0,
                                      (kUltimaHora - kPrimeiraHora) * 60);
            // A missing end, or one not after the start, counts as 30 minutes.
            const QDateTime fim = e.fim.isValid() && e.fim > e.inicio ? e.fim : e.inicio.addSecs(30 * 60);
            const int m1 = std::min<qint64>(m0 + e.inicio.secsTo(fim) / 60, (kUltimaHora - kPrimeiraHora) * 60);
            // Short or late events still show their four lines: taller than their minutes, kept inside the day.
            const int altura = std::max(fontMetrics().lineSpacing() * 4 + 4, int((m1 - m0) * porMinuto));
            const int topo = std::min(c.area.top() + int(m0 * porMinuto), c.area.bottom() - altura);
            return QRect(c.area.left() + 2, topo, c.area.width() - 4, altura);
        }
    }
    return QRect();
}

QRect TCalendarioAgenda::retanguloRecurso(int recurso, const QDate &dia) const
{
    for (const auto &c : colunas())
        if (c.dia == dia && c.recurso == recurso)
            return QRect(c.area.left(), topoCabecalho() + kCabecalho / 2, c.area.width(), kCabecalho / 2);
    return QRect();
}

QString TCalendarioAgenda::cabecalhoDia(const QDate &dia) const
{
    return locale().toString(dia, QStringLiteral("ddd dd/MM"));
}

QRect TCalendarioAgenda::retanguloEstado(int id) const
{
    const QRect r = retanguloEvento(id);
    return r.isEmpty() ? r : QRect(r.left(), r.top(), kBarraEstado, r.height());
}

QString TCalendarioAgenda::textoDesenhado(const TEventoAgenda &e)
{
    QString t = e.local.isEmpty() ? e.texto : e.texto + QStringLiteral(" (") + e.local + QStringLiteral(")");
    if (!e.animal.isEmpty())
        t += QStringLiteral("\nAnimal : ") + e.animal;
    if (!e.servico.isEmpty())
        t += QStringLiteral("\nServiço : ") + e.servico;
    return t;
}

int TCalendarioAgenda::topoPrimeiroEvento() const
{
    int topo = -1;
    for (const auto &e : fEventos)
    {
        const QRect r = retanguloEvento(e.id);
        if (!r.isEmpty() && (topo < 0 || r.top() < topo))
            topo = r.top();
    }
    return topo;
}

void TCalendarioAgenda::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QVector<TColuna> cols = colunas();
    const QRect a = areaDias();
    p.setPen(palette().color(QPalette::Mid));
    if (fVisao != Mes)
        for (int h = kPrimeiraHora; h <= kUltimaHora; ++h)
        {
            // Multiplying before dividing keeps the rounding from adding up hour by hour. The loop
            // includes kUltimaHora to draw the closing line.
            const int y = a.top() + (h - kPrimeiraHora) * a.height() / (kUltimaHora - kPrimeiraHora);
            p.drawLine(a.left(), y, a.right(), y);
            p.drawText(QRect(0, y, kRegua - 4, 14), Qt::AlignRight | Qt::AlignTop,
                       QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')));
        }
    for (const auto &c : cols)
    {
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(c.area);
        if (fVisao == Mes)
        {
            p.setPen(palette().color(QPalette::Text));
            p.drawText(c.area.adjusted(2, 1, -2, 0), Qt::AlignRight | Qt::AlignTop, QString::number(c.dia.day()));
        }
    }
    for (const auto &e : fEventos)
    {
        const QRect r = retanguloEvento(e.id);
        if (r.isEmpty())
            continue;
        p.fillRect(r, e.cor.isValid() ? e.cor : palette().color(QPalette::Window));
        const bool barra = e.corEstado.isValid();
        if (barra)
        {
            p.fillRect(retanguloEstado(e.id), e.corEstado);
            p.setPen(palette().color(QPalette::Dark));
            p.drawLine(r.left() + kBarraEstado, r.top(), r.left() + kBarraEstado, r.bottom());
        }
        p.setPen(e.id == fSelecionado ? QPen(palette().color(QPalette::Highlight), 2)
                                      : QPen(palette().color(QPalette::Dark)));
        p.drawRect(r);
        p.setPen(Qt::black);
        const QString texto =
            fVisao == Mes ? e.inicio.time().toString(QStringLiteral("HH:mm ")) + textoDesenhado(e)
                          : e.inicio.time().toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ") +
                                e.fim.time().toString(QStringLiteral("HH:mm")) + QLatin1Char('\n') + textoDesenhado(e);
        p.drawText(r.adjusted(barra ? kBarraEstado + 3 : 3, 1, -3, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   texto);
    }
    if (fVisao != Mes)
        desenhaCabecalhos(p, cols);
}

// Drawn last, on a band of its own, so the hours and bookings scrolled under it stay hidden.
void TCalendarioAgenda::desenhaCabecalhos(QPainter &p, const QVector<TColuna> &cols) const
{
    const int topo = topoCabecalho();
    p.fillRect(QRect(0, topo, width(), kCabecalho), palette().base());
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, topo + kCabecalho - 1, width(), topo + kCabecalho - 1);
    QDate ultimoCabecalho;
    for (const auto &c : cols)
    {
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(c.area.left(), topo, c.area.left(), topo + kCabecalho);
        p.setPen(palette().color(QPalette::Text));
        // A day's resource columns follow one another, so its caption is drawn once, at the first,
        // across all their widths: three of 100 pixels give 300.
        if (c.dia != ultimoCabecalho)
        {
            int largura = 0;
            for (const auto &o : cols)
                if (o.dia == c.dia)
                    largura += o.area.width();
            p.drawText(QRect(c.area.left(), topo, largura, kCabecalho / 2), Qt::AlignCenter, cabecalhoDia(c.dia));
            ultimoCabecalho = c.dia;
        }
        if (c.recurso != 0)
            for (const auto &r : fRecursos)
                if (r.id == c.recurso)
                    p.drawText(QRect(c.area.left(), topo + kCabecalho / 2, c.area.width(), kCabecalho / 2),
                               Qt::AlignCenter, r.nome);
    }
}

int TCalendarioAgenda::topoCabecalho() const
{
    if (fVisao == Mes)
        return 0;
    const QRect visivel = visibleRegion().boundingRect();
    // The inner max covers a widget lower than the band, as std::clamp requires its lower bound
    // not to exceed the upper.
    return visivel.isEmpty() ? 0 : std::clamp(visivel.top(), 0, std::max(0, height() - kCabecalho));
}

bool TCalendarioAgenda::sobCabecalho(const QPoint &pt) const
{
    return fVisao != Mes && pt.y() < topoCabecalho() + kCabecalho;
}

// A scroll area moves the control to scroll it: the headers are drawn again where the view's top now is.
void TCalendarioAgenda::moveEvent(QMoveEvent *e)
{
    QWidget::moveEvent(e);
    update();
}

int TCalendarioAgenda::eventoEm(const QPoint &pt) const
{
    // An event scrolled under the band cannot be hit through it.
    if (sobCabecalho(pt))
        return 0;
    for (const auto &e : fEventos)
        if (retanguloEvento(e.id).contains(pt))
            return e.id;
    return 0;
}

QDateTime TCalendarioAgenda::dataHoraEm(const QPoint &pt) const
{
    if (sobCabecalho(pt))
        return QDateTime();
    for (const auto &c : colunas())
    {
        if (!c.area.contains(pt))
            continue;
        if (fVisao == Mes)
            return QDateTime(c.dia, QTime(8, 0));
        // Rounds down to the half hour: 75 minutes below the top gives 75 / 30 = 2, so 60 minutes
        // after kPrimeiraHora. The point lies inside the column, so the result stays before
        // kUltimaHora.
        const int minutos = (pt.y() - c.area.top()) * (kUltimaHora - kPrimeiraHora) * 60 / c.area.height();
        return QDateTime(c.dia, QTime(kPrimeiraHora, 0).addSecs((minutos / 30) * 30 * 60));
    }
    return QDateTime();
}

void TCalendarioAgenda::mousePressEvent(QMouseEvent *e)
{
    fSelecionado = eventoEm(e->position().toPoint());
    update();
    QWidget::mousePressEvent(e);
}

void TCalendarioAgenda::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Over the header band or outside the columns the time sent with areaDuploClique is invalid,
    // so the receiver has to test it.
    const int id = eventoEm(e->position().toPoint());
    if (id)
        emit eventoDuploClique(id);
    else
        emit areaDuploClique(dataHoraEm(e->position().toPoint()));
}

void TCalendarioAgenda::contextMenuEvent(QContextMenuEvent *e)
{
    const int id = eventoEm(e->pos());
    // Selected before the signal goes out, so a receiver that opens a menu already finds the event
    // selected; an empty spot clears the selection.
    fSelecionado = id;
    update();
    if (id)
        emit menuEvento(id, e->globalPos());
    else
        emit menuArea(dataHoraEm(e->pos()), e->globalPos());
}
