// uDmPropriedade: the writes of the customers' animals (`pessoa_propriedade`) and of the breed register
// (`propriedade_grupo`, `propriedade_subgrupo`, `propriedade`) that the schedule makes: its quick register and its
// appointment import. Each runs on the caller's connection; failures raise EDatabaseError.
#pragma once

#include <QDate>
#include <QString>
#include <QVector>

class TDBConnection;

// An animal of a customer as the schedule's quick register shows it.
struct TAnimalCadastro
{
    int id = 0; // 0: a new row
    int pessoa = 0;
    int propriedade = 0;
    QString nome, cor, observacao, porte;
    QDate data, nascimento;
    bool ativo = true;
};

// Writes the animal in one transaction of `c` (a new one gets its id first). Returns the id.
int GravaAnimal(TDBConnection &c, TAnimalCadastro &animal);
// Deletes the animal `id` of that person in a savepoint of its own, committed at once outside a transaction.
void ExcluiAnimal(TDBConnection &c, int pessoa, int id);

// An animal the import brings: active, colour blank, database 1; returns its new id.
struct TAnimalImportado
{
    int pessoa = 0, propriedade = 0;
    QString nome, observacao, porte;
    QDate data, nascimento;
};
int GravaAnimalImportado(TDBConnection &c, const TAnimalImportado &animal);
// Every animal of every customer (the import replaces them all).
void ExcluiTodosAnimais(TDBConnection &c);

// A breed the import names, of a cat or (otherwise) a dog.
struct TRacaImportada
{
    QString descricao;
    bool gato = false;
};
// The group, subgroups and breeds an import needs when the register has none. A new installation delivers the
// group, the two subgroups and breed 1: a register holding only breed 1 still takes the source's breeds.
// `haLinhas`: the import brings rows (no breed is added for an empty one).
void PreparaRacasImportacao(TDBConnection &c, bool haLinhas, const QVector<TRacaImportada> &racas);
