#include "digitos.h"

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

std::variant<Somas, FalhaConversao> Soma(std::string_view texto, std::size_t n) {
    Somas somas;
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
