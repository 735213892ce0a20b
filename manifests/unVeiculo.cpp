// unVeiculo: the vehicle and driver registers of the MDF-e.
#include "manifests/unVeiculo.h"

#include "manifests/unDmMdfeGerencial.h"

#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "manifests/unMDFeGerencial.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

// Builds two register windows on the shared TdfmCadastro form, one for vehicles and one for
// drivers. Each constructor creates the filters, the bound editors and the grid columns, and the
// overrides supply the search text, the checks before saving and the veto on deletion. Searches
// and usage lookups go through TDmMdfeGerencial, while the helpers in the unnamed namespace show
// the messages. Each constructor also stores its window in a global QPointer, which turns null
// when that window is destroyed.
QPointer<TdfmVeiculo> dfmVeiculo;
QPointer<TdfmMotorista> dfmMotorista;

namespace
{
// Limits typing to digits. The pattern also accepts an empty text, so whether the field is
// mandatory is decided in confere, not here. The editor owns the validator, which is destroyed
// with it.
void soDigitos(QLineEdit *e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

// The first check that fails tells and focuses its editor.
struct TObrigatorio
{
    // The text is a copy taken when the list is built, so an entry can stand for a line edit or
    // for the chosen code of a combo box. The message is a UTF-8 literal, decoded only when shown.
    QWidget *editor;
    QString texto;
    const char *msg;
};
// List order is the order in which the user is told of gaps: with both plate and UF blank, only
// the plate is reported, and the UF on the next attempt. Text made only of spaces counts as blank.
bool confere(const QVector<TObrigatorio> &lista)
{
    for (const TObrigatorio &o : lista)
        if (o.texto.trimmed().isEmpty())
        {
            Mensagem(QString::fromUtf8(o.msg), MsgInformation);
            o.editor->setFocus();
            return false;
        }
    return true;
}

// A row an MDF-e uses is told and kept.
bool usadoEmMdfe(bool usado, const char *msg)
{
    // The argument comes back unchanged, so callers negate it to answer whether the row may be
    // deleted.
    if (usado)
        Mensagem(QString::fromUtf8(msg), MsgInformation);
    return usado;
}
} // namespace

// The filters and editors are created before stDados, because the overrides below dereference
// these pointers.
TdfmVeiculo::TdfmVeiculo(QWidget *parent)
    : TdfmCadastro({QStringLiteral("Cadastro de Veículos"), QStringLiteral("Veículo"),
                    QStringLiteral("veiculo_transporte"), QStringLiteral("seq_veiculo_transporte_id"),
                    QStringLiteral("vt"), 0, 0, 0},
                   parent)
{
    setObjectName(QStringLiteral("dfmVeiculo"));
    dfmVeiculo = this;
    edCodigo = filtroTexto(QStringLiteral("Código:"), QStringLiteral("edCodigo"), true);
    edDescricao = filtroTexto(QStringLiteral("Descrição:"), QStringLiteral("edDescricao"));
    edVeiCodigo = campo(QStringLiteral("vei_tra_codigo"), QStringLiteral("Código:"), 10, cxTexto);
    // Read-only stops typing but not setText, which is how registroCarregado fills in the proposed
    // code.
    edVeiCodigo->setReadOnly(true);
    edVeiDescricao = campo(QStringLiteral("vei_tra_descricao"), QStringLiteral("Descrição:"), 60);
    edVeiPlaca = campo(QStringLiteral("vei_tra_placa"), QStringLiteral("Placa:"), 7);
    edVeiRenavan = campo(QStringLiteral("vei_tra_renavan"), QStringLiteral("Renavan:"), 11);
    soDigitos(edVeiRenavan);
    edVeiCapKg = campo(QStringLiteral("vei_tra_capkg"), QStringLiteral("Capacidade KG:"), 12, cxNumero);
    soDigitos(edVeiCapKg);
    edVeiTara = campo(QStringLiteral("vei_tra_tara"), QStringLiteral("Tara:"), 12, cxNumero);
    soDigitos(edVeiTara);
    // Each entry pairs the text shown with the code behind it: choosing "03 - Cavalo Mecânico"
    // makes currentData "03", the value validaGravacao tests.
    cbVeiTipo = campoLista(QStringLiteral("vei_tra_tprod"), QStringLiteral("Tipo de Veículo:"),
                           {{QStringLiteral("01 - Truck"), QStringLiteral("01")},
                            {QStringLiteral("02 - Toco"), QStringLiteral("02")},
                            {QStringLiteral("03 - Cavalo Mecânico"), QStringLiteral("03")},
                            {QStringLiteral("04 - VAN"), QStringLiteral("04")},
                            {QStringLiteral("05 - Utilitário"), QStringLiteral("05")},
                            {QStringLiteral("06 - Outros"), QStringLiteral("06")}});
    // "00" is a real choice here, not a blank one, so it passes the mandatory check; only a combo
    // with no item selected fails.
    cbVeiModelo = campoLista(QStringLiteral("vei_tra_tpcar"), QStringLiteral("Modelo:"),
                             {{QStringLiteral("00 - não aplicável"), QStringLiteral("00")},
                              {QStringLiteral("01 - Aberta"), QStringLiteral("01")},
                              {QStringLiteral("02 - Fechada/Baú"), QStringLiteral("02")},
                              {QStringLiteral("03 - Granelera"), QStringLiteral("03")},
                              {QStringLiteral("04 - Porta Container"), QStringLiteral("04")},
                              {QStringLiteral("05 - Sider"), QStringLiteral("05")}});
    cbVeiProprietario = campoLista(QStringLiteral("vei_tra_prop_tpprop"), QStringLiteral("Tipo Propietário:"),
                                   {{QStringLiteral("0 - Agregado"), QStringLiteral("0")},
                                    {QStringLiteral("1 - Independente"), QStringLiteral("1")},
                                    {QStringLiteral("2 - Outros"), QStringLiteral("2")}});
    edVeiUF = campo(QStringLiteral("vei_tra_uf"), QStringLiteral("UF:"), 2);
    modelo->setColumns({{QStringLiteral("vei_tra_codigo"), QStringLiteral("Código"), QString(), false},
                        {QStringLiteral("vei_tra_descricao"), QStringLiteral("Descrição"), QString(), false},
                        {QStringLiteral("vei_tra_placa"), QStringLiteral("Placa"), QString(), false}});
    stDados();
}

QString TdfmVeiculo::textoBusca(TDBParams &params)
{
    return TDmMdfeGerencial::TextoBuscaVeiculos(edCodigo->text(), edDescricao->text(), params);
}

void TdfmVeiculo::limpaFiltros()
{
    edCodigo->clear();
    edDescricao->clear();
    edCodigo->setFocus();
}

namespace
{
// The stored vehicles, an empty table counting one.
int Quantidade_Registros()
{
    // The temporary data module lives just for this count and is gone at the end of the statement.
    const int n = TDmMdfeGerencial().QuantidadeVeiculos();
    return n == 0 ? 1 : n;
}
} // namespace

// Both conditions matter: an existing vehicle keeps its code, and a code already present on a new
// one is not replaced. With 7 vehicles stored, the proposal is 8.
void TdfmVeiculo::registroCarregado()
{
    // A new vehicle is proposed the count of the stored ones plus one.
    if (qrDados->state() == TDBQuery::dsInsert && edVeiCodigo->text().isEmpty())
        edVeiCodigo->setText(QString::number(Quantidade_Registros() + 1));
}

// Capacity and owner type are not in the list, so a vehicle can be saved without them. A combo
// with no selection yields an empty string and is refused like a blank editor.
bool TdfmVeiculo::validaGravacao()
{
    return confere({
        {edVeiCodigo, edVeiCodigo->text(),
         "O Código do Veículo é um campo obrigatório! Favor informar o código do Veículo!"},
        {edVeiDescricao, edVeiDescricao->text(),
         "A Descrição do Veículo é um campo obrigatório! Favor informar a descrição do Veículo!"},
        {edVeiPlaca, edVeiPlaca->text(),
         "A Placa do Veículo é um campo obrigatório! Favor informar a Placa do Veículo!"},
        {edVeiRenavan, edVeiRenavan->text(),
         "O Renavan do Veículo é um campo obrigatório! Favor informar Renavan do Veículo!"},
        {edVeiTara, edVeiTara->text(), "O Peso do Veículo é um campo obrigatório! Favor informar o Peso do Veículo!"},
        {cbVeiTipo, cbVeiTipo->currentIndex() < 0 ? QString() : cbVeiTipo->currentData().toString(),
         "O Tipo do Veículo é um campo obrigatório! Favor informar o Tipo de Veículo!"},
        {cbVeiModelo, cbVeiModelo->currentIndex() < 0 ? QString() : cbVeiModelo->currentData().toString(),
         "O Modelo do Veículo é um campo obrigatório! Favor informar o Modelo de Veículo!"},
        {edVeiUF, edVeiUF->text(), "A UF do Veículo é um campo obrigatório! Favor informar a UF do Veículo!"},
    });
}

bool TdfmVeiculo::podeExcluir()
{
    // Use is looked up by plate, taken from the current row of the data set and not from the
    // editor or the row's id.
    return !usadoEmMdfe(
        TDmMdfeGerencial().VeiculoEmMdfe(qrDados->fieldByName(QStringLiteral("vei_tra_placa")).asString()),
        "Existem MDFe utilizando este veículo.");
}

TdfmMotorista::TdfmMotorista(QWidget *parent)
    : TdfmCadastro({QStringLiteral("Cadastro de Motoristas"), QStringLiteral("Motorista"),
                    QStringLiteral("veiculo_condutor"), QStringLiteral("seq_veiculo_condutor_id"), QStringLiteral("vc"),
                    0, 0, 0},
                   parent)
{
    setObjectName(QStringLiteral("dfmMotorista"));
    dfmMotorista = this;
    edCpf = filtroTexto(QStringLiteral("Cpf:"), QStringLiteral("edCpf"), true);
    edMotorista = filtroTexto(QStringLiteral("Motorista:"), QStringLiteral("edMotorista"));
    edMotNome = campo(QStringLiteral("vei_con_nome"), QStringLiteral("Nome:"), 60);
    // The CPF is created as a text field although it takes digits only; as a number, leading zeros
    // would be lost, 01234567890 becoming 1234567890.
    edMotCpf = campo(QStringLiteral("vei_con_cpf"), QStringLiteral("Cpf:"), 11, cxTexto);
    soDigitos(edMotCpf);
    modelo->setColumns({{QStringLiteral("vei_con_cpf"), QStringLiteral("CPF"), QString(), false},
                        {QStringLiteral("vei_con_nome"), QStringLiteral("Motorista"), QString(), false}});
    stDados();
}

QString TdfmMotorista::textoBusca(TDBParams &params)
{
    return TDmMdfeGerencial::TextoBuscaCondutores(edCpf->text(), edMotorista->text(), params);
}

// The driver's prompt names the column after "nome", unlike the other registers.
QString TdfmMotorista::perguntaLocalizar(const QString &rotulo) const
{
    // For the column label "CPF" the prompt reads "Entre com o nome CPF do Motorista: ".
    return QStringLiteral("Entre com o nome ") + rotulo + QStringLiteral(" do Motorista: ");
}

void TdfmMotorista::limpaFiltros()
{
    edCpf->clear();
    edMotorista->clear();
    edCpf->setFocus();
}

bool TdfmMotorista::validaGravacao()
{
    // The name comes first, so with both fields blank the focus goes there.
    return confere({
        {edMotNome, edMotNome->text(), "O Motorista é um campo obrigatório! Favor informar o Motorista!"},
        {edMotCpf, edMotCpf->text(), "O CPF do Motorista é um campo obrigatório! Favor informar o CPF do Motorista!"},
    });
}

bool TdfmMotorista::podeExcluir()
{
    // Drivers are matched to an MDF-e by the CPF of the current row, as vehicles are by plate.
    return !usadoEmMdfe(
        TDmMdfeGerencial().CondutorEmMdfe(qrDados->fieldByName(QStringLiteral("vei_con_cpf")).asString()),
        "Existem MDFe utilizando este motorista.");
}

void TdfmVeiculo::edVeiCodigoKeyPress(QLineEdit *editor)
{
    // The base class must be named here: enterNoEditor is overridden to call this method, so an
    // unqualified call would recurse without end.
    TdfmCadastro::enterNoEditor(editor);
}

void TdfmMotorista::edMotoristaKeyPress(QLineEdit *editor)
{
    TdfmCadastro::enterNoEditor(editor);
}

void RegistraJanelasMdfe()
{
    // The lambdas are factories: registering creates no window, and dfmVeiculo and dfmMotorista
    // stay null until a constructor runs.
    RegistraJanela(QStringLiteral("TdfmVeiculo"), [](QWidget *parent) { return new TdfmVeiculo(parent); });
    RegistraJanela(QStringLiteral("TdfmMotorista"), [](QWidget *parent) { return new TdfmMotorista(parent); });
    RegistraJanelaMDFeGerencial();
}

QWidget *TdfmVeiculo::focoEdicao()
{
    // Editing starts at the description because the code before it is read-only.
    return edVeiDescricao;
}

QWidget *TdfmMotorista::focoEdicao()
{
    return edMotNome;
}
