// SPDX-License-Identifier: MIT
#pragma once

#include "oito_bytes.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quilmera {

// A line number kept as its decimal digits, counted up in place. The last
// eight digits live in one word, counted up with a few word operations, and
// are written with one store: the copy of the number that follows never
// waits on a store of a single byte (which a wider load cannot take from
// the processor's store buffer).
class NumeroDeLinha {
public:
    static constexpr std::size_t kMaximo = 24;

    void Avanca() {
        // Mostly the last digit goes up.
        if (cauda_ >> 56 != '9') {
            cauda_ += std::uint64_t{1} << 56;
            return;
        }
        // The last digit that is not a 9 goes up; the 9s after it become 0s.
        const std::uint64_t naoNoves = ~oito::Iguais(cauda_, '9') & oito::kAltos;
        if (naoNoves == 0) {  // all eight: the digits before them go up
            cauda_ = oito::kZeros;
            AvancaAlto();
            return;
        }
        const auto sobe = static_cast<std::size_t>(63 - std::countl_zero(naoNoves)) / 8;  // its byte
        const std::uint64_t ate = ~std::uint64_t{0} >> (8 * (7 - sobe));                 // bytes 0 to sobe
        cauda_ = ((cauda_ + (std::uint64_t{1} << (8 * sobe))) & ate) | (oito::kZeros & ~ate);
        inicio_ = std::min(inicio_, kAlto + sobe);
    }
    std::string_view Texto() const {
        oito::Escreve(digitos_ + kAlto, cauda_);
        return {digitos_ + inicio_, kMaximo - inicio_};
    }
    // Copies the digits to `destino`, which has room for kMaximo bytes, and
    // returns where they end.
    char *Copia(char *destino) const {
        if (inicio_ >= kAlto) {
            oito::Escreve(destino, cauda_ >> (8 * (inicio_ - kAlto)));
        } else {
            std::memcpy(destino, digitos_ + inicio_, kAlto);  // a fixed size: no call
            oito::Escreve(destino + (kAlto - inicio_), cauda_);
        }
        return destino + (kMaximo - inicio_);
    }

private:
    static constexpr std::size_t kAlto = kMaximo - 8;  // the digits before the last eight
    void AvancaAlto() {
        for (std::size_t i = kAlto;; --i) {
            if (i == 0) return;  // 10^24 lines: not reached
            inicio_ = std::min(inicio_, i - 1);
            if (digitos_[i - 1] != '9') {
                ++digitos_[i - 1];
                return;
            }
            digitos_[i - 1] = '0';
        }
    }

    // The digits before the last eight, and room where Texto writes those
    // and Copia may read past them.
    mutable char digitos_[2 * kMaximo] = {'0', '0', '0', '0', '0', '0', '0', '0',
                                          '0', '0', '0', '0', '0', '0', '0', '0'};
    std::uint64_t cauda_ = oito::kZeros;  // the last eight digits, the first in the low byte
    std::size_t inicio_ = kMaximo - 1;  // line 0, "0", which is never shown
};

}  // namespace quilmera
