// SPDX-License-Identifier: MIT
#include "digitos.h"

#include "somas_rapidas.h"

namespace quilmera {

namespace {

using modulo11::Somas;

// The fast form where it serves: n digits, n from 8 to kMaisLonga.
std::optional<Somas> SomaRapida(std::string_view texto, std::size_t n) {
    if (n < 8 || n > modulo11::rapida::kMaisLonga || texto.size() < n) return std::nullopt;
    return modulo11::SomasRapidas(texto.data(), n);
}

// The plain loop, for every text. The character at position p (from 1)
// weighs kPesoDoUltimo + n - p: the running plain sum, added up at each of
// the n positions, counts it n - p + 1 times, and kPesoDoUltimo - 1 times
// the plain sum makes up the rest.
std::variant<Somas, FalhaConversao> Soma(std::string_view texto, std::size_t n) {
    Somas somas;
    std::string_view recusado;
    bool falhou = false;
    std::size_t inicio = 0;
    for (std::size_t posicao = 1; posicao <= n; ++posicao) {
        if (inicio >= texto.size()) return FalhaConversao{};
        const unsigned digito = static_cast<unsigned char>(texto[inicio]) - unsigned{'0'};
        if (digito <= 9) {
            somas.simples += digito;
            somas.ponderada += somas.simples;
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
    somas.ponderada += (modulo11::kPesoDoUltimo - 1) * somas.simples;
    return somas;
}

}  // namespace

std::variant<char, FalhaConversao> CalculaDigito(std::string_view texto, std::size_t n) {
    if (const auto rapida = SomaRapida(texto, n)) return modulo11::DigitoDaSoma(rapida->ponderada);
    auto somas = Soma(texto, n);
    if (auto *falha = std::get_if<FalhaConversao>(&somas)) return std::move(*falha);
    return modulo11::DigitoDaSoma(std::get<Somas>(somas).ponderada);
}

std::variant<std::string, FalhaConversao> CalculaDigitos(std::string_view texto, std::size_t n) {
    const auto digitos = [n](Somas somas) {
        const auto [primeiro, segundo] = modulo11::DigitosDasSomas(somas, n);
        return std::string{primeiro, segundo};
    };
    if (const auto rapida = SomaRapida(texto, n)) return digitos(*rapida);
    auto somas = Soma(texto, n);
    if (auto *falha = std::get_if<FalhaConversao>(&somas)) return std::move(*falha);
    return digitos(std::get<Somas>(somas));
}

}  // namespace quilmera
