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
inline constexpr std::uint64_t kZeros = EmCadaByte('0');

// The tests of a word's bytes the hot loops share. Each is 0 when no byte
// fails it; where that is said, the high bit of each byte that does.

// Given x - kZeros, nonzero when some byte of x is no decimal digit, 0 when
// every one is. A digit becomes 0 to 9, and 9 + 0x76 stays below 0x80,
// carrying nothing. Of the first byte that is no digit (nothing borrowed
// into it, nothing carried), one below '0' becomes 0xD0 or more, its high
// bit set; one above '9' becomes 10 or more, which has its high bit or
// gains it with 0x76.
constexpr std::uint64_t NaoDigitos(std::uint64_t menosZeros) {
    return (menosZeros | (menosZeros + EmCadaByte(0x76))) & kAltos;
}

// Nonzero when some byte of x is a control character, DEL or not ASCII; 0
// when all are printable ASCII. Of bytes below 0x80 (nothing carried), the
// high bit of each such byte: b is at least 0x20 when b + 0x60 reaches 0x80,
// and below 0x7F when b + 0x01 stays below.
constexpr std::uint64_t NaoImprimiveis(std::uint64_t x) {
    return (x | ~(x + EmCadaByte(0x60)) | (x + kUns)) & kAltos;
}

// The high bit of each byte of x equal to `byte`, x's bytes all below 0x80.
constexpr std::uint64_t Iguais(std::uint64_t x, std::uint8_t byte) {
    return ~((x ^ EmCadaByte(byte)) + EmCadaByte(0x7F)) & kAltos;
}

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
