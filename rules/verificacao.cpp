// SPDX-License-Identifier: MIT
#include "verificacao.h"

#include "digitos.h"
#include "textos.h"

namespace quilmera {

namespace {

// The general rule's body, which VerificaMatricula inlines for the texts the
// fast form leaves.
Verificacao Geral(std::string_view matricula, std::string_view digito) {
    if (ContaCaracteres(matricula) < kDigitosVerificados) return MatriculaCurta{textos::kPreenchaMatricula};
    auto esperado = CalculaDigitos(matricula, kDigitosVerificados);
    if (auto *falha = std::get_if<FalhaConversao>(&esperado)) return std::move(*falha);
    if (std::get<std::string>(esperado) == digito) return ResultadoVerificacao{true, textos::kValido};
    return ResultadoVerificacao{false, textos::kNaoIdentificado};
}

}  // namespace

Verificacao VerificaMatriculaGeral(std::string_view matricula, std::string_view digito) {
    return Geral(matricula, digito);
}

Verificacao VerificaMatricula(std::string_view matricula, std::string_view digito) {
    if (const auto rapida = VerificacaoRapida(matricula, digito)) return *rapida;
    return Geral(matricula, digito);
}

}  // namespace quilmera
