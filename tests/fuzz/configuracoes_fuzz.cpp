// SPDX-License-Identifier: MIT
// The settings-file reader on any bytes: it ends, and a value it gives is
// well-formed UTF-8 of bounded length without line ends or NUL bytes.
#include "../valor_ini.h"
#include "configuracoes.h"
#include "fuzz.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho) {
    std::istringstream entrada{std::string(ComoTexto(dados, tamanho))};
    const std::optional<std::string> valor = LeValorIni(entrada, "ano_corrente", "ano");
    if (!valor) return 0;
    FUZZ_CHECK(valor->size() <= 3 * 2047);  // 2047 bytes, each at most 3 from Windows-1252
    FUZZ_CHECK(valor->find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
    for (const std::string_view caractere : Caracteres(*valor))
        FUZZ_CHECK(caractere.size() > 1 || static_cast<unsigned char>(caractere[0]) < 0x80);
    return 0;
}
