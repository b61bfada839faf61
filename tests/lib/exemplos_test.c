/* SPDX-License-Identifier: MIT */
/* The C interface as a C99 program sees it, built against the installed
 * header and library: every row of the examples' table (exemplos.tsv), then
 * the contract a caller relies on (null texts, an answer read after others
 * were made and released).
 *   exemplos_test TABLE */
#include <quilmera.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Each row of the table is split at its tabs, its escapes are undone, the function it names is
   called, and the type, text, length and caption of the answer are compared with the row. Checks
   on null arguments and on the life of an answer follow. Results go through confere, which prints
   a line and counts failures in falhas; main turns that count into the exit status. An answer the
   library makes is released by the code that asked for it. */
static int falhas = 0;

/* detalhe is printed on failure only, but callers evaluate it either way, so it must be a valid
   string even when the answer under test is null. */
static void confere(int certo, const char *nome, const char *detalhe) {
    if (certo) {
        printf("ok: %s\n", nome);
    } else {
        printf("FAILED: %s: %s\n", nome, detalhe);
        ++falhas;
    }
}

/* Read in both directions: tipo_de turns a row's name into the value, nome_do_tipo turns an
   answer's type into a name for the failure text. A type not listed here makes its rows
   unreadable. */
static const struct {
    const char *nome;
    quilmera_tipo tipo;
} kTipos[] = {
    {"VALIDO", QUILMERA_VALIDO},
    {"NAO_IDENTIFICADO", QUILMERA_NAO_IDENTIFICADO},
    {"CURTA", QUILMERA_CURTA},
    {"DIGITOS", QUILMERA_DIGITOS},
    {"GERADA", QUILMERA_GERADA},
    {"NOVO_TEXTO", QUILMERA_NOVO_TEXTO},
    {"NADA_A_FAZER", QUILMERA_NADA_A_FAZER},
    {"MENSAGEM_DA_PARTE", QUILMERA_MENSAGEM_DA_PARTE},
    {"PARTE_CURTA", QUILMERA_PARTE_CURTA},
    {"FALHA_CONVERSAO", QUILMERA_FALHA_CONVERSAO},
    {"COMPRIMENTO", QUILMERA_COMPRIMENTO},
    {"ARGUMENTO_INVALIDO", QUILMERA_ARGUMENTO_INVALIDO},
};
#define NUMERO_DE_TIPOS (sizeof kTipos / sizeof kTipos[0])

/* A name's index is cast to quilmera_parte, so the order has to follow that enum's values. */
static const char *const kPartes[] = {"CNS",        "ACERVO",       "ATRIBUICAO",   "ANO_REGISTRO",
                                      "TIPO_LIVRO", "NUMERO_LIVRO", "NUMERO_FOLHA", "NUMERO_TERMO"};

static const char *nome_do_tipo(quilmera_tipo tipo) {
    size_t i;
    for (i = 0; i < NUMERO_DE_TIPOS; ++i)
        if (kTipos[i].tipo == tipo) return kTipos[i].nome;
    return "?";
}

/* Returns 0 and leaves *tipo unset for an unknown name; the caller may read it only after a 1. */
static int tipo_de(const char *nome, quilmera_tipo *tipo) {
    size_t i;
    for (i = 0; i < NUMERO_DE_TIPOS; ++i)
        if (strcmp(kTipos[i].nome, nome) == 0) {
            *tipo = kTipos[i].tipo;
            return 1;
        }
    return 0;
}

/* A name not in kPartes goes through atoi, so a row can also give a part by number, even one
   outside the list: "8" becomes the value 8. */
static quilmera_parte parte_de(const char *nome) {
    size_t i;
    for (i = 0; i < sizeof kPartes / sizeof kPartes[0]; ++i)
        if (strcmp(kPartes[i], nome) == 0) return (quilmera_parte)i;
    return (quilmera_parte)atoi(nome);
}

/* A field of the table, its escapes undone in place; returns its length. */
static size_t desfaz_escapes(char *campo) {
    /* Writing in place works because an escape is longer than the byte it stands for, so para
       never overtakes de. A backslash that starts no known escape is copied as it is. */
    char *de = campo, *para = campo;
    while (*de) {
        if (de[0] == '\\' && de[1] == 't') {
            *para++ = '\t';
            de += 2;
        } else if (de[0] == '\\' && de[1] == '\\') {
            *para++ = '\\';
            de += 2;
        } else if (de[0] == '\\' && de[1] == 'x' && de[2] && de[3]) {
            char hexa[3];
            hexa[0] = de[2];
            hexa[1] = de[3];
            hexa[2] = '\0';
            *para++ = (char)strtol(hexa, NULL, 16);
            de += 4;
        } else {
            *para++ = *de++;
        }
    }
    *para = '\0';
    /* Counted from the pointers and not with strlen, so a zero byte written as \x00 is included. */
    return (size_t)(para - campo);
}

#define MAIS_CAMPOS 12

/* One row: calls its function and compares the answer with the row. */
static void confere_linha(char *linha) {
    char *campos[5 + MAIS_CAMPOS];
    size_t tamanhos[5 + MAIS_CAMPOS];
    size_t n = 0, argumentos;
    char *p = linha;
    quilmera_tipo esperado;
    quilmera_resposta *r = NULL;
    char detalhe[2048];
    for (;;) {
        char *tab = strchr(p, '\t');
        if (n == sizeof campos / sizeof campos[0]) break;
        campos[n++] = p;
        if (!tab) break;
        *tab = '\0';
        p = tab + 1;
    }
    /* The count is tested first: with fewer than five fields campos[2] may never have been set. */
    if (n < 5 || !tipo_de(campos[2], &esperado)) {
        confere(0, campos[0], "a row of the table this test cannot read");
        return;
    }
    argumentos = n - 5;
    {
        size_t i;
        /* Done after the split, so that a tab written as \t stays inside its field and does not
           start a new one. */
        for (i = 0; i < n; ++i) tamanhos[i] = desfaz_escapes(campos[i]);
    }
    if (strcmp(campos[1], "digitos") == 0 && argumentos == 1) {
        r = quilmera_digitos(campos[5], tamanhos[5]);
    } else if (strcmp(campos[1], "verifica") == 0 && argumentos == 2) {
        r = quilmera_verifica(campos[5], tamanhos[5], campos[6], tamanhos[6]);
    } else if (strcmp(campos[1], "normaliza") == 0 && argumentos == 2) {
        r = quilmera_normaliza(parte_de(campos[5]), campos[6], tamanhos[6]);
    } else if (strcmp(campos[1], "gera") == 0 && argumentos == QUILMERA_PARTES_EDITAVEIS) {
        /* The texts and their lengths lie side by side from index 5, so both arrays are passed
           from there without copying. */
        r = quilmera_gera((const char *const *)&campos[5], &tamanhos[5]);
    } else {
        confere(0, campos[0], "no such function, or another number of texts");
        return;
    }
    if (!r) {
        confere(0, campos[0], "a null answer");
        return;
    }
    /* The precisions limit the six strings to 1080 bytes together, which leaves room in detalhe
       for the words between them. */
    snprintf(detalhe, sizeof detalhe, "%.40s \"%.400s\" (caption \"%.100s\"), expected %.40s \"%.400s\" (caption \"%.100s\")",
            nome_do_tipo(quilmera_tipo_da_resposta(r)), quilmera_texto(r), quilmera_titulo(r), campos[2], campos[3],
            campos[4]);
    /* strcmp stops at the first zero byte; comparing the length as well catches a difference after
       it. */
    confere(quilmera_tipo_da_resposta(r) == esperado && strcmp(quilmera_texto(r), campos[3]) == 0 &&
                quilmera_tamanho_do_texto(r) == tamanhos[3] && strcmp(quilmera_titulo(r), campos[4]) == 0,
            campos[0], detalhe);
    quilmera_libera(r);
}

/* What the header promises beyond the table. */
static void confere_contrato(void) {
    quilmera_resposta *vazia = quilmera_verifica(NULL, 0, NULL, 0);
    quilmera_resposta *sem_texto = quilmera_digitos(NULL, 3);
    /* Made before the other answers and read only after the loop below, to show that later ones
       leave it intact. */
    quilmera_resposta *valida = quilmera_verifica("123456015520101000010010000001", 30, "41", 2);
    /* The third text is null while its length is 4, the mismatch that must be refused. */
    const char *partes[QUILMERA_PARTES_EDITAVEIS] = {"123456", "01", NULL, "1", "0001", "001", "0000001"};
    size_t tamanhos[QUILMERA_PARTES_EDITAVEIS] = {6, 2, 4, 1, 4, 3, 7};
    quilmera_resposta *parte_nula = quilmera_gera(partes, tamanhos);
    quilmera_resposta *sem_partes = quilmera_gera(NULL, NULL);
    quilmera_resposta *outra;
    int i;

    confere(vazia && quilmera_tipo_da_resposta(vazia) == QUILMERA_CURTA, "null_texts_without_length_are_empty",
            "not the short entry's answer");
    confere(sem_texto && quilmera_tipo_da_resposta(sem_texto) == QUILMERA_ARGUMENTO_INVALIDO &&
                strcmp(quilmera_texto(sem_texto), "quilmera_digitos: a null text with a length") == 0,
            "null_text_with_length_is_refused", sem_texto ? quilmera_texto(sem_texto) : "null answer");
    confere(parte_nula && quilmera_tipo_da_resposta(parte_nula) == QUILMERA_ARGUMENTO_INVALIDO,
            "null_part_with_length_is_refused", "not refused");
    confere(sem_partes && quilmera_tipo_da_resposta(sem_partes) == QUILMERA_ARGUMENTO_INVALIDO &&
                strcmp(quilmera_texto(sem_partes), "quilmera_gera: no parts") == 0,
            "no_parts_is_refused", sem_partes ? quilmera_texto(sem_partes) : "null answer");
    /* An answer is the caller's until released, whatever else is made and released meanwhile. */
    for (i = 0; i < 1000; ++i) {
        outra = quilmera_digitos("000000000000000000000000000006", 30);
        quilmera_libera(outra);
    }
    /* Seven characters but 8 bytes: the length counts UTF-8, where "á" takes two. */
    confere(valida && strcmp(quilmera_texto(valida), "Válido.") == 0 && quilmera_tamanho_do_texto(valida) == 8,
            "an_answer_outlives_later_ones", "the answer changed");
    confere(strlen(quilmera_versao()) > 0 && strchr(quilmera_versao(), '.') != NULL, "a_version", quilmera_versao());
    quilmera_libera(NULL);
    quilmera_libera(vazia);
    quilmera_libera(sem_texto);
    quilmera_libera(valida);
    quilmera_libera(parte_nula);
    quilmera_libera(sem_partes);
}

int main(int argc, char **argv) {
    FILE *tabela;
    char linha[4096];
    int linhas = 0;
    /* Status 2 means the test could not run; 1 means that checks failed. */
    if (argc != 2) {
        fprintf(stderr, "usage: %s TABLE\n", argv[0]);
        return 2;
    }
    tabela = fopen(argv[1], "r");
    if (!tabela) {
        perror(argv[1]);
        return 2;
    }
    while (fgets(linha, sizeof linha, tabela)) {
        linha[strcspn(linha, "\n")] = '\0';
        if (linha[0] == '#' || linha[0] == '\0') continue;
        confere_linha(linha);
        ++linhas;
    }
    fclose(tabela);
    /* An empty or cut table would fail no row, so the number of rows read is checked too. */
    confere(linhas > 40, "the_table_was_read", "too few rows");
    confere_contrato();
    printf("%d failed\n", falhas);
    return falhas == 0 ? 0 : 1;
}
