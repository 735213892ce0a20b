// unDmMdfeGerencial: what the MDF-e editor reads and writes of one MDF-e's mirror: its identification, the states
// its route crosses, the issuer, the unloading municipalities with their NF-e, the totals and the road data; a
// save is checked first and written whole or not at all.
#pragma once

#include "core/data/DBConnection.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

struct TMdfeResumo
{
    int id = 0;
    QString nmdf, chave, ufini, uffim, dhemi;
    int status = 0, serie = 0, tpamb = 0;
};

struct TMdfeNfe
{
    int id = 0; // 0: not stored yet
    int idNfe = 0;
    QString chnfe, segcodbarra;
};

struct TMdfeMunicipio
{
    int id = 0; // 0: not stored yet
    int cmun = 0;
    QString xmun, cidNome;
    QVector<TMdfeNfe> nfes;
};

struct TMdfeCondutor
{
    QString xnome, cpf;
};

struct TMdfeEdicao
{
    TMdfeResumo resumo; // with the identification's issue date, series, environment and start and end states
    // identification
    QString versao, verproc, munCarrega;
    int cuf = 0, tpemit = 0, tpemis = 0, modal = 0, cdv = 0;
    int tptransp = 0; // 0: not given
    QStringList percurso;
    // issuer and its address
    QString cnpj, ie, xnome, xfant, xlgr, nro, xcpl, xbairro, xmun, cep, uf, fone, email;
    int cmun = 0;
    QVector<TMdfeMunicipio> municipios;
    // totals and additional information
    int qcte = 0, qnfe = 0, qmdfe = 0;
    Currency vcarga; // the cargo's value, exact to the cent
    double qcarga = 0;
    QString cuni, infcpl, infadfisco;
    // road: only the RNTRC is edited; the vehicle, owner and drivers come from their registers
    QString rntrc;
    QString placa, renavam, veicUf, tprod, tpcar;
    int tara = 0, capkg = 0, capm3 = 0;
    QString propNome, propCpf, propCnpj, propRntrc, propIe, propUf;
    int propTpprop = -1; // -1: no owner row
    QVector<TMdfeCondutor> condutores;
};

// An authorised NF-e of the MDF-e's company that the editor may add to a municipality.
struct TMdfeNfeDisponivel
{
    int id = 0;
    QString chave;
};

// A state of the register, for the editor's state lists.
struct TMdfeUf
{
    int id = 0;
    QString sigla;
};

class TDmMdfeGerencial
{
public:
    // The console's list: every MDF-e by id with its key, company name, state description, identification, newest
    // authorisation answer (mdfe_aut_env_xmotivo) and the name of the recipient of its first NF-e (pes_nome).
    TDBResult Lista();
    // mdfe.id_status, -1 when there is no such MDF-e.
    int Status(int id_mdfe);
    // mdfe.id_xml, 0 when the MDF-e has no stored XML.
    int IdXml(int id_mdfe);
    // Whether an MDF-e carries the vehicle of that plate, or the driver of that CPF (their registers then keep them).
    bool VeiculoEmMdfe(const QString &placa);
    bool CondutorEmMdfe(const QString &cpf);
    // How many vehicles the register holds (on the auxiliary connection).
    int QuantidadeVeiculos();
    // The vehicle register's list by its code as typed and part of its description without accents, and the
    // driver register's by CPF and part of the name; without ORDER BY, every value bound.
    static QString TextoBuscaVeiculos(const QString &codigo, const QString &descricao, TDBParams &params);
    static QString TextoBuscaCondutores(const QString &cpf, const QString &nome, TDBParams &params);
    // Every state of the register by abbreviation.
    QVector<TMdfeUf> Estados();
    // The name of the city of IBGE code `cmun`; nullopt when the register has no such city.
    std::optional<QString> NomeMunicipio(int cmun);
    std::optional<TMdfeResumo> Resumo(int id_mdfe);
    // The route states in order.
    QStringList Percurso(int id_mdfe);
    // Replaces the route states; every entry must be a state abbreviation (raises EDatabaseError naming it
    // otherwise, nothing changed).
    void GravaPercurso(int id_mdfe, const QStringList &ufs);

    // Everything the editor's pages show; nullopt when the MDF-e does not exist.
    std::optional<TMdfeEdicao> Carrega(int id_mdfe);
    // The first refusal of a save of the changed data sets `conjuntos` (the editor's query names), in the order the
    // pages are laid out; empty when the edition may be stored. The documents and the totals are checked together.
    QString Verifica(const TMdfeEdicao &e, const QSet<QString> &conjuntos);
    // Checks and stores the changed data sets in one transaction; raises EDatabaseError with Verifica's text on a
    // refusal, nothing written.
    void Grava(const TMdfeEdicao &e, const QSet<QString> &conjuntos);
    // Authorised NF-e of the company, by key, for the "NFe" sub-tab's add.
    QVector<TMdfeNfeDisponivel> NfeDisponiveis(int id_mdfe);
};
