#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The C interface from Python through ctypes, as a program in another
# language uses the installed library: every row of the examples' table
# (exemplos.tsv), the texts as UTF-8 both ways, then its errors and a few
# threads at once.
#   exemplos_test.py LIBRARY TABLE
import ctypes
import sys
import threading

# quilmera.h's enumerations, by name.
TIPOS = ["VALIDO", "NAO_IDENTIFICADO", "CURTA", "DIGITOS", "GERADA", "NOVO_TEXTO", "NADA_A_FAZER",
         "MENSAGEM_DA_PARTE", "PARTE_CURTA", "FALHA_CONVERSAO", "COMPRIMENTO", "ARGUMENTO_INVALIDO"]
PARTES = ["CNS", "ACERVO", "ATRIBUICAO", "ANO_REGISTRO", "TIPO_LIVRO", "NUMERO_LIVRO", "NUMERO_FOLHA",
          "NUMERO_TERMO"]
EDITAVEIS = 7


class Quilmera:
    """The library's functions, each answer read and released at once."""

    def __init__(self, caminho):
        b = ctypes.CDLL(caminho)
        resposta = ctypes.c_void_p
        texto, tamanho = ctypes.c_char_p, ctypes.c_size_t
        b.quilmera_digitos.argtypes = [texto, tamanho]
        b.quilmera_verifica.argtypes = [texto, tamanho, texto, tamanho]
        b.quilmera_normaliza.argtypes = [ctypes.c_int, texto, tamanho]
        b.quilmera_gera.argtypes = [ctypes.POINTER(texto), ctypes.POINTER(tamanho)]
        for f in (b.quilmera_digitos, b.quilmera_verifica, b.quilmera_normaliza, b.quilmera_gera):
            f.restype = resposta
        b.quilmera_tipo_da_resposta.argtypes = [resposta]
        b.quilmera_tipo_da_resposta.restype = ctypes.c_int
        b.quilmera_texto.argtypes = [resposta]
        b.quilmera_texto.restype = ctypes.c_void_p
        b.quilmera_tamanho_do_texto.argtypes = [resposta]
        b.quilmera_tamanho_do_texto.restype = tamanho
        b.quilmera_titulo.argtypes = [resposta]
        b.quilmera_titulo.restype = texto
        b.quilmera_libera.argtypes = [resposta]
        b.quilmera_libera.restype = None
        b.quilmera_versao.restype = texto
        self.b = b

    def _le(self, r):
        if not r:
            raise MemoryError("a null answer")
        try:
            bruto = ctypes.string_at(self.b.quilmera_texto(r), self.b.quilmera_tamanho_do_texto(r))
            return (TIPOS[self.b.quilmera_tipo_da_resposta(r)], bruto.decode("utf-8"),
                    self.b.quilmera_titulo(r).decode("utf-8"))
        finally:
            self.b.quilmera_libera(r)

    def digitos(self, texto):
        return self._le(self.b.quilmera_digitos(texto, len(texto)))

    def verifica(self, matricula, digito):
        return self._le(self.b.quilmera_verifica(matricula, len(matricula), digito, len(digito)))

    def normaliza(self, parte, texto):
        return self._le(self.b.quilmera_normaliza(parte, texto, len(texto)))

    def gera(self, partes):
        ponteiros = (ctypes.c_char_p * EDITAVEIS)(*partes)
        tamanhos = (ctypes.c_size_t * EDITAVEIS)(*(len(p) if p is not None else 3 for p in partes))
        return self._le(self.b.quilmera_gera(ponteiros, tamanhos))


def desfaz_escapes(campo):
    """A field of the table as bytes: \\t, \\\\ and \\xHH undone."""
    saida, i, bruto = bytearray(), 0, campo.encode("utf-8")
    while i < len(bruto):
        if bruto[i:i + 2] == b"\\t":
            saida += b"\t"
            i += 2
        elif bruto[i:i + 2] == b"\\\\":
            saida += b"\\"
            i += 2
        elif bruto[i:i + 2] == b"\\x":
            saida.append(int(bruto[i + 2:i + 4], 16))
            i += 4
        else:
            saida.append(bruto[i])
            i += 1
    return bytes(saida)


falhas = 0


def confere(certo, nome, detalhe=""):
    global falhas
    if certo:
        print("ok:", nome)
    else:
        print("FAILED:", nome + ":", detalhe)
        falhas += 1


def confere_linha(q, campos):
    nome, funcao, tipo, texto, titulo = campos[:5]
    argumentos = [desfaz_escapes(c) for c in campos[5:]]
    if funcao == "digitos":
        obtido = q.digitos(*argumentos)
    elif funcao == "verifica":
        obtido = q.verifica(*argumentos)
    elif funcao == "normaliza":
        parte = argumentos[0].decode()
        obtido = q.normaliza(PARTES.index(parte) if parte in PARTES else int(parte), argumentos[1])
    elif funcao == "gera":
        obtido = q.gera(argumentos)
    else:
        return confere(False, nome, "no such function " + funcao)
    esperado = (tipo, desfaz_escapes(texto).decode("utf-8"), titulo)
    confere(obtido == esperado, nome, f"{obtido!r}, expected {esperado!r}")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: exemplos_test.py LIBRARY TABLE")
    q = Quilmera(sys.argv[1])
    linhas = 0
    with open(sys.argv[2], encoding="utf-8") as tabela:
        for linha in tabela:
            linha = linha.rstrip("\n")
            if not linha or linha.startswith("#"):
                continue
            confere_linha(q, linha.split("\t"))
            linhas += 1
    confere(linhas > 40, "the_table_was_read", f"{linhas} rows")

    confere(q.gera([b"1", b"1", None, b"1", b"1", b"1", b"1"])[0] == "ARGUMENTO_INVALIDO",
            "a_null_part_with_a_length_is_refused")
    confere(q.normaliza(-1, b"1") == ("ARGUMENTO_INVALIDO", "quilmera_normaliza: no such part", ""),
            "a_negative_part_is_refused")
    confere(q.b.quilmera_versao().count(b".") == 2, "a_version", q.b.quilmera_versao())

    # Many threads at once, each with answers of its own: the library keeps no state.
    erros = []

    def trabalha(n):
        matricula = f"{n:030d}".encode()
        digitos = q.digitos(matricula)[1].encode()
        for _ in range(2000):
            if q.verifica(matricula, digitos)[0] != "VALIDO" or q.digitos(matricula)[1].encode() != digitos:
                erros.append(n)
                return

    fios = [threading.Thread(target=trabalha, args=(n * 7919,)) for n in range(8)]
    for f in fios:
        f.start()
    for f in fios:
        f.join()
    confere(not erros, "threads_at_once_agree", repr(erros))

    print(falhas, "failed")
    sys.exit(1 if falhas else 0)


main()
