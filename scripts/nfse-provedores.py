#!/usr/bin/env python3
"""Counts the places of the NFS-e engine that branch on a provider's name instead of asking its table row.

    nfse-provedores.py [DIR]     DIR is the engine's folder (default fiscal/nfse)

Counted, outside tables/ and tests/, comments left out: every == or != against a provider enumerator but
proNenhum, every `case` of one, and every Em(x, {...}) call whose set names providers. Prints the count per file,
per folder and the total.
"""
import os
import re
import sys


def enumeradores(raiz):
    texto = open(os.path.join(raiz, 'tables', 'pnfsConversao.h'), encoding='utf-8').read()
    corpo = texto[texto.index('enum TnfseProvedor'):]
    corpo = corpo[corpo.index('{') + 1:corpo.index('}')]
    nomes = []
    for linha in corpo.splitlines():
        for item in linha.split('//')[0].split(','):
            item = item.split('=')[0].strip()
            if item:
                nomes.append(item)
    return nomes


def main():
    raiz = sys.argv[1] if len(sys.argv) > 1 else 'fiscal/nfse'
    nomes = '|'.join(sorted(set(enumeradores(raiz)), key=len, reverse=True))
    comparacao = re.compile(r'(==|!=)\s*\b(%s)\b|\b(%s)\s*(==|!=)' % (nomes, nomes))
    caso = re.compile(r'\bcase\s+(TnfseProvedor::)?(%s)\b' % nomes)
    em = re.compile(r'\bEm\s*\([^{};]*?,\s*\{\s*(%s)\b' % nomes)
    porArquivo = {}
    for pasta, _, arquivos in os.walk(raiz):
        if os.path.relpath(pasta, raiz).split(os.sep)[0] in ('tables', 'tests'):
            continue
        for nome in arquivos:
            if not nome.endswith(('.cpp', '.h', '.inc')):
                continue
            caminho = os.path.join(pasta, nome)
            linhas = [l.split('//')[0] for l in open(caminho, encoding='utf-8', errors='replace')]
            n = len(em.findall('\n'.join(linhas)))
            for linha in linhas:
                n += sum(1 for m in comparacao.finditer(linha) if (m.group(2) or m.group(3)) != 'proNenhum')
                n += len(caso.findall(linha))
            if n:
                porArquivo[os.path.relpath(caminho, raiz)] = n
    porPasta = {}
    for arquivo, n in sorted(porArquivo.items()):
        print(n, arquivo)
        pasta = arquivo.split(os.sep)[0]
        porPasta[pasta] = porPasta.get(pasta, 0) + n
    for pasta, n in sorted(porPasta.items()):
        print(n, pasta + '/')
    print(sum(porArquivo.values()), 'total')


if __name__ == '__main__':
    main()
