// unNfSeGerencialAltera: TdfmNFSeGerencialAltera, the NFS-e maintenance window: records on a stored NFS-e what the
// municipal service answered for its RPS (the NFS-e number, verification code and issue date, and the number of
// the NFS-e it replaced), which the RPS road itself does not store.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class TdfmNFSeGerencialAltera : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmNFSeGerencialAltera(QWidget *parent = nullptr);
    ~TdfmNFSeGerencialAltera() override;

    // Loads the NFS-e into the data module's queries and its answer fields into the editors; false when it does
    // not exist.
    bool Carrega(qint64 id);
    void btSalvarClick();

    QLabel *lbNota;
    QLineEdit *edNumeroNfse, *edCodigoVerificacao, *edDataEmissao, *edNumeroSubstituida;
    QPushButton *btSalvar, *btFechar;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // What keeps the answer from being stored; "" when it may be.
    QString Recusa(QString &numero, QString &codigo, QDateTime &data, QString &substituida) const;

    qint64 fId = 0;
};

extern QPointer<TdfmNFSeGerencialAltera> dfmNFSeGerencialAltera;
