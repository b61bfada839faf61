#include "conversao.h"

#include "textos.h"

#include <limits>

namespace quilmera {

std::string FalhaConversao::texto() const {
    constexpr std::string_view modelo = textos::kFalhaConversao;
    const std::size_t marca = modelo.find("%s");
    std::string resultado;
    resultado.reserve(modelo.size() + recusado.size());
    resultado.append(modelo.substr(0, marca));
    resultado.append(recusado);
    resultado.append(modelo.substr(marca + 2));
    return resultado;
}

std::size_t TamanhoDeCaractereNaoAscii(std::string_view texto, std::size_t inicio) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(texto[i]); };
    const unsigned char primeiro = byte(inicio);
    std::size_t tamanho = 1;
    std::uint32_t menor = 0;  // smallest code point of that length: no overlong forms
    if (primeiro >= 0xC2 && primeiro <= 0xDF) {
        tamanho = 2;
        menor = 0x80;
    } else if (primeiro >= 0xE0 && primeiro <= 0xEF) {
        tamanho = 3;
        menor = 0x800;
    } else if (primeiro >= 0xF0 && primeiro <= 0xF4) {
        tamanho = 4;
        menor = 0x10000;
    } else {
        return 1;
    }
    if (inicio + tamanho > texto.size()) return 1;
    std::uint32_t ponto = primeiro & (0x7F >> tamanho);
    for (std::size_t i = 1; i < tamanho; ++i) {
        const unsigned char seguinte = byte(inicio + i);
        if ((seguinte & 0xC0) != 0x80) return 1;
        ponto = (ponto << 6) | (seguinte & 0x3F);
    }
    if (ponto < menor || ponto > 0x10FFFF || (ponto >= 0xD800 && ponto <= 0xDFFF)) return 1;
    return tamanho;
}

void AcrescentaUtf8(std::string &texto, char32_t ponto) {
    if (ponto < 0x80) {
        texto += static_cast<char>(ponto);
        return;
    }
    const int continuacoes = ponto < 0x800 ? 1 : ponto < 0x10000 ? 2 : 3;
    constexpr unsigned char kInicio[] = {0, 0xC0, 0xE0, 0xF0};  // the first byte's marker, by the bytes that follow
    texto += static_cast<char>(kInicio[continuacoes] | (ponto >> (6 * continuacoes)));
    for (int i = continuacoes - 1; i >= 0; --i) texto += static_cast<char>(0x80 | ((ponto >> (6 * i)) & 0x3F));
}

std::size_t ContaCaracteres(std::string_view texto) {
    std::size_t contagem = 0;
    for (std::size_t i = 0; i < texto.size(); i += TamanhoDoCaractere(texto, i)) ++contagem;
    return contagem;
}

std::string_view PrimeirosCaracteres(std::string_view texto, std::size_t n) {
    std::size_t fim = 0;
    for (std::size_t contagem = 0; contagem < n && fim < texto.size(); ++contagem)
        fim += TamanhoDoCaractere(texto, fim);
    return texto.substr(0, fim);
}

std::string_view Aparado(std::string_view texto) {
    const auto branco = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!texto.empty() && branco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && branco(texto.back())) texto.remove_suffix(1);
    return texto;
}

namespace {

int ValorDoDigito(char c, int base) {
    int valor = -1;
    if (c >= '0' && c <= '9') valor = c - '0';
    else if (c >= 'a' && c <= 'f') valor = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') valor = c - 'A' + 10;
    return valor < base ? valor : -1;
}

}  // namespace

std::variant<std::int32_t, FalhaConversao> ConverteInteiro(std::string_view texto) {
    const auto falha = [&] { return FalhaConversao{std::string(texto)}; };
    std::size_t i = 0;
    while (i < texto.size() && texto[i] == ' ') ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
        negativo = texto[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < texto.size() && (texto[i] == '$' || texto[i] == 'x' || texto[i] == 'X')) {
        base = 16;
        i += 1;
    } else if (i + 1 < texto.size() && texto[i] == '0' && (texto[i + 1] == 'x' || texto[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == texto.size()) return falha();

    // The magnitude may reach 2^31 for the most negative value; stop as soon as
    // it passes that, so any number of digits is read without overflow.
    constexpr std::int64_t limite = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (; i < texto.size(); ++i) {
        const int digito = ValorDoDigito(texto[i], base);
        if (digito < 0) return falha();
        magnitude = magnitude * base + digito;
        if (magnitude > limite) return falha();
    }
    const std::int64_t valor = negativo ? -magnitude : magnitude;
    if (valor > std::numeric_limits<std::int32_t>::max()) return falha();
    return static_cast<std::int32_t>(valor);
}

}  // namespace quilmera
