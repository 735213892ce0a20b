// uCalendarioAgenda: the schedule's own calendar control: day, week and month views of events, grouped by
// resource (one column per resource, an event under the resource whose id equals its own), each event drawn on
// its colour with its caption and, in parentheses, its location.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

class QPainter;

#include <optional>

struct TEventoAgenda
{
    int id = 0;
    QDateTime inicio;
    QDateTime fim;
    QString texto;
    QString local;
    QString animal;
    QString servico;
    QColor cor;
    QColor corEstado; // the legend's colour of its state, drawn as a bar on its left edge (none: no bar)
    int recurso = 0;
};

struct TRecursoAgenda
{
    int id = 0;
    QString nome;
};

class TCalendarioAgenda : public QWidget
{
    Q_OBJECT
public:
    enum TVisao
    {
        Dia,
        Semana,
        Mes
    };

    explicit TCalendarioAgenda(QWidget *parent = nullptr);

    void setEventos(const QVector<TEventoAgenda> &eventos);
    const QVector<TEventoAgenda> &eventos() const { return fEventos; }
    // No resources: every event in one column, ungrouped.
    void setRecursos(const QVector<TRecursoAgenda> &recursos);
    const QVector<TRecursoAgenda> &recursos() const { return fRecursos; }
    void setVisao(TVisao v);
    TVisao visao() const { return fVisao; }
    void setData(const QDate &d);
    QDate data() const { return fData; }
    // The first and the last day shown.
    QDate primeiroDia() const;
    QDate ultimoDia() const;

    // 0 when none is selected.
    int eventoSelecionado() const { return fSelecionado; }
    void selecionaEvento(int id);
    // Date and time under a point of the view; invalid outside the days.
    QDateTime dataHoraEm(const QPoint &p) const;
    // Where an event is drawn (empty when it is not shown) and the header of a resource.
    QRect retanguloEvento(int id) const;
    QRect retanguloRecurso(int recurso, const QDate &dia) const;
    // The header of a day, in the widget's locale.
    QString cabecalhoDia(const QDate &dia) const;
    // Where an event's state bar is drawn (empty when the event is not shown).
    QRect retanguloEstado(int id) const;
    // The caption drawn on an event.
    static QString textoDesenhado(const TEventoAgenda &e);
    // Where the first event of the days shown begins (-1 when there is none), for the view to scroll to it.
    int topoPrimeiroEvento() const;
    // The day and resource headers of the day and week views stay at the top of what a scroll area shows:
    // where they are drawn now, and their height.
    int topoCabecalho() const;
    static constexpr int alturaCabecalho() { return kCabecalho; }

    QSize sizeHint() const override { return {900, 600}; }

signals:
    void eventoDuploClique(int id);
    void areaDuploClique(const QDateTime &momento);
    void menuEvento(int id, const QPoint &global);
    void menuArea(const QDateTime &momento, const QPoint &global);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void moveEvent(QMoveEvent *e) override;

private:
    struct TColuna
    {
        QDate dia;
        int recurso; // 0 without grouping
        QRect area;
    };
    QVector<TColuna> colunas() const;
    QRect areaDias() const;
    int eventoEm(const QPoint &p) const;
    bool pertence(const TEventoAgenda &e, const TColuna &c) const;
    bool sobCabecalho(const QPoint &p) const;
    void desenhaCabecalhos(QPainter &p, const QVector<TColuna> &cols) const;

    QVector<TEventoAgenda> fEventos;
    QVector<TRecursoAgenda> fRecursos;
    TVisao fVisao = Dia;
    QDate fData = QDate::currentDate();
    int fSelecionado = 0;
    static constexpr int kCabecalho = 40; // day and resource headers
    static constexpr int kRegua = 50;     // the hours on the left
    // The whole day, an hour tall enough for an event's lines; the window scrolls it.
    static constexpr int kPrimeiraHora = 0;
    static constexpr int kUltimaHora = 24;
    static constexpr int kAlturaHora = 60;
    static constexpr int kBarraEstado = 6;
    void ajustaAltura();
};
