// unContador: accountant register.
#include "admin/unContador.h"

#include "core/unDM.h"
#include "core/uRotinas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

QPointer<TdfmContador> dfmContador;

namespace
{
TdfmCadastro::TConfiguracao configuracao()
{
    TdfmCadastro::TConfiguracao c;
    c.titulo = QStringLiteral("Cadastro e Manutenção de Contador");
    c.entidade = QStringLiteral("Contador");
    c.tabela = QStringLiteral("contador");
    c.sequencia = QStringLiteral("seq_contador_id");
    c.alias = QStringLiteral("ct");
    c.permissaoIncluir = 24;
    c.permissaoAlterar = 23;
    c.permissaoExcluir = 25;
    return c;
}

QLineEdit *filtro(QGridLayout *g, int linha, const QString &rotulo, const QString &nome)
{
    auto *e = new QLineEdit;
    e->setObjectName(nome);
    g->addWidget(new QLabel(rotulo), linha, 0);
    g->addWidget(e, linha, 1);
    return e;
}
} // namespace

TdfmContador::TdfmContador(QWidget *parent) : TdfmCadastro(configuracao(), parent)
{
    setObjectName(QStringLiteral("dfmContador"));
    dfmContador = this;
    edCodigo = filtro(pnlFiltros, 0, QStringLiteral("Código:"), QStringLiteral("edCodigo"));
    edCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edCodigo));
    edNome = filtro(pnlFiltros, 1, QStringLiteral("Nome:"), QStringLiteral("edNome"));
    edCRC = filtro(pnlFiltros, 2, QStringLiteral("C.R.C.:"), QStringLiteral("edCRC"));
    edCPF = filtro(pnlFiltros, 3, QStringLiteral("C.P.F.:"), QStringLiteral("edCPF"));
    edCNPJ = filtro(pnlFiltros, 4, QStringLiteral("C.N.P.J.:"), QStringLiteral("edCNPJ"));
    cbCampo = new QComboBox;
    cbCampo->setObjectName(QStringLiteral("cbCampo"));
    pnlFiltros->addWidget(new QLabel(QStringLiteral("Campo:")), 5, 0);
    pnlFiltros->addWidget(cbCampo, 5, 1);
    edValor = filtro(pnlFiltros, 6, QStringLiteral("Valor:"), QStringLiteral("edValor"));

    auto *codigo = campo(QStringLiteral("id"), QStringLiteral("Código"), 10, cxTexto);
    codigo->setEnabled(false);
    edContNome = campo(QStringLiteral("con_nome"), QStringLiteral("Nome:"), 60);
    edContCPF = campo(QStringLiteral("con_cpf"), QStringLiteral("Nº C.P.F.:"), 14);
    edContCRC = campo(QStringLiteral("con_crc"), QStringLiteral("Nº C.R.C.:"), 15);
    edContCNPJ = campo(QStringLiteral("con_cnpj"), QStringLiteral("Nº C.N.P.J.:"), 18);
    campo(QStringLiteral("con_cep"), QStringLiteral("Nº CEP:"), 10);
    campo(QStringLiteral("con_endereco"), QStringLiteral("Endereço:"), 100);
    campo(QStringLiteral("con_numero"), QStringLiteral("Nº End.:"), 20);
    campo(QStringLiteral("con_complemento"), QStringLiteral("Complemento:"), 100);
    campo(QStringLiteral("con_bairro"), QStringLiteral("Bairro:"), 60);
    campo(QStringLiteral("con_fone_fixo"), QStringLiteral("Telefone:"), 20);
    campo(QStringLiteral("con_fax"), QStringLiteral("Nº Fax:"), 20, cxTexto);
    edContEmail = campo(QStringLiteral("con_email"), QStringLiteral("e-mail:"), 100, cxMinusculas);
    campo(QStringLiteral("con_contato"), QStringLiteral("Contato:"), 50);
    edContCidade = campo(QStringLiteral("id_cidade"), QStringLiteral("Cidade:"), 10, cxTexto);
    edDescCidade = new QLineEdit(tsDados);
    edDescCidade->setReadOnly(true);
    pnlCampos->addRow(QString(), edDescCidade);
    edContPais = campo(QStringLiteral("id_pais"), QStringLiteral("País:"), 10, cxTexto);
    edDescPais = new QLineEdit(tsDados);
    edDescPais->setReadOnly(true);
    pnlCampos->addRow(QString(), edDescPais);

    modelo->setColumns({{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
                        {QStringLiteral("con_nome"), QStringLiteral("Nome do Contador"), QString(), false},
                        {QStringLiteral("con_cpf"), QStringLiteral("C.P.F."), QString(), false},
                        {QStringLiteral("con_cnpj"), QStringLiteral("C.N.P.J."), QString(), false},
                        {QStringLiteral("con_crc"), QStringLiteral("C.R.C."), QString(), false},
                        {QStringLiteral("con_fone_fixo"), QStringLiteral("Telefone"), QString(), false},
                        {QStringLiteral("con_fax"), QStringLiteral("Nº Fax"), QString(), false}});

    // Typing a code shows its name beside it.
    auto descreve = [this](QLineEdit *codigo, QLineEdit *descricao, const char *tabela, const char *coluna) {
        connect(codigo, &QLineEdit::textChanged, this, [this, descricao, tabela, coluna](const QString &t) {
            if (!emEdicao())
                return;
            const QString c = t.trimmed();
            descricao->setText(!c.isEmpty() && IsNumeric(c) && !c.contains(QLatin1Char(',')) && !c.contains(QLatin1Char('.'))
                                   ? fRetornaValor(QString::fromLatin1(tabela), QString::fromLatin1(coluna),
                                                   QStringLiteral("id = :id"), QString(), nullptr,
                                                   {{QStringLiteral("id"), c.toInt()}})
                                   : QString());
        });
    };
    descreve(edContCidade, edDescCidade, "cidade", "cid_nome");
    descreve(edContPais, edDescPais, "pais", "pai_descricao");
    connect(edContCPF, &QLineEdit::editingFinished, this,
            [this] { validaDocumento(edContCPF, QStringLiteral("con_cpf"), fValidarCPF, QStringLiteral("C.P.F. Inválido!")); });
    connect(edContCNPJ, &QLineEdit::editingFinished, this, [this] {
        validaDocumento(edContCNPJ, QStringLiteral("con_cnpj"), fValidarCNPJ, QStringLiteral("C.N.P.J. Inválido!"));
    });
    stDados();
}

void TdfmContador::showEvent(QShowEvent *e)
{
    carregaCampos();
    TdfmCadastro::showEvent(e);
}

void TdfmContador::carregaCampos()
{
    cbCampo->clear();
    cbCampo->addItem(QString(), QString());
    try {
        const TDBResult r = DM->unConn->exec(QStringLiteral(
            "SELECT a.attname, substr(format_type(a.atttypid, a.atttypmod), 1, 7), col_description(a.attrelid, a.attnum) "
            "FROM pg_attribute a WHERE a.attrelid = 'contador'::regclass AND a.attnum > 0 AND NOT a.attisdropped "
            "AND coalesce(col_description(a.attrelid, a.attnum), '') <> '' "
            "AND a.attname NOT IN ('bd', 'id', 'con_nome', 'con_crc', 'con_cpf', 'con_cnpj') ORDER BY 3"));
        for (const auto &row : r.rows)
            cbCampo->addItem(row[2].toString(), QStringList{row[0].toString(), row[1].toString()});
    } catch (const EDatabaseError &) {
        // without the catalogue the list stays empty
    }
}

void TdfmContador::validaDocumento(QLineEdit *editor, const QString &coluna, bool (*valido)(const QString &),
                                   const QString &msg)
{
    if (!emEdicao())
        return;
    const QString digitos = fRemoveChar(editor->text());
    if (valido(digitos)) {
        editor->setText(digitos);
        return;
    }
    Mensagem(msg, QStringLiteral("Atenção!!!"), MsgInformation, lSim);
    editor->setText(qrDados->fieldByName(coluna).asString());
}

QString TdfmContador::fFiltroCampos(TDBParams &params)
{
    const QString valor = edValor->text().trimmed();
    const QStringList campo = cbCampo->currentData().toStringList();
    if (valor.isEmpty() || campo.size() < 2)
        return QString();
    const QString coluna = campo[0];
    const QString tipo = campo[1];
    if (coluna == QLatin1String("id_cidade")) {
        params.append({QStringLiteral("valor_campo"), QLatin1Char('%') + valor + QLatin1Char('%')});
        return QStringLiteral("(ct.id_cidade IN (SELECT id FROM cidade WHERE to_ascii(cid_nome, 'latin1') ILIKE "
                              "to_ascii(:valor_campo, 'latin1')))");
    }
    if (coluna == QLatin1String("id_pais")) {
        params.append({QStringLiteral("valor_campo"), QLatin1Char('%') + valor + QLatin1Char('%')});
        return QStringLiteral("(ct.id_pais IN (SELECT id FROM pais WHERE to_ascii(pai_descricao, 'latin1') ILIKE "
                              "to_ascii(:valor_campo, 'latin1')))");
    }
    // The column name comes from the catalogue list, never from typed text.
    const QString col = QStringLiteral("ct.\"%1\"").arg(coluna);
    if (tipo.startsWith(QLatin1String("charact")) || tipo.startsWith(QLatin1String("text"))) {
        params.append({QStringLiteral("valor_campo"), QLatin1Char('%') + valor + QLatin1Char('%')});
        return QStringLiteral("(%1 LIKE :valor_campo)").arg(col);
    }
    if (tipo.startsWith(QLatin1String("integer")) || tipo.startsWith(QLatin1String("numeric"))) {
        params.append({QStringLiteral("valor_campo"), fStrToFloat(valor)});
        return QStringLiteral("(%1 = :valor_campo)").arg(col);
    }
    if (tipo.startsWith(QLatin1String("date"))) {
        const QString data = fFormataData(valor);
        edValor->setText(data);
        if (data.isEmpty())
            return QString();
        params.append({QStringLiteral("valor_campo"), QDate::fromString(data, QStringLiteral("dd/MM/yyyy"))});
        return QStringLiteral("(%1 = :valor_campo)").arg(col);
    }
    if (tipo.startsWith(QLatin1String("boolean"))) {
        params.append({QStringLiteral("valor_campo"), valor == QLatin1String("S")});
        return QStringLiteral("(%1 = :valor_campo)").arg(col);
    }
    params.append({QStringLiteral("valor_campo"), valor});
    return QStringLiteral("(%1::text = :valor_campo)").arg(col);
}

QString TdfmContador::textoBusca(TDBParams &params)
{
    QString sql = QStringLiteral(
        "SELECT ct.*, c.cid_nome, u.uf_sigla, p.pai_descricao FROM contador ct "
        "LEFT JOIN cidade c ON c.id = ct.id_cidade LEFT JOIN uf u ON u.id = c.id_uf "
        "LEFT JOIN pais p ON p.id = ct.id_pais WHERE 0 = 0");
    if (!edCodigo->text().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ct.id = :codigo");
        params.append({QStringLiteral("codigo"), edCodigo->text().trimmed().toInt()});
    }
    if (!edNome->text().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND to_ascii(ct.con_nome, 'latin1') ILIKE to_ascii(:nome, 'latin1')");
        params.append({QStringLiteral("nome"), QLatin1Char('%') + edNome->text().trimmed() + QLatin1Char('%')});
    }
    const QPair<QLineEdit *, const char *> textos[] = {{edCRC, "con_crc"}, {edCPF, "con_cpf"}, {edCNPJ, "con_cnpj"}};
    for (const auto &[editor, coluna] : textos) {
        if (editor->text().trimmed().isEmpty())
            continue;
        sql += QStringLiteral(" AND ct.%1 LIKE :%1").arg(QString::fromLatin1(coluna));
        params.append({QString::fromLatin1(coluna), QLatin1Char('%') + editor->text().trimmed() + QLatin1Char('%')});
    }
    const QString extra = fFiltroCampos(params);
    if (!extra.isEmpty())
        sql += QStringLiteral(" AND ") + extra;
    return sql;
}

void TdfmContador::limpaFiltros()
{
    for (QLineEdit *e : {edCodigo, edNome, edCRC, edCPF, edCNPJ, edValor})
        e->clear();
    cbCampo->setCurrentIndex(0);
    edCodigo->setFocus();
}

bool TdfmContador::validaCodigo(QLineEdit *codigo, QLineEdit *descricao, const QString &tabela, const QString &coluna,
                                const QString &nomeCampo, const QString &titulo)
{
    const QString c = codigo->text().trimmed();
    if (c.isEmpty())
        return true;
    if (!IsNumeric(c) || c.contains(QLatin1Char(',')) || c.contains(QLatin1Char('.'))) {
        Mensagem(QStringLiteral("Valor inválido para o campo %1!").arg(nomeCampo), titulo, MsgInformation, lSim);
        return false;
    }
    const QString nome = fRetornaValor(tabela, coluna, QStringLiteral("id = :id"), QString(), nullptr,
                                       {{QStringLiteral("id"), c.toInt()}});
    descricao->setText(nome);
    if (nome.isEmpty()) {
        Mensagem(QStringLiteral("Nenhum registro de %1 com o código informado foi encontrado!").arg(nomeCampo), titulo,
                 MsgInformation, lSim);
        codigo->clear();
        qrDados->setValue(codigo == edContCidade ? QStringLiteral("id_cidade") : QStringLiteral("id_pais"), QVariant());
        return false;
    }
    return true;
}

bool TdfmContador::validaGravacao()
{
    if (!emEdicao())
        return true; // Gravar refuses a row that is not in edition
    if (!validaCodigo(edContCidade, edDescCidade, QStringLiteral("cidade"), QStringLiteral("cid_nome"),
                      QStringLiteral("Cidade"), QStringLiteral("Código da Cidade é inválido!")))
        return false;
    if (!validaCodigo(edContPais, edDescPais, QStringLiteral("pais"), QStringLiteral("pai_descricao"),
                      QStringLiteral("País"), QStringLiteral("Código do País é inválido!")))
        return false;
    const struct
    {
        const char *coluna;
        QLineEdit *editor;
        const char *msg;
    } obrigatorios[] = {
        {"con_nome", edContNome, "É obrigatório informar o Nome do Contador!"},
        {"con_crc", edContCRC, "É obrigatório informar o C.R.C. do Contador!"},
        {"con_cpf", edContCPF, "É obrigatório informar o C.P.F. do Contador!"},
        {"con_email", edContEmail, "É obrigatório informar o e-Mail do Contador!"},
    };
    for (const auto &o : obrigatorios) {
        if (qrDados->fieldByName(QString::fromLatin1(o.coluna)).asString().trimmed().isEmpty()) {
            Mensagem(QString::fromUtf8(o.msg), MsgInformation);
            o.editor->setFocus();
            return false;
        }
    }
    const QString nome = fRemoveAcento(qrDados->fieldByName(QStringLiteral("con_nome")).asString());
    bool duplicado = false;
    if (qrDados->state() == TDBQuery::dsInsert) {
        duplicado = fExisteRegistro(QStringLiteral("contador"), QStringLiteral("con_nome = :nome"), QString(),
                                    {{QStringLiteral("nome"), nome}});
    } else {
        const int id = qrDados->fieldByName(QStringLiteral("id")).asInteger();
        const QString antigo = fRetornaValor(QStringLiteral("contador"), QStringLiteral("con_nome"),
                                             QStringLiteral("id = %1").arg(id), QString(), DM->unConn);
        if (nome != antigo)
            duplicado = fExisteRegistro(QStringLiteral("contador"), QStringLiteral("con_nome = :nome AND id <> :id"),
                                        QString(), {{QStringLiteral("nome"), nome.trimmed()}, {QStringLiteral("id"), id}});
    }
    if (duplicado) {
        Mensagem(QStringLiteral("Já existe um Contador cadastrado com este Nome!"), MsgInformation);
        edContNome->setFocus();
        return false;
    }
    return true;
}

bool TdfmContador::podeExcluir()
{
    const int id = qrDados->fieldByName(QStringLiteral("id")).asInteger();
    if (fExisteRegistro(QStringLiteral("empresa"), QStringLiteral("id_contador = %1").arg(id))) {
        Mensagem(QStringLiteral("Não é possível excluir este Contador, existe uma ou mais referência deste contador na "
                                "tabela \"Empresa\"!"),
                 QStringLiteral("Atenção!!! Contador com referência em outras tabelas."), MsgInformation, lSim);
        return false;
    }
    return true;
}

QWidget *TdfmContador::focoEdicao()
{
    return edContNome;
}

void TdfmContador::registroCarregado()
{
    edDescCidade->setText(qrDados->active() ? qrDados->value(QStringLiteral("cid_nome")).toString() : QString());
    edDescPais->setText(qrDados->active() ? qrDados->value(QStringLiteral("pai_descricao")).toString() : QString());
}
