// ZOVaTXTUtils.h - field checks of the SPED writers and the zero-fill helper.
//
// The checks never raise: a rejected value gives false and the writer reports its own message through
// OnError. CNPJ, CPF, state registration, state and postal code are judged by the fiscal validator.
#pragma once

#include <string>
#include <string_view>

bool funChecaUF(const std::string &UF);
bool funChecaCOD_CONS(const std::string &COD_MOD, const std::string &COD_CONS);
bool funChecaGENERO(const std::string &GENERO);
bool funChecaCEP(const std::string &CEP, const std::string &UF);
bool funChecaCNPJ(const std::string &CNPJ);
bool funChecaCPF(const std::string &CPF);
bool funChecaIE(const std::string &IE, const std::string &UF);
// Every municipality of the current IBGE list (DTB), and 9999999 for abroad.
bool funChecaMUN(int COD_MUN);
// The text preceded by "0" up to Tamanho characters; never cut.
std::string funStrZero(const std::string &Texto, int Tamanho);
