/* SPDX-License-Identifier: MIT */
/*
 * The SQL functions of the extension quilmera, on libquilmera: each takes
 * its texts from the database, asks the library and turns the answer into
 * a result or an error with the design's message.
 *
 * The library speaks UTF-8; texts are converted from and to the database's
 * encoding (nothing to do in a UTF-8 database, nor from a SQL_ASCII one).
 * An answer is the library's memory: its text is copied into PostgreSQL's
 * before the answer is released, and only then may an error leave the
 * function, since ereport does not return.
 */
#include "postgres.h"

#include "fmgr.h"
#include "mb/pg_wchar.h"
#include "utils/builtins.h"
#include "utils/memutils.h"

#include <quilmera.h>

PG_MODULE_MAGIC;

PG_FUNCTION_INFO_V1(quilmera_digitos_sql);
PG_FUNCTION_INFO_V1(quilmera_verifica_sql);
PG_FUNCTION_INFO_V1(quilmera_valida_sql);
PG_FUNCTION_INFO_V1(quilmera_gera_sql);

/* A text argument as UTF-8 bytes. */
typedef struct Utf8
{
	const char *dados;
	size_t		tamanho;
} Utf8;

static Utf8
utf8_de(text *t)
{
	Utf8		u;
	const char *dados = VARDATA_ANY(t);
	int			tamanho = VARSIZE_ANY_EXHDR(t);
	char	   *convertido;

	/*
	 * A SQL_ASCII database's bytes have no known encoding, and converting
	 * them would be checking them as UTF-8, an error at the first other
	 * byte: they go as they are, and the library reads a byte that is not
	 * UTF-8 as a character it refuses, as quilmera-cli does.
	 */
	if (GetDatabaseEncoding() == PG_SQL_ASCII)
	{
		u.dados = dados;
		u.tamanho = (size_t) tamanho;
		return u;
	}
	convertido = pg_server_to_any(dados, tamanho, PG_UTF8);

	u.dados = convertido;
	u.tamanho = convertido == dados ? (size_t) tamanho : strlen(convertido);
	return u;
}

/* The SQLSTATE of an answer that is not a result. */
static int
codigo_do_erro(quilmera_tipo tipo)
{
	switch (tipo)
	{
		case QUILMERA_FALHA_CONVERSAO:
			return ERRCODE_INVALID_TEXT_REPRESENTATION;
		case QUILMERA_CURTA:
		case QUILMERA_COMPRIMENTO:
		case QUILMERA_PARTE_CURTA:
			return ERRCODE_STRING_DATA_LENGTH_MISMATCH;
		case QUILMERA_MENSAGEM_DA_PARTE:
			return ERRCODE_INVALID_PARAMETER_VALUE;
		default:
			return ERRCODE_INTERNAL_ERROR;
	}
}

/*
 * The answer's text in the database's encoding, and the answer released.
 * An answer of another kind than `esperado` (or, with `ou` not negative,
 * than `ou`) becomes an error with its text.
 */
static text *
resultado(quilmera_resposta *r, quilmera_tipo esperado, int ou)
{
	quilmera_tipo tipo;
	size_t		tamanho;
	char	   *texto;
	char	   *no_servidor;

	if (r == NULL)
		ereport(ERROR, (errcode(ERRCODE_OUT_OF_MEMORY), errmsg("out of memory")));
	tipo = quilmera_tipo_da_resposta(r);
	tamanho = quilmera_tamanho_do_texto(r);
	/*
	 * Copied by a call that cannot raise an error, since the answer is still
	 * to be released: a text longer than PostgreSQL's memory may hold (a
	 * refused part of hundreds of megabytes, made readable) is said after.
	 */
	texto = tamanho < MaxAllocSize ? palloc_extended(tamanho + 1, MCXT_ALLOC_NO_OOM) : NULL;
	if (texto != NULL)
		memcpy(texto, quilmera_texto(r), tamanho + 1);
	quilmera_libera(r);
	if (texto == NULL && tamanho >= MaxAllocSize)
		ereport(ERROR, (errcode(ERRCODE_PROGRAM_LIMIT_EXCEEDED),
						errmsg("the answer's text of %zu bytes is longer than a text may be", tamanho)));
	if (texto == NULL)
		ereport(ERROR, (errcode(ERRCODE_OUT_OF_MEMORY), errmsg("out of memory")));
	no_servidor = pg_any_to_server(texto, strlen(texto), PG_UTF8);
	if (tipo != esperado && (ou < 0 || tipo != (quilmera_tipo) ou))
		ereport(ERROR, (errcode(codigo_do_erro(tipo)), errmsg("%s", no_servidor)));
	return cstring_to_text(no_servidor);
}

/* quilmera_digitos(texto text) → the two check digits of 29 or 30 digits. */
Datum
quilmera_digitos_sql(PG_FUNCTION_ARGS)
{
	Utf8		texto = utf8_de(PG_GETARG_TEXT_PP(0));

	PG_RETURN_TEXT_P(resultado(quilmera_digitos(texto.dados, texto.tamanho), QUILMERA_DIGITOS, -1));
}

/* quilmera_verifica(matricula text, digito text) → "Válido." or "Não identificado.". */
Datum
quilmera_verifica_sql(PG_FUNCTION_ARGS)
{
	Utf8		matricula = utf8_de(PG_GETARG_TEXT_PP(0));
	Utf8		digito = utf8_de(PG_GETARG_TEXT_PP(1));

	PG_RETURN_TEXT_P(resultado(quilmera_verifica(matricula.dados, matricula.tamanho, digito.dados, digito.tamanho),
							   QUILMERA_VALIDO, QUILMERA_NAO_IDENTIFICADO));
}

/*
 * quilmera_valida(matricula text, digito text) → whether the check digits
 * agree: false for every other answer, a short number or a non-digit
 * included, so that a CHECK constraint refuses them all and a query over
 * any data never stops at a row.
 */
Datum
quilmera_valida_sql(PG_FUNCTION_ARGS)
{
	Utf8		matricula = utf8_de(PG_GETARG_TEXT_PP(0));
	Utf8		digito = utf8_de(PG_GETARG_TEXT_PP(1));
	quilmera_resposta *r = quilmera_verifica(matricula.dados, matricula.tamanho, digito.dados, digito.tamanho);
	bool		valida;

	if (r == NULL)
		ereport(ERROR, (errcode(ERRCODE_OUT_OF_MEMORY), errmsg("out of memory")));
	valida = quilmera_tipo_da_resposta(r) == QUILMERA_VALIDO;
	quilmera_libera(r);
	PG_RETURN_BOOL(valida);
}

/*
 * quilmera_gera(cns, acervo, ano_registro, tipo_livro, numero_livro,
 * numero_folha, numero_termo text) → the number in its seven groups, each
 * part padded as leaving its field pads it.
 */
Datum
quilmera_gera_sql(PG_FUNCTION_ARGS)
{
	const char *partes[QUILMERA_PARTES_EDITAVEIS];
	size_t		tamanhos[QUILMERA_PARTES_EDITAVEIS];
	int			i;

	for (i = 0; i < QUILMERA_PARTES_EDITAVEIS; ++i)
	{
		Utf8		parte = utf8_de(PG_GETARG_TEXT_PP(i));

		partes[i] = parte.dados;
		tamanhos[i] = parte.tamanho;
	}
	PG_RETURN_TEXT_P(resultado(quilmera_gera(partes, tamanhos), QUILMERA_GERADA, -1));
}
