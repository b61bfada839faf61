// SPDX-License-Identifier: MIT
// Eight bytes of a text at a time, as the hot loops of the rules and of the
// command line read them: one 64-bit word whose low byte is the first of the
// eight on every byte order, so that a carry or a running sum goes from a
// character to the one after it, and masks holding one value in each byte.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace quilmera::oito {

static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "a word's bytes are in one of the two usual orders");

// The same byte in each of the eight: EmCadaByte(0x80) is 0x8080808080808080.
constexpr std::uint64_t EmCadaByte(std::uint8_t byte) { return 0x0101010101010101ull * byte; }
inline constexpr std::uint64_t kUns = EmCadaByte(0x01);
inline constexpr std::uint64_t kAltos = EmCadaByte(0x80);  // the high bit of each byte

// The word with its bytes in the other order.
constexpr std::uint64_t Inverte(std::uint64_t x) {
    std::uint64_t invertido = 0;
    for (int i = 0; i < 8; ++i, x >>= 8) invertido = invertido << 8 | (x & 0xFF);
    return invertido;
}

// bytes[0] to bytes[7] as one word, bytes[0] in its low eight bits.
inline std::uint64_t Le(const char *bytes) {
    std::uint64_t palavra;
    std::memcpy(&palavra, bytes, 8);
    if constexpr (std::endian::native == std::endian::big) palavra = Inverte(palavra);
    return palavra;
}

// The word as eight bytes, its low eight bits in bytes[0]: Le's inverse.
inline void Escreve(char *bytes, std::uint64_t palavra) {
    if constexpr (std::endian::native == std::endian::big) palavra = Inverte(palavra);
    std::memcpy(bytes, &palavra, 8);
}

}  // namespace quilmera::oito
