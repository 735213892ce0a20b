// unDMNFSe: TdmNfse, the main program's NFS-e data module: the queries over the NFS-e as entered and over the RPS
// copy that is sent, the NFS-e component with its DANFSe, and the RPS road GeraRPS (copy, number, send, print).
//
// Nothing is queued: the RPS batch leaves at once, on the user's request, and only the RPS rows and the RPS
// number written back to the NFS-e row trace it. A send that fails gives the NFS-e its former RPS number back, so
// that the management window offers the RPS again. The answer's NFS-e file is printed once.
#pragma once

#include "core/data/DBQuery.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class TZOVaNFSe;
class TZOVaNFSeDANFSeFR;

class TdmNfse : public QObject
{
    Q_OBJECT
public:
    explicit TdmNfse(QObject *parent = nullptr);
    ~TdmNfse() override;

    // The NFS-e as entered, on the main connection, with cached updates.
    TDBQuery *qrNfse;
    TDBQuery *qrServicos;
    TDBQuery *qrPrestador;
    TDBQuery *qrTomador;
    TDBQuery *qrGerador;
    TDBQuery *qrIntermediario;
    TDBQuery *qrCivil;
    // The RPS copy.
    TDBQuery *qrNfseRPS;
    TDBQuery *qrServicoRPS;
    TDBQuery *qrTomadorRPS;
    TDBQuery *qrIntermediarioRPS;
    TDBQuery *qrPrestadorRPS;
    TDBQuery *qrCivilRPS;
    TDBQuery *qrEmpresa;

    TZOVaNFSe &ZOVaNFSe1() { return *fNFSe; }
    TZOVaNFSeDANFSeFR &ZOVaNFSeDANFSeFR1() { return *fDANFSe; }

    // The whole road for the NFS-e whose id is given as text.
    void GeraRPS(const QString &NumNFSe);
    // The same road for an NFS-e that has an RPS already: the new RPS names the former one as the RPS it replaces,
    // so the provider cancels the NFS-e issued from it and issues the new one in its place.
    void GeraRPSSubstituto(const QString &NumNFSe);
    // Loads the NFS-e and its six details; false when it does not exist.
    bool fExisteRegistro(const QString &id);
    // Writes the RPS copy of the loaded NFS-e in one transaction; the new RPS id, or "" when nothing was written.
    QString GravaRPS();
    void pAbreQueryRPS(const QString &id);
    // Sets the component up for the company of the loaded RPS; false when the RPS, company, city or state is
    // missing.
    bool ConfiguraComponente();
    // One document from the loaded RPS rows.
    void AlimentaComponente(const QString &vNumRPS);
    // Appends a service row with the zero values a new service starts with.
    void NovoServico(qint64 idNfse);
    // A new service row's starting values: zero amounts and ISS not withheld as 0, the text "0".
    void qrServicosNewRecord();
    // Closes the seven NFS-e queries, dropping what was not stored.
    void FechaNFSe();
    // Opens the seven queries for the NFS-e, or empty with a new header row (and one new service row) for -1.
    void AbreNFSe(qint64 id);
    // Stores the whole NFS-e the seven queries hold for the company, ids from the tables' sequences, in one
    // transaction of the main connection. "" when stored, else what is missing or the server's refusal; a failure
    // leaves the rows as they were typed.
    QString GravaNFSe(int idEmpresa);

    // Called before the component is configured, with it: where a workstation keeps the city and provider files
    // or its trusted authorities (tests point it at their own service).
    std::function<void(TZOVaNFSe &)> PreparaComponente;
    // How the road tells the user what stopped it (text, title, error or information); the program shows it in a
    // message box (AvisoNfsePadrao), tests keep it.
    std::function<void(const QString &texto, const QString &titulo, bool erro)> Aviso;
    // The DANFSe as PDF files in place of the printer (tests, workstations without a printer).
    bool ImprimirEmPDF = false;

private:
    // The seven queries of the NFS-e as entered, header first.
    QVector<TDBQuery *> Consultas() const;
    // The steps of GravaNFSe: the header's required columns, then what each group lacks ("" when nothing), then
    // the rows stored with their ids in one transaction.
    void CabecalhoPadrao();
    QString ConfereServicos();
    QString ConferePrestador();
    QString ConfereTomadorEGerador();
    QString ConfereObra();
    void GravaNotaInteira(int idEmpresa);
    // The steps of GravaRPS: the RPS a substitute replaces (false, and the user told why, when there is none), the
    // RPS header and its copies of the note's details.
    bool RpsSubstituido(TDBConnection &c, QVariant &numero, QVariant &serie);
    void InsereRps(TDBConnection &c, int idRps, const QVariant &data, const QVariant &serie,
                   const QVariant &substituido, const QVariant &serieSubstituida);
    void CopiaDetalhesRps(TDBConnection &c, int idRps);
    void Avisa(const QString &texto, bool erro, const QString &titulo = QString());
    // The NFS-e's RPS columns back as they were before GravaRPS.
    void RestauraNumeroRPS();

    std::unique_ptr<TZOVaNFSe> fNFSe;
    std::unique_ptr<TZOVaNFSeDANFSeFR> fDANFSe;
    qint64 fIdNfse = 0;
    bool fSubstituto = false;
    QString fIdRPS;
    QVariant fNumeroAnterior, fSerieAnterior, fTipoAnterior, fDataAnterior;
};

extern QPointer<TdmNfse> dmNfse;

// The messages of every NFS-e data module without a handler of its own; the windows' library shows them.
std::function<void(const QString &texto, const QString &titulo, bool erro)> &AvisoNfsePadrao();

// The NFS-e key the component is given: the city's state digits, the CNPJ, "98", "00", the series of the
// provision, the RPS number in 9 digits and 1 in 9 digits.
QString ChaveNFSeRPS(const QString &ibgeCidade, const QString &cnpj, const QString &serie, qint64 numeroRps);
// The item of the federal service list as the layouts carry it: the column keeps it without its dot ("0107",
// "107") and the list writes "01.07"; any other text stays as it is.
QString ItemListaServicoComPonto(const QString &item);
// Parameter 23: "1" production; any other value (empty, unknown) homologation.
bool AmbienteProducaoNFSe(const QString &parametro23);

// The program's data module, made on first use when the login has not made it yet.
TdmNfse &ModuloNfse();

// Creates dmNfse after login, beside the other long-lived data modules.
void RegistraModuloNfse();

// ---- what the NFS-e windows read and write of the registers ---------------------------------------------------

struct TEmpresaNfse
{
    int id = 0;
    QString nome, fantasia; // trimmed
};
// Every company, by id or by name.
QVector<TEmpresaNfse> EmpresasNfse(TDBConnection &c, bool porNome);
// The note's "Simples Nacional" answer for a company of that tax regime: 1 (yes) for the Simples Nacional, with or
// without the excess of the gross revenue sublimit, 2 (no) for the normal regime or an unknown company.
int OptanteSimplesDaEmpresa(TDBConnection &c, int idEmpresa);

// A catalogue service's code and description, trimmed.
struct TServicoNfse
{
    QString codigo, descricao;
};
// The catalogue service when it is linked to the company; nullopt otherwise.
std::optional<TServicoNfse> ServicoDaEmpresa(TDBConnection &c, int idEmpresa, int idServico);
// Opens `q` on the catalogue services not linked to the company (id, ser_codigo, ser_descricao) or on the
// company's links (the link's id, ser_codigo, ser_descricao), whose description holds `busca` anywhere, case
// aside and its % and _ taken literally, by description.
void AbreServicosDisponiveis(TDBQuery &q, int idEmpresa, const QString &busca);
void AbreServicosDaEmpresa(TDBQuery &q, int idEmpresa, const QString &busca);
// Links the catalogue service to the company under the link id `id` (from its sequence).
void LigaServicoEmpresa(TDBConnection &c, int id, int idEmpresa, int idServico);
// Removes the link `idLigacao`.
void DesligaServicoEmpresa(TDBConnection &c, int idLigacao);

// The IBGE code and state abbreviation of a city row (the NFS-e columns hold the IBGE code, not the row's id).
struct TCidadeNfse
{
    QString ibge, uf;
};
std::optional<TCidadeNfse> CidadeNfse(TDBConnection &c, int idCidade);
// The abbreviation of state `idUf`, empty when there is none.
QString SiglaUfNfse(TDBConnection &c, int idUf);

// The taker's fields of the NFS-e from a person's register and first active address (with its main phone and
// first e-mail): the document as digits, "1" CPF, "2" CNPJ or "3" none, the CEP as digits, the phone as its last
// 11 digits (area code and number).
struct TTomadorNfse
{
    QString indicacao, cpfcnpj, inscricaoMunicipal, razaoSocial, endereco, numero, complemento, bairro, cidade, uf, cep,
        telefone, email;
};
std::optional<TTomadorNfse> TomadorNfse(TDBConnection &c, int idPessoa);

// Opens `q` on the NFS-e of the company (0: every company), by id, with their taker and provider names.
void AbreListaNfse(TDBQuery &q, int idEmpresa);
// Another NFS-e of the company than `idNfse` that carries the municipality's number `numero`; nullopt when none.
std::optional<qint64> OutraNfseComNumero(TDBConnection &c, const QVariant &idEmpresa, const QString &numero,
                                         qint64 idNfse);
