// SPDX-License-Identifier: MIT
// One value of a settings file, as the tests and the fuzz target of the
// reader ask for it.
#pragma once

#include "configuracoes.h"

#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

inline std::optional<std::string> LeValorIni(std::istream &entrada, std::string_view secao, std::string_view chave) {
    const quilmera::ChaveIni pedida{secao, chave};
    return std::move(quilmera::LeValoresIni(entrada, std::span(&pedida, 1)).front());
}
