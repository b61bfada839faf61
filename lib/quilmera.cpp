// SPDX-License-Identifier: MIT
// The C interface: each function turns its texts into the rules' views,
// calls one operation of the rules and copies the outcome into an answer of
// its own. No exception leaves it: a failed allocation is a null answer.
#include "quilmera.h"

#include "composicao.h"
#include "digitos.h"
#include "partes.h"
#include "utf8.h"
#include "verificacao.h"

#include <cstring>
#include <new>
#include <type_traits>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

// The one object behind each non-null answer: Resposta allocates it, the accessors at the end of
// the file read it, and quilmera_libera deletes it. Both strings are its own, so an answer does
// not depend on the caller's buffers or on the rules' results once it is returned.
struct quilmera_resposta {
    quilmera_tipo tipo;
    std::string texto;
    std::string titulo;
};

namespace {

using namespace quilmera;

// Callers size the arrays of quilmera_gera by this macro, so a count that drifted from the rules'
// own has to stop the build.
static_assert(QUILMERA_PARTES_EDITAVEIS == kNumeroEditaveis, "one text for each part a user types");

// Compares, at compile time, the C enumerators with the part each table row holds.
// quilmera_normaliza uses the caller's number as a row index, so a reordered table would otherwise
// normalise one part by the rules of another.
constexpr bool PartesNaOrdem() {
    constexpr quilmera_parte kOrdem[] = {QUILMERA_CNS,          QUILMERA_ACERVO,       QUILMERA_ATRIBUICAO,
                                         QUILMERA_ANO_REGISTRO, QUILMERA_TIPO_LIVRO,   QUILMERA_NUMERO_LIVRO,
                                         QUILMERA_NUMERO_FOLHA, QUILMERA_NUMERO_TERMO};
    // The counts are compared first because the loop indexes kOrdem up to kNumeroPartes.
    if (std::size(kOrdem) != kNumeroPartes) return false;
    for (std::size_t i = 0; i < kNumeroPartes; ++i)
        if (static_cast<std::size_t>(kOrdem[i]) != static_cast<std::size_t>(kPartes[i].parte)) return false;
    return true;
}
static_assert(PartesNaOrdem(), "quilmera_parte names the rows of the part table in their order");

// A text of the interface: a null pointer is the empty text only without a length.
bool Texto(const char *dados, std::size_t tamanho, std::string_view &texto) {
    if (dados == nullptr && tamanho != 0) return false;
    // The view borrows the caller's bytes, which must stay unchanged until the entry function
    // returns.
    texto = dados == nullptr ? std::string_view{} : std::string_view(dados, tamanho);
    return true;
}

// Memory can run out in two ways here: the nothrow new gives null for the object itself, while
// copying a string may still throw. Call it only inside Responde, which gives both the same
// outcome.
quilmera_resposta *Resposta(quilmera_tipo tipo, std::string texto, std::string_view titulo = {}) {
    return new (std::nothrow) quilmera_resposta{tipo, std::move(texto), std::string(titulo)};
}

quilmera_resposta *Falha(const FalhaConversao &falha) {
    return Resposta(QUILMERA_FALHA_CONVERSAO, TextoDaFalha(falha));
}

quilmera_resposta *ArgumentoInvalido(std::string_view funcao, std::string_view qual) {
    return Resposta(QUILMERA_ARGUMENTO_INVALIDO, std::string(funcao) + ": " + std::string(qual));
}

constexpr std::string_view kSemTexto = "a null text with a length";

// Runs an answer's making, turning a failed allocation into a null answer.
template <typename Faz>
quilmera_resposta *Responde(Faz faz) noexcept {
    try {
        return faz();
    } catch (...) {
        // Every exception ends here, not only std::bad_alloc, so whatever the rules throw reads to
        // the caller as memory having run out.
        return nullptr;
    }
}

}  // namespace

extern "C" {

quilmera_resposta *quilmera_digitos(const char *dados, size_t tamanho) {
    return Responde([&] {
        std::string_view texto;
        if (!Texto(dados, tamanho, texto)) return ArgumentoInvalido("quilmera_digitos", kSemTexto);
        // Characters are counted, not bytes: 28 digits and an "é" take 30 bytes but count as 29.
        const std::size_t caracteres = ContaCaracteres(texto);
        // The length is judged before the digits, so "12x" is answered with QUILMERA_COMPRIMENTO
        // and not with a conversion failure.
        if (caracteres != kDigitosComposicao && caracteres != kDigitosVerificados)
            return Resposta(QUILMERA_COMPRIMENTO, "quilmera_digitos: a text of " + std::to_string(kDigitosComposicao) +
                                                      " or " + std::to_string(kDigitosVerificados) +
                                                      " characters, not " + std::to_string(caracteres));
        auto digitos = CalculaDigitos(texto, caracteres);
        // The failure must be ruled out first: std::get on the other alternative would throw, and
        // the caller would get a null answer instead of the message.
        if (const auto *falha = std::get_if<FalhaConversao>(&digitos)) return Falha(*falha);
        return Resposta(QUILMERA_DIGITOS, std::move(std::get<std::string>(digitos)));
    });
}

quilmera_resposta *quilmera_verifica(const char *dados_matricula, size_t tamanho_matricula, const char *dados_digito,
                                     size_t tamanho_digito) {
    return Responde([&] {
        std::string_view matricula, digito;
        if (!Texto(dados_matricula, tamanho_matricula, matricula) || !Texto(dados_digito, tamanho_digito, digito))
            return ArgumentoInvalido("quilmera_verifica", kSemTexto);
        const Verificacao verificacao = VerificaMatricula(matricula, digito);
        if (const auto *curta = std::get_if<MatriculaCurta>(&verificacao))
            return Resposta(QUILMERA_CURTA, std::string(curta->mensagem));
        if (const auto *resultado = std::get_if<ResultadoVerificacao>(&verificacao))
            return Resposta(resultado->valida ? QUILMERA_VALIDO : QUILMERA_NAO_IDENTIFICADO,
                            std::string(resultado->legenda));
        // Only the failure is left at this point. Another alternative added to Verificacao would
        // need its own branch above, or std::get would throw and the answer would be null.
        return Falha(std::get<FalhaConversao>(verificacao));
    });
}

quilmera_resposta *quilmera_normaliza(quilmera_parte parte, const char *dados, size_t tamanho) {
    return Responde([&] {
        std::string_view texto;
        if (!Texto(dados, tamanho, texto)) return ArgumentoInvalido("quilmera_normaliza", kSemTexto);
        // A caller in C (or through ctypes) may pass any int, which C++ may
        // not even read as this enumeration: its bytes are read instead.
        std::underlying_type_t<quilmera_parte> numero;
        // memcpy fills numero completely, and reads no further than parte, only while the two
        // sizes agree.
        static_assert(sizeof numero == sizeof parte);
        std::memcpy(&numero, &parte, sizeof numero);
        // A negative number, read unsigned, is past the table too.
        const auto linha = static_cast<std::make_unsigned_t<decltype(numero)>>(numero);
        // With eight rows, 7 (QUILMERA_NUMERO_TERMO) passes and 8 is refused; -1 in 32 bits reads
        // as 4294967295 and is refused too. This must precede the indexing of kPartes.
        if (linha >= kNumeroPartes) return ArgumentoInvalido("quilmera_normaliza", "no such part");
        Normalizacao normalizacao = NormalizaParte(kPartes[linha].parte, texto);
        if (auto *novo = std::get_if<NovoTexto>(&normalizacao))
            return Resposta(QUILMERA_NOVO_TEXTO, std::move(novo->texto));
        if (const auto *aviso = std::get_if<AvisoParte>(&normalizacao))
            return Resposta(QUILMERA_MENSAGEM_DA_PARTE, std::string(aviso->mensagem));
        if (const auto *falha = std::get_if<FalhaConversao>(&normalizacao)) return Falha(*falha);
        // Whatever matched no branch above ends here, so a new alternative of Normalizacao would
        // pass silently as nothing to do.
        return Resposta(QUILMERA_NADA_A_FAZER, {});
    });
}

quilmera_resposta *quilmera_gera(const char *const partes[], const size_t tamanhos[]) {
    return Responde([&] {
        if (partes == nullptr || tamanhos == nullptr) return ArgumentoInvalido("quilmera_gera", "no parts");
        PartesEditaveis editaveis;
        // Both arrays are read to the full count, with no length to check them against. The fixed
        // part has no entry, so after it the indexes fall one behind quilmera_parte: the year is
        // entry 2 here but QUILMERA_ANO_REGISTRO is 3.
        for (std::size_t i = 0; i < editaveis.size(); ++i)
            if (!Texto(partes[i], tamanhos[i], editaveis[i])) return ArgumentoInvalido("quilmera_gera", kSemTexto);
        Composicao composicao = CompoeMatricula(editaveis);
        if (auto *gerada = std::get_if<MatriculaGerada>(&composicao))
            return Resposta(QUILMERA_GERADA, std::move(gerada->exibicao));
        if (const auto *aviso = std::get_if<AvisoParte>(&composicao))
            return Resposta(QUILMERA_MENSAGEM_DA_PARTE, std::string(aviso->mensagem));
        if (const auto *recusa = std::get_if<GeracaoRecusada>(&composicao))
            // Every part was normalised, so none is empty: only a part longer than its width is refused.
            return Resposta(QUILMERA_PARTE_CURTA, std::string(recusa->texto), recusa->titulo);
        return Falha(std::get<FalhaConversao>(composicao));
    });
}

// The accessors dereference the answer unchecked, so a caller tests for null before using them.
quilmera_tipo quilmera_tipo_da_resposta(const quilmera_resposta *resposta) { return resposta->tipo; }

// The pointer belongs to the answer and is invalid once quilmera_libera has run; copy the text to
// keep it longer.
const char *quilmera_texto(const quilmera_resposta *resposta) { return resposta->texto.c_str(); }

// Counts bytes, and is the length to rely on if the text holds a NUL, where strlen would stop
// early.
size_t quilmera_tamanho_do_texto(const quilmera_resposta *resposta) { return resposta->texto.size(); }

const char *quilmera_titulo(const quilmera_resposta *resposta) { return resposta->titulo.c_str(); }

// An answer comes from new, so it must be released here, once, and not with the caller's free.
void quilmera_libera(quilmera_resposta *resposta) { delete resposta; }

const char *quilmera_versao(void) { return QUILMERA_VERSAO; }

}  // extern "C"
