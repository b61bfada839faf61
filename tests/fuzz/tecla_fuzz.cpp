// The keystroke rule: digits and backspace pass, every other code point does not.
#include "fuzz.h"
#include "partes.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho) {
    for (std::size_t i = 0; i + 4 <= tamanho; i += 4) {
        char32_t caractere = 0;
        std::memcpy(&caractere, dados + i, 4);
        const bool esperado = caractere == 8 || (caractere >= U'0' && caractere <= U'9');
        FUZZ_CHECK(quilmera::AceitaTecla(caractere) == esperado);
    }
    return 0;
}
