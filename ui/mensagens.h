// SPDX-License-Identifier: MIT
// The window's own texts that its form cannot hold: what it puts into a
// control or a box as the user works. Exactly as the program shows them,
// blanks and the missing "s" of "tranferência" included.
#pragma once

#include <string_view>

namespace quilmera::mensagens {

// After "Limpar dados" the prompt comes back with a leading blank.
inline constexpr std::string_view kCliqueEmGerarAposLimpar = " Clique em gerar número de matrícula";
// The copy box: "Matrícula: " + the number + " copiada para a área de tranferência".
inline constexpr std::string_view kCopiadaInicio = "Matrícula: ";
inline constexpr std::string_view kCopiadaFim = " copiada para a área de tranferência";
// The glossary: twenty such lines, then an empty one.
inline constexpr std::string_view kLinhaGlossario = "Glossário do sistema";
inline constexpr int kLinhasGlossario = 20;

}  // namespace quilmera::mensagens
