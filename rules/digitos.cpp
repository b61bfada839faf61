// SPDX-License-Identifier: MIT
#include "digitos.h"

#include "oito_bytes.h"

#include <cstdint>

namespace quilmera {

namespace {

// The sums of one pass over the first n characters: `ponderada` with the
// weights of CalculaDigito, `simples` the plain sum of the digits. A second
// pass over the same characters followed by one more digit d weighs each of
// them one more, so its sum is ponderada + simples + 2 * d: both digits come
// from a single scan, without building the longer text.
struct Somas {
    long ponderada = 0;
    long simples = 0;
};

using oito::kZeros;

// The plain and the weighted sum of the digits held in the low `quantos`
// bytes of d (each 0 to 9, the others 0), the first weighing `quantos`, the
// last 1. Multiplying by 0x0101…01 leaves in each byte the sum of the digits
// up to it; adding those bytes up weighs each digit by how many bytes follow
// it, itself included.
Somas SomasDoBloco(std::uint64_t d, std::size_t quantos) {
    constexpr std::uint64_t kPares = 0x00FF00FF00FF00FFull;
    const std::uint64_t acumulados = d * oito::kUns;  // each byte at most 72
    const auto simples = static_cast<long>(acumulados >> 56);
    const std::uint64_t lado = (acumulados & kPares) + ((acumulados >> 8) & kPares);
    const auto todas = static_cast<long>((lado * 0x0001000100010001ull) >> 48);
    // The bytes past the digits each hold the whole sum once more.
    return {todas - static_cast<long>(8 - quantos) * simples, simples};
}

std::variant<Somas, FalhaConversao> Soma(std::string_view texto, std::size_t n) {
    Somas somas;
    if (n >= 8 && texto.size() >= n) {
        // The usual case: n digits, the one at position p (from 1) weighing
        // n - p + 2, eight at a time; the last eight bytes cover the rest.
        const std::size_t resto = n % 8;
        std::uint64_t fora = 0;
        for (std::size_t i = 0; i + 8 <= n; i += 8) {
            const std::uint64_t proximos = oito::Le(texto.data() + i);
            fora |= oito::NaoDigitos(proximos - kZeros);
            const Somas bloco = SomasDoBloco(proximos - kZeros, 8);
            somas.simples += bloco.simples;
            somas.ponderada += bloco.ponderada + bloco.simples * static_cast<long>(n - i - 7);
        }
        if (resto) {
            const std::uint64_t ultimos = oito::Le(texto.data() + n - 8) >> (8 * (8 - resto));
            fora |= oito::NaoDigitos((ultimos | (kZeros << (8 * resto))) - kZeros);
            const Somas bloco = SomasDoBloco(ultimos - (kZeros >> (8 * (8 - resto))), resto);
            somas.simples += bloco.simples;
            somas.ponderada += bloco.ponderada + bloco.simples;
        }
        if (!fora) return somas;
        somas = {};
    }
    std::string_view recusado;
    bool falhou = false;
    std::size_t inicio = 0;
    for (std::size_t posicao = 1; posicao <= n; ++posicao) {
        if (inicio >= texto.size()) return FalhaConversao{};
        const unsigned digito = static_cast<unsigned char>(texto[inicio]) - unsigned{'0'};
        if (digito <= 9) {
            somas.ponderada += static_cast<long>(digito * (n - posicao + 2));
            somas.simples += digito;
            ++inicio;
            continue;
        }
        // Scanning left to right, the last one kept is the rightmost.
        const std::size_t tamanho = TamanhoDoCaractere(texto, inicio);
        recusado = texto.substr(inicio, tamanho);
        falhou = true;
        inicio += tamanho;
    }
    if (falhou) return FalhaConversao{std::string(recusado)};
    return somas;
}

char DigitoDaSoma(long soma) {
    const long resto = (10 * soma) % 11;
    return static_cast<char>('0' + (resto == 10 ? 1 : resto));
}

}  // namespace

std::variant<char, FalhaConversao> CalculaDigito(std::string_view texto, std::size_t n) {
    auto somas = Soma(texto, n);
    if (auto *falha = std::get_if<FalhaConversao>(&somas)) return std::move(*falha);
    return DigitoDaSoma(std::get<Somas>(somas).ponderada);
}

std::variant<std::string, FalhaConversao> CalculaDigitos(std::string_view texto, std::size_t n) {
    auto somas = Soma(texto, n);
    if (auto *falha = std::get_if<FalhaConversao>(&somas)) return std::move(*falha);
    const auto [ponderada, simples] = std::get<Somas>(somas);
    const char primeiro = DigitoDaSoma(ponderada);
    const char segundo = DigitoDaSoma(ponderada + simples + 2 * (primeiro - '0'));
    return std::string{primeiro, segundo};
}

}  // namespace quilmera
