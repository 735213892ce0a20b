#!/usr/bin/env python3
"""Makes the NFS-e engine's built-in city and service-list tables from the published lists.

    nfse-tabelas.py [--official DIR] [--out DIR]     writes pnfsCidades.inc and pnfsServicos.inc (default
                                                    fiscal/nfse/tables)
    nfse-tabelas.py [--official DIR] --check DIR     compares the two files in DIR with what the lists give now;
                                                    exit 1 on a difference

Cities: official/lists/city.csv (IBGE names) with city.additions.csv (municipalities installed after that copy),
joined to city.siafi.csv (the Treasury's SIAFI/TOM code by IBGE code). Names are written as the municipal layouts
want them: plain ASCII, every word capitalised, the apostrophe of "d'" as a blank ("Alta Floresta D Oeste").
Services: official/lists/service.type.csv (the LC 116/2003 annex) with service.type.amended.csv (subitems added,
rewritten or vetoed by the later complementary laws) over it, folded to plain ASCII; the cases providers divide two
subitems into after their wording; plus the four keys outside the published numbering that providers send.
"""
import argparse
import csv
import os
import re
import sys
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OFFICIAL = os.path.join(ROOT, "official", "lists")
DEFAULT_OUT = os.path.join(ROOT, "fiscal", "nfse", "tables")

# Keys outside the published numbering, in the wording providers send them (diacritics kept).
EXTRA_SERVICES = {
    1520: "Engenharia, agronomia, arquitetura, urbanismo e congêneres.",
    2798: "Licenciamento ou cessão de direito de uso de programas de computação, inclusive distribuição.",
    4030: "Medicina e biomedicina",
    6491: "Fornecimento de mão-de-obra, mesmo em caráter temporário, inclusive de empregados ou trabalhadores, "
    "avulsos ou temporários, contratados pelo prestador de serviço.",
}

# Rows the engine has always written otherwise than the published wording; the providers' readers know them so.
SERVICE_WORDING = {
    303: "Exploracao de saloes de festas, centro de convencoes, escritorios virtuais, stands,quadras esportivas, "
    "estadios, ginasios, auditorios, casas de espetaculos, parques de diversoes, canchas e congeneres, para "
    "realizacao de eventos ou negocios de qualquer natureza.",
    421: "Unidade de atendimento, assistencia ou tratamento movel, e congeneres.",
    709: "Varricao, coleta, remocao, incineracao, tratamento, reciclagem, separacao e destinacao final de lixo, "
    "rejeitos e outros residuos Quaisquer.",
    901: "Hospedagem de qualquer natureza em hoteis, apartservice condominiais, flat , apart-hoteis, hoteis "
    "residencia, residence-service , suite service , hotelaria maritima, moteis, pensoes e congeneres; ocupacao "
    "por temporada com fornecimento de servico (o valor da alimentacao e gorjeta, quando incluido no preco da "
    "diaria, fica sujeito ao Imposto Sobre Servicos).",
    1102: "Vigilancia, seguranca ou monitoramento de bens, pessoas e semoventes",
    1304: "Reprografia, Microfilmagem e digitalizacao.",
}

# Names written otherwise than the rules give (the apostrophe dropped, or as two blanks).
CITY_NAMES = {
    1100130: "Machadinho Doeste",
    4317103: "Sant  Ana Do Livramento",
}

# Subitems the providers' list divides into cases: the cases follow the published wording.
SERVICE_CASES = {
    709: "a) reciclagem b) demais casos.",
    1901: "a) Bingo; b) Demais casos.",
}


def ascii_fold(text):
    text = text.replace("\u2013", " ").replace("\u2014", " ")
    text = "".join(c for c in unicodedata.normalize("NFKD", text) if not unicodedata.combining(c))
    text = re.sub(r"\s+", " ", text).strip()
    if any(ord(c) > 127 for c in text):
        raise SystemExit(f"texto com caractere fora do ASCII depois da conversão: {text!r}")
    return text


def city_name(name):
    name = ascii_fold(name.replace("'", " "))
    return re.sub(r"[A-Za-z]+", lambda m: m.group(0)[0].upper() + m.group(0)[1:].lower(), name)


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def cities(official):
    names = {}
    for row in read_csv(os.path.join(official, "city.csv")):
        if row["ibge_code"].strip():
            names[int(row["ibge_code"])] = (row["name"], row["state_id:id"].rsplit("_", 1)[-1].upper())
    for row in read_csv(os.path.join(official, "city.additions.csv")):
        names[int(row["ibge_code"])] = (row["name"], row["state"].upper())
    siafi = {int(r["ibge"]): int(r["siafi"]) for r in read_csv(os.path.join(official, "city.siafi.csv"))}
    missing = sorted(set(siafi) - set(names))
    if missing:
        raise SystemExit(f"códigos SIAFI sem município na lista do IBGE: {missing}")
    return [(code, CITY_NAMES.get(code) or city_name(names[code][0]), siafi.get(code, 0)) for code in sorted(names)]


def services(official):
    rows = {}
    for row in read_csv(os.path.join(official, "service.type.csv")):
        if row["internal_type"] != "view":
            rows[int(row["code"].replace(".", ""))] = ascii_fold(row["name"])
    for row in read_csv(os.path.join(official, "service.type.amended.csv")):
        rows[int(row["code"].replace(".", ""))] = ascii_fold(row["name"])
    rows.update(SERVICE_WORDING)
    for code, text in SERVICE_CASES.items():
        rows[code] += " " + text
    for code, text in EXTRA_SERVICES.items():
        rows[code] = text
    return sorted(rows.items())


def make(official):
    head = "// Made by scripts/nfse-tabelas.py from official/lists: "
    c = head + "IBGE code, name (ASCII, as the layouts want it), SIAFI code (0: none).\n"
    c += "".join(f"{{{code}, {c_string(name)}, {siafi}}},\n" for code, name, siafi in cities(official))
    s = head + "subitem as item * 100 + subitem, description.\n"
    s += "".join(f"{{{code}, {c_string(text)}}},\n" for code, text in services(official))
    return {"pnfsCidades.inc": c, "pnfsServicos.inc": s}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--official", default=DEFAULT_OFFICIAL)
    p.add_argument("--out", default=DEFAULT_OUT)
    p.add_argument("--check")
    a = p.parse_args()
    files = make(a.official)
    status = 0
    for name, text in files.items():
        if a.check:
            with open(os.path.join(a.check, name), encoding="utf-8") as f:
                if f.read() != text:
                    print(f"{name} difere do que {a.official} dá; rode scripts/nfse-tabelas.py", file=sys.stderr)
                    status = 1
        else:
            with open(os.path.join(a.out, name), "w", encoding="utf-8") as f:
                f.write(text)
    return status


if __name__ == "__main__":
    sys.exit(main())
