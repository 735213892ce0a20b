// unRelatorios: the report browser TdfmRelatorios (global dfmRelatorios): the system's reports by group and
// subgroup of their permissions, each entry opened only when the user's stored value grants it.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class TReport;

class TdfmRelatorios : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmRelatorios(QWidget *parent = nullptr);
    ~TdfmRelatorios() override;

    QLabel *lblGrupoSub;
    QTreeWidget *trvMenu;
    QScrollArea *sbRelatorios;
    QPushButton *btnFechar;

    // The entry labels now shown, top to bottom.
    QList<QLabel *> entradas() const;
    // Opens a report by number: template, its data provider, preparation and preview.
    void AbreRelatorio(int id_relatorio);

    // How a prepared report is shown (the preview window); tests replace it.
    static std::function<void(TReport &)> &MostraRelatorio();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void trvMenuChange(QTreeWidgetItem *node);
    void limpaEntradas();
    void adicionaEntrada(int id_relatorio, const QString &nome, const QString &descricao, bool aberta);

    QWidget *fEntradas;
    QVBoxLayout *fLayoutEntradas;
};

extern QPointer<TdfmRelatorios> dfmRelatorios;
