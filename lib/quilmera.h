/* SPDX-License-Identifier: MIT */
/*
 * libquilmera: the rules of Quilmera's registration numbers ("Matrícula")
 * for programs in any language, with the window's answers to the byte.
 *
 * Every function takes UTF-8 texts as a pointer and a length in bytes (a
 * null pointer with length 0 is the empty text; the text need not end in a
 * NUL, and a NUL inside it is a character like any other) and returns an
 * answer the library allocated: its kind, and the text the window shows for
 * it, in UTF-8 ending in a NUL. Release each answer with quilmera_libera();
 * a null answer means that memory ran out.
 *
 * The library keeps no state: any function may be called from any thread at
 * any time, and an answer may be read from any thread until it is released.
 *
 *     quilmera_resposta *r = quilmera_verifica("123456015520101000010010000001", 30, "41", 2);
 *     if (r && quilmera_tipo_da_resposta(r) == QUILMERA_VALIDO) puts(quilmera_texto(r));  // "Válido."
 *     quilmera_libera(r);
 */
#ifndef QUILMERA_H
#define QUILMERA_H

#include <stddef.h>

#ifdef _WIN32
#ifdef QUILMERA_CONSTRUINDO
#define QUILMERA_API __declspec(dllexport)
#else
#define QUILMERA_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define QUILMERA_API __attribute__((visibility("default")))
#else
#define QUILMERA_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* What an answer says. Its text (quilmera_texto) is, for each kind: */
typedef enum quilmera_tipo {
    /* quilmera_verifica: the check digits agree: "Válido.". */
    QUILMERA_VALIDO = 0,
    /* quilmera_verifica: they differ: "Não identificado.". */
    QUILMERA_NAO_IDENTIFICADO = 1,
    /* quilmera_verifica: fewer than 30 characters: "Preencha a matrícula corretamente". */
    QUILMERA_CURTA = 2,
    /* quilmera_digitos: the two check digits, such as "79". */
    QUILMERA_DIGITOS = 3,
    /* quilmera_gera: the number in its seven groups, 37 characters. */
    QUILMERA_GERADA = 4,
    /* quilmera_normaliza: the field's new text, such as "000123". */
    QUILMERA_NOVO_TEXTO = 5,
    /* quilmera_normaliza: the text stays as it is; the text is empty. */
    QUILMERA_NADA_A_FAZER = 6,
    /* quilmera_normaliza, quilmera_gera: the message of a part, for an
     * information box, such as "Preencha o campo Acervo corretamente.". */
    QUILMERA_MENSAGEM_DA_PARTE = 7,
    /* quilmera_gera: a part stays longer than its width: "Preencha até o
     * número máximo.", in a box whose caption is quilmera_titulo(). */
    QUILMERA_PARTE_CURTA = 8,
    /* Any function: a character that is not a digit, as the error box names
     * it: "'x' is not a valid integer value.". */
    QUILMERA_FALHA_CONVERSAO = 9,
    /* quilmera_digitos: the text has neither 29 nor 30 characters; the text
     * says so, for the programmer (the window never asks this). */
    QUILMERA_COMPRIMENTO = 10,
    /* A null pointer with a length, or a part outside quilmera_parte; the
     * text says which, for the programmer. */
    QUILMERA_ARGUMENTO_INVALIDO = 11
} quilmera_tipo;

/* The eight parts of a number, in composition order. */
typedef enum quilmera_parte {
    QUILMERA_CNS = 0,          /* serventia identification, 6 digits */
    QUILMERA_ACERVO = 1,       /* 2 digits */
    QUILMERA_ATRIBUICAO = 2,   /* always "55": nothing to normalise, not given to quilmera_gera */
    QUILMERA_ANO_REGISTRO = 3, /* year of registration, 4 digits */
    QUILMERA_TIPO_LIVRO = 4,   /* book type, 1 digit */
    QUILMERA_NUMERO_LIVRO = 5, /* book number, 4 digits */
    QUILMERA_NUMERO_FOLHA = 6, /* sheet number, 3 digits */
    QUILMERA_NUMERO_TERMO = 7  /* entry number, 7 digits */
} quilmera_parte;

/* The parts quilmera_gera takes: every part but the fixed one. */
#define QUILMERA_PARTES_EDITAVEIS 7

typedef struct quilmera_resposta quilmera_resposta;

/* The two check digits of a text of 29 characters (a composed number) or 30
 * (the first 30 of a number to verify): QUILMERA_DIGITOS,
 * QUILMERA_FALHA_CONVERSAO naming the rightmost non-digit, or
 * QUILMERA_COMPRIMENTO. */
QUILMERA_API quilmera_resposta *quilmera_digitos(const char *texto, size_t tamanho);

/* The verification page's "Verificar": the check digits of the first 30
 * characters of `matricula` against `digito`, compared exactly (no
 * trimming, no padding). QUILMERA_VALIDO, QUILMERA_NAO_IDENTIFICADO,
 * QUILMERA_CURTA or QUILMERA_FALHA_CONVERSAO. */
QUILMERA_API quilmera_resposta *quilmera_verifica(const char *matricula, size_t tamanho_matricula,
                                                  const char *digito, size_t tamanho_digito);

/* Leaving a part's field: QUILMERA_NOVO_TEXTO (padded with zeros),
 * QUILMERA_NADA_A_FAZER, QUILMERA_MENSAGEM_DA_PARTE or
 * QUILMERA_FALHA_CONVERSAO naming the whole text. */
QUILMERA_API quilmera_resposta *quilmera_normaliza(quilmera_parte parte, const char *texto, size_t tamanho);

/* The generation page's "Gerar número de matrícula" from the seven parts a
 * user types, in the order of quilmera_parte without the fixed one: each
 * normalised as leaving its field does (so an empty part draws its zero
 * message), then composed, as quilmera-cli gera does. QUILMERA_GERADA,
 * QUILMERA_MENSAGEM_DA_PARTE (of the first part, in page order, whose
 * message would show), QUILMERA_PARTE_CURTA (a padded part typed longer
 * than its width) or QUILMERA_FALHA_CONVERSAO.
 * `partes` and `tamanhos` hold QUILMERA_PARTES_EDITAVEIS entries each. */
QUILMERA_API quilmera_resposta *quilmera_gera(const char *const partes[], const size_t tamanhos[]);

/* The answer's kind, its text (UTF-8, ending in a NUL, never null) and the
 * text's length in bytes without the NUL. */
QUILMERA_API quilmera_tipo quilmera_tipo_da_resposta(const quilmera_resposta *resposta);
QUILMERA_API const char *quilmera_texto(const quilmera_resposta *resposta);
QUILMERA_API size_t quilmera_tamanho_do_texto(const quilmera_resposta *resposta);

/* The caption of the box that shows a refused generation
 * (QUILMERA_PARTE_CURTA): "Gerador de matrícula.";
 * the empty text for every other answer. */
QUILMERA_API const char *quilmera_titulo(const quilmera_resposta *resposta);

/* Releases an answer; a null one is nothing to do. */
QUILMERA_API void quilmera_libera(quilmera_resposta *resposta);

/* The library's version, such as "1.2.0". */
QUILMERA_API const char *quilmera_versao(void);

#ifdef __cplusplus
}
#endif

#endif /* QUILMERA_H */
