// SPDX-License-Identifier: MIT
// Every text the rules return, in one place: the messages drawn by a part, a
// generation or a verification, the verdicts, and the failure's template.
// They are the program's own words and must reach the screen exactly as
// written here, blanks and all. The window's captions live in its form.
#pragma once

#include <string_view>

namespace quilmera::textos {

// Verification.
inline constexpr std::string_view kValido = "Válido.";
inline constexpr std::string_view kNaoIdentificado = "Não identificado.";
inline constexpr std::string_view kPreenchaMatricula = "Preencha a matrícula corretamente";

// Generation.
inline constexpr std::string_view kGerador = "Gerador de matrícula.";
inline constexpr std::string_view kTodosOsCampos = "Todos os campos devem ser preenchidos.";
inline constexpr std::string_view kPreenchaMaximo = "Preencha até o número máximo.";

// The part fields: the fixed part, then the messages drawn on leaving a field.
inline constexpr std::string_view kAtribuicaoFixa = "55";

inline constexpr std::string_view kZeroCns = "Preencha o campo Identificação da serventia corretamente.";
inline constexpr std::string_view kZeroAcervo = "Preencha o campo Acervo corretamente.";
inline constexpr std::string_view kZeroAnoRegistro = "Preencha o campo ano de registro.";
inline constexpr std::string_view kLarguraAnoRegistro = "Preencha o campo ano de registro corretamente.";
inline constexpr std::string_view kZeroTipoLivro = "Preencha o campo tipo do livro.";
inline constexpr std::string_view kLarguraTipoLivro = "Preencha o campo tipo do livro corretamente.";
inline constexpr std::string_view kZeroNumeroLivro = "Preencha o campo Número do Livro corretamente.";
inline constexpr std::string_view kZeroNumeroFolha = "Preencha o campo Número da Folha corretamente.";
inline constexpr std::string_view kZeroNumeroTermo = "Preencha o campo Número do Termo corretamente.";

// A text the integer conversion refuses; %s stands for that text.
inline constexpr std::string_view kFalhaConversao = "'%s' is not a valid integer value";

}  // namespace quilmera::textos
