// SPDX-License-Identifier: MIT
// The verification of an entered number: its first 30 characters against the
// two check digits typed beside them.
#pragma once

#include "conversao.h"
#include "somas_rapidas.h"
#include "textos.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

namespace quilmera {

inline constexpr std::size_t kDigitosVerificados = 30;

// Fewer than 30 characters: the page asks for a complete number, then empties
// both fields.
struct MatriculaCurta {
    std::string_view mensagem;
};

// The check digits agree (valida) or not, with the verdict's caption.
struct ResultadoVerificacao {
    bool valida = false;
    std::string_view legenda;
};

using Verificacao = std::variant<MatriculaCurta, ResultadoVerificacao, FalhaConversao>;

// Compares the check digits of the first 30 characters of `matricula` with
// `digito`, exactly: no trimming, no padding, no numeric comparison. The
// common entry, exactly 30 ASCII digits, takes VerificacaoRapida; any other
// text the general rule, VerificaMatriculaGeral. Both give the same answer.
Verificacao VerificaMatricula(std::string_view matricula, std::string_view digito);

// The common entry alone, recognised by its size and bytes: `matricula` of
// exactly 30 bytes, each an ASCII digit. Its verdict, or nothing for any
// other text. The two check digits are compared as two characters. Defined
// below, in the header, so that a loop over many lines inlines it.
std::optional<ResultadoVerificacao> VerificacaoRapida(std::string_view matricula, std::string_view digito);

// The general rule for any text: characters counted, the check digits
// computed by CalculaDigitos.
Verificacao VerificaMatriculaGeral(std::string_view matricula, std::string_view digito);

inline std::optional<ResultadoVerificacao> VerificacaoRapida(std::string_view matricula, std::string_view digito) {
    static_assert(kDigitosVerificados >= 8 && kDigitosVerificados <= modulo11::rapida::kMaisLonga,
                  "the fast form adds up the characters verified");
    if (matricula.size() != kDigitosVerificados) return std::nullopt;
    const auto somas = modulo11::SomasRapidas(matricula.data(), kDigitosVerificados);
    if (!somas) return std::nullopt;
    const auto [primeiro, segundo] = modulo11::DigitosDasSomas(*somas, kDigitosVerificados);
    const bool valida = digito.size() == 2 && digito[0] == primeiro && digito[1] == segundo;
    return ResultadoVerificacao{valida, valida ? textos::kValido : textos::kNaoIdentificado};
}

}  // namespace quilmera
