// SPDX-License-Identifier: MIT
#include "utf8.h"

#include <cstdint>
#include <iterator>

namespace quilmera {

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
    if (SoAscii(texto)) return texto.size();
    std::size_t contagem = 0;
    for (std::size_t i = 0; i < texto.size(); i += TamanhoDoCaractere(texto, i)) ++contagem;
    return contagem;
}

std::string_view PrimeirosCaracteres(std::string_view texto, std::size_t n) {
    if (n <= texto.size() && SoAscii(texto.substr(0, n))) return texto.substr(0, n);
    std::size_t fim = 0;
    for (std::size_t contagem = 0; contagem < n && fim < texto.size(); ++contagem)
        fim += TamanhoDoCaractere(texto, fim);
    return texto.substr(0, fim);
}

std::string_view SemCaractereCortado(std::string_view texto) {
    for (std::size_t atras = 1; atras <= 3 && atras <= texto.size(); ++atras) {
        const auto byte = static_cast<unsigned char>(texto[texto.size() - atras]);
        if ((byte & 0xC0) == 0x80) continue;
        const std::size_t anunciados = byte >= 0xC2 && byte <= 0xDF ? 2 : byte >= 0xE0 && byte <= 0xEF ? 3
                                       : byte >= 0xF0 && byte <= 0xF4 ? 4 : 1;
        return anunciados > atras ? texto.substr(0, texto.size() - atras) : texto;
    }
    return texto;
}

std::string_view EscapadoJson(std::string_view texto, std::string &guarda) {
    if (InicioSemEscapeJson(texto) == texto.size()) return texto;
    guarda.clear();
    EscapaJson(texto, [&guarda](std::string_view pedaco) { guarda += pedaco; });
    return guarda;
}

std::string Json(std::string_view texto) {
    std::string json = "\"";
    EscapaJson(texto, [&json](std::string_view pedaco) { json += pedaco; });
    return json + "\"";
}

bool Utf8Valido(std::string_view texto) {
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t tamanho = TamanhoDoCaractere(texto, i);
        if (tamanho == 1 && static_cast<unsigned char>(texto[i]) >= 0x80) return false;
        i += tamanho;
    }
    return true;
}

namespace {

struct Faixa {
    char32_t primeiro, ultimo;
};

// In code point order, for the search below.
constexpr Faixa kInvisiveis[] = {
    {0x0080, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x0600, 0x0605}, {0x061C, 0x061C},
    {0x06DD, 0x06DD}, {0x070F, 0x070F}, {0x0890, 0x0891}, {0x08E2, 0x08E2}, {0x115F, 0x1160},
    {0x1680, 0x1680}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2000, 0x200F}, {0x2028, 0x202F},
    {0x205F, 0x206F}, {0x3000, 0x3000}, {0x3164, 0x3164}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

constexpr bool EmOrdem() {
    for (std::size_t i = 1; i < std::size(kInvisiveis); ++i)
        if (kInvisiveis[i].primeiro <= kInvisiveis[i - 1].ultimo) return false;
    return true;
}
static_assert(EmOrdem(), "the ranges stand in order and apart");

void AcrescentaCodigo(std::string &texto, char32_t ponto) {
    texto += "<U+";
    int digitos = 4;
    while (digitos < 6 && (ponto >> (4 * digitos)) != 0) ++digitos;
    for (int i = digitos - 1; i >= 0; --i) texto += kHexadecimal[(ponto >> (4 * i)) & 0xF];
    texto += '>';
}

// How many of the text's first bytes Legivel leaves as they are, found
// quickly for the common ones (printable ASCII, accented letters), eight
// bytes at a time where it can: long lines of them are common.
std::size_t InicioVisivel(std::string_view texto) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(texto.data());
    std::size_t i = 0;
    while (i < texto.size()) {
        if (i + 8 <= texto.size() && (oito::NaoImprimiveis(oito::Le(texto.data() + i)) == 0 ||
                                      QuatroDeDoisBytes(texto.data() + i, 0xC3, 0xCC))) {
            i += 8;
            continue;
        }
        const unsigned char byte = bytes[i];
        if (byte >= 0x20 && byte < 0x7F) {
            ++i;
            continue;
        }
        // Letters with accents, Greek, Cyrillic (U+00C0 to U+033F), and the
        // Latin-1 signs but the soft hyphen: two bytes that draw themselves.
        if (i + 1 < texto.size() && (bytes[i + 1] & 0xC0) == 0x80 &&
            ((byte >= 0xC3 && byte <= 0xCC) || (byte == 0xC2 && bytes[i + 1] >= 0xA1 && bytes[i + 1] != 0xAD))) {
            i += 2;
            continue;
        }
        break;
    }
    return i;
}

}  // namespace

bool Invisivel(char32_t ponto) {
    std::size_t baixo = 0, alto = std::size(kInvisiveis);
    while (baixo < alto) {
        const std::size_t meio = (baixo + alto) / 2;
        if (ponto < kInvisiveis[meio].primeiro) alto = meio;
        else if (ponto > kInvisiveis[meio].ultimo) baixo = meio + 1;
        else return true;
    }
    return false;
}

std::string Legivel(std::string_view texto) {
    std::string legivel;
    const std::string_view visto = Legivel(texto, legivel);
    return visto.data() == legivel.data() ? legivel : std::string(visto);
}

std::string_view Legivel(std::string_view texto, std::string &legivel) {
    const std::size_t visivel = InicioVisivel(texto);
    if (visivel == texto.size()) return texto;
    legivel.assign(texto.substr(0, visivel));
    for (std::size_t i = visivel; i < texto.size();) {
        const std::size_t tamanho = TamanhoDoCaractere(texto, i);
        const auto byte = static_cast<unsigned char>(texto[i]);
        const std::string_view caractere = texto.substr(i, tamanho);
        i += tamanho;
        if (byte < 0x20 || byte == 0x7F) {
            AcrescentaUtf8(legivel, byte == 0x7F ? 0x2421 : 0x2400 + byte);
        } else if (byte < 0x80) {
            legivel += static_cast<char>(byte);
        } else if (tamanho == 1) {
            AcrescentaUtf8(legivel, 0xFFFD);
        } else if (const char32_t ponto = PontoDoCaractere(caractere); Invisivel(ponto)) {
            AcrescentaCodigo(legivel, ponto);
        } else {
            legivel.append(caractere);
        }
    }
    return legivel;
}

}  // namespace quilmera
