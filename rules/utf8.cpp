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
    // U+20AC has two continuation bytes: 0xE0 | 2 gives E2, then the loop appends 82 and AC,
    // highest bits first.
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
    // Only the first n bytes need be ASCII, since n characters then take n bytes whatever follows
    // them.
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
        // Length 1 on a byte from 0x80 up is how a malformed sequence shows itself; an ASCII byte
        // has that length too, hence the second test.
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
    {0x205F, 0x206F}, {0x2800, 0x2800}, {0x3000, 0x3000}, {0x3164, 0x3164}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

// The combining marks (Unicode 14's general categories Mn, Mc and Me), which
// draw on or beside the character before them, in code point order.
constexpr Faixa kMarcas[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x05C4, 0x05C5},
    {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4},
    {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0711, 0x0711}, {0x0730, 0x074A}, {0x07A6, 0x07B0}, {0x07EB, 0x07F3},
    {0x07FD, 0x07FD}, {0x0816, 0x0819}, {0x081B, 0x0823}, {0x0825, 0x0827}, {0x0829, 0x082D}, {0x0859, 0x085B},
    {0x0898, 0x089F}, {0x08CA, 0x08E1}, {0x08E3, 0x0903}, {0x093A, 0x093C}, {0x093E, 0x094F}, {0x0951, 0x0957},
    {0x0962, 0x0963}, {0x0981, 0x0983}, {0x09BC, 0x09BC}, {0x09BE, 0x09C4}, {0x09C7, 0x09C8}, {0x09CB, 0x09CD},
    {0x09D7, 0x09D7}, {0x09E2, 0x09E3}, {0x09FE, 0x09FE}, {0x0A01, 0x0A03}, {0x0A3C, 0x0A3C}, {0x0A3E, 0x0A42},
    {0x0A47, 0x0A48}, {0x0A4B, 0x0A4D}, {0x0A51, 0x0A51}, {0x0A70, 0x0A71}, {0x0A75, 0x0A75}, {0x0A81, 0x0A83},
    {0x0ABC, 0x0ABC}, {0x0ABE, 0x0AC5}, {0x0AC7, 0x0AC9}, {0x0ACB, 0x0ACD}, {0x0AE2, 0x0AE3}, {0x0AFA, 0x0AFF},
    {0x0B01, 0x0B03}, {0x0B3C, 0x0B3C}, {0x0B3E, 0x0B44}, {0x0B47, 0x0B48}, {0x0B4B, 0x0B4D}, {0x0B55, 0x0B57},
    {0x0B62, 0x0B63}, {0x0B82, 0x0B82}, {0x0BBE, 0x0BC2}, {0x0BC6, 0x0BC8}, {0x0BCA, 0x0BCD}, {0x0BD7, 0x0BD7},
    {0x0C00, 0x0C04}, {0x0C3C, 0x0C3C}, {0x0C3E, 0x0C44}, {0x0C46, 0x0C48}, {0x0C4A, 0x0C4D}, {0x0C55, 0x0C56},
    {0x0C62, 0x0C63}, {0x0C81, 0x0C83}, {0x0CBC, 0x0CBC}, {0x0CBE, 0x0CC4}, {0x0CC6, 0x0CC8}, {0x0CCA, 0x0CCD},
    {0x0CD5, 0x0CD6}, {0x0CE2, 0x0CE3}, {0x0D00, 0x0D03}, {0x0D3B, 0x0D3C}, {0x0D3E, 0x0D44}, {0x0D46, 0x0D48},
    {0x0D4A, 0x0D4D}, {0x0D57, 0x0D57}, {0x0D62, 0x0D63}, {0x0D81, 0x0D83}, {0x0DCA, 0x0DCA}, {0x0DCF, 0x0DD4},
    {0x0DD6, 0x0DD6}, {0x0DD8, 0x0DDF}, {0x0DF2, 0x0DF3}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},
    {0x0EB1, 0x0EB1}, {0x0EB4, 0x0EBC}, {0x0EC8, 0x0ECD}, {0x0F18, 0x0F19}, {0x0F35, 0x0F35}, {0x0F37, 0x0F37},
    {0x0F39, 0x0F39}, {0x0F3E, 0x0F3F}, {0x0F71, 0x0F84}, {0x0F86, 0x0F87}, {0x0F8D, 0x0F97}, {0x0F99, 0x0FBC},
    {0x0FC6, 0x0FC6}, {0x102B, 0x103E}, {0x1056, 0x1059}, {0x105E, 0x1060}, {0x1062, 0x1064}, {0x1067, 0x106D},
    {0x1071, 0x1074}, {0x1082, 0x108D}, {0x108F, 0x108F}, {0x109A, 0x109D}, {0x135D, 0x135F}, {0x1712, 0x1715},
    {0x1732, 0x1734}, {0x1752, 0x1753}, {0x1772, 0x1773}, {0x17B4, 0x17D3}, {0x17DD, 0x17DD}, {0x180B, 0x180D},
    {0x180F, 0x180F}, {0x1885, 0x1886}, {0x18A9, 0x18A9}, {0x1920, 0x192B}, {0x1930, 0x193B}, {0x1A17, 0x1A1B},
    {0x1A55, 0x1A5E}, {0x1A60, 0x1A7C}, {0x1A7F, 0x1A7F}, {0x1AB0, 0x1ACE}, {0x1B00, 0x1B04}, {0x1B34, 0x1B44},
    {0x1B6B, 0x1B73}, {0x1B80, 0x1B82}, {0x1BA1, 0x1BAD}, {0x1BE6, 0x1BF3}, {0x1C24, 0x1C37}, {0x1CD0, 0x1CD2},
    {0x1CD4, 0x1CE8}, {0x1CED, 0x1CED}, {0x1CF4, 0x1CF4}, {0x1CF7, 0x1CF9}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20F0},
    {0x2CEF, 0x2CF1}, {0x2D7F, 0x2D7F}, {0x2DE0, 0x2DFF}, {0x302A, 0x302F}, {0x3099, 0x309A}, {0xA66F, 0xA672},
    {0xA674, 0xA67D}, {0xA69E, 0xA69F}, {0xA6F0, 0xA6F1}, {0xA802, 0xA802}, {0xA806, 0xA806}, {0xA80B, 0xA80B},
    {0xA823, 0xA827}, {0xA82C, 0xA82C}, {0xA880, 0xA881}, {0xA8B4, 0xA8C5}, {0xA8E0, 0xA8F1}, {0xA8FF, 0xA8FF},
    {0xA926, 0xA92D}, {0xA947, 0xA953}, {0xA980, 0xA983}, {0xA9B3, 0xA9C0}, {0xA9E5, 0xA9E5}, {0xAA29, 0xAA36},
    {0xAA43, 0xAA43}, {0xAA4C, 0xAA4D}, {0xAA7B, 0xAA7D}, {0xAAB0, 0xAAB0}, {0xAAB2, 0xAAB4}, {0xAAB7, 0xAAB8},
    {0xAABE, 0xAABF}, {0xAAC1, 0xAAC1}, {0xAAEB, 0xAAEF}, {0xAAF5, 0xAAF6}, {0xABE3, 0xABEA}, {0xABEC, 0xABED},
    {0xFB1E, 0xFB1E}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0x101FD, 0x101FD}, {0x102E0, 0x102E0}, {0x10376, 0x1037A},
    {0x10A01, 0x10A03}, {0x10A05, 0x10A06}, {0x10A0C, 0x10A0F}, {0x10A38, 0x10A3A}, {0x10A3F, 0x10A3F},
    {0x10AE5, 0x10AE6}, {0x10D24, 0x10D27}, {0x10EAB, 0x10EAC}, {0x10F46, 0x10F50}, {0x10F82, 0x10F85},
    {0x11000, 0x11002}, {0x11038, 0x11046}, {0x11070, 0x11070}, {0x11073, 0x11074}, {0x1107F, 0x11082},
    {0x110B0, 0x110BA}, {0x110C2, 0x110C2}, {0x11100, 0x11102}, {0x11127, 0x11134}, {0x11145, 0x11146},
    {0x11173, 0x11173}, {0x11180, 0x11182}, {0x111B3, 0x111C0}, {0x111C9, 0x111CC}, {0x111CE, 0x111CF},
    {0x1122C, 0x11237}, {0x1123E, 0x1123E}, {0x112DF, 0x112EA}, {0x11300, 0x11303}, {0x1133B, 0x1133C},
    {0x1133E, 0x11344}, {0x11347, 0x11348}, {0x1134B, 0x1134D}, {0x11357, 0x11357}, {0x11362, 0x11363},
    {0x11366, 0x1136C}, {0x11370, 0x11374}, {0x11435, 0x11446}, {0x1145E, 0x1145E}, {0x114B0, 0x114C3},
    {0x115AF, 0x115B5}, {0x115B8, 0x115C0}, {0x115DC, 0x115DD}, {0x11630, 0x11640}, {0x116AB, 0x116B7},
    {0x1171D, 0x1172B}, {0x1182C, 0x1183A}, {0x11930, 0x11935}, {0x11937, 0x11938}, {0x1193B, 0x1193E},
    {0x11940, 0x11940}, {0x11942, 0x11943}, {0x119D1, 0x119D7}, {0x119DA, 0x119E0}, {0x119E4, 0x119E4},
    {0x11A01, 0x11A0A}, {0x11A33, 0x11A39}, {0x11A3B, 0x11A3E}, {0x11A47, 0x11A47}, {0x11A51, 0x11A5B},
    {0x11A8A, 0x11A99}, {0x11C2F, 0x11C36}, {0x11C38, 0x11C3F}, {0x11C92, 0x11CA7}, {0x11CA9, 0x11CB6},
    {0x11D31, 0x11D36}, {0x11D3A, 0x11D3A}, {0x11D3C, 0x11D3D}, {0x11D3F, 0x11D45}, {0x11D47, 0x11D47},
    {0x11D8A, 0x11D8E}, {0x11D90, 0x11D91}, {0x11D93, 0x11D97}, {0x11EF3, 0x11EF6}, {0x16AF0, 0x16AF4},
    {0x16B30, 0x16B36}, {0x16F4F, 0x16F4F}, {0x16F51, 0x16F87}, {0x16F8F, 0x16F92}, {0x16FE4, 0x16FE4},
    {0x16FF0, 0x16FF1}, {0x1BC9D, 0x1BC9E}, {0x1CF00, 0x1CF2D}, {0x1CF30, 0x1CF46}, {0x1D165, 0x1D169},
    {0x1D16D, 0x1D172}, {0x1D17B, 0x1D182}, {0x1D185, 0x1D18B}, {0x1D1AA, 0x1D1AD}, {0x1D242, 0x1D244},
    {0x1DA00, 0x1DA36}, {0x1DA3B, 0x1DA6C}, {0x1DA75, 0x1DA75}, {0x1DA84, 0x1DA84}, {0x1DA9B, 0x1DA9F},
    {0x1DAA1, 0x1DAAF}, {0x1E000, 0x1E006}, {0x1E008, 0x1E018}, {0x1E01B, 0x1E021}, {0x1E023, 0x1E024},
    {0x1E026, 0x1E02A}, {0x1E130, 0x1E136}, {0x1E2AE, 0x1E2AE}, {0x1E2EC, 0x1E2EF}, {0x1E8D0, 0x1E8D6},
    {0x1E944, 0x1E94A}, {0xE0100, 0xE01EF},
};

template <std::size_t N>
constexpr bool EmOrdem(const Faixa (&faixas)[N]) {
    for (std::size_t i = 1; i < N; ++i)
        if (faixas[i].primeiro <= faixas[i - 1].ultimo) return false;
    return true;
}
static_assert(EmOrdem(kInvisiveis) && EmOrdem(kMarcas), "the ranges stand in order and apart");

template <std::size_t N>
bool NasFaixas(char32_t ponto, const Faixa (&faixas)[N]) {
    std::size_t baixo = 0, alto = N;
    while (baixo < alto) {
        const std::size_t meio = (baixo + alto) / 2;
        if (ponto < faixas[meio].primeiro) alto = meio;
        else if (ponto > faixas[meio].ultimo) baixo = meio + 1;
        else return true;
    }
    return false;
}

// A flag is two regional indicators; one alone draws as a boxed letter or
// nothing at all.
constexpr bool IndicadorRegional(char32_t ponto) { return ponto >= 0x1F1E6 && ponto <= 0x1F1FF; }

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
        // A combining mark (U+0300 to U+033F, lead byte 0xCC) is only quick
        // after a character of the text.
        if (i + 8 <= texto.size() && (oito::NaoImprimiveis(oito::Le(texto.data() + i)) == 0 ||
                                      ((i > 0 || bytes[0] != 0xCC) && QuatroDeDoisBytes(texto.data() + i, 0xC3, 0xCC)))) {
            i += 8;
            continue;
        }
        const unsigned char byte = bytes[i];
        if (byte >= 0x20 && byte < 0x7F) {
            ++i;
            continue;
        }
        // Letters with accents, Greek, Cyrillic (U+00C0 to U+033F), and the
        // Latin-1 signs but the soft hyphen: two bytes that draw themselves,
        // but for a combining mark (U+0300 to U+033F) with nothing before it.
        if (i + 1 < texto.size() && (bytes[i + 1] & 0xC0) == 0x80 &&
            ((byte >= 0xC3 && byte <= 0xCC && (byte != 0xCC || i > 0)) ||
             (byte == 0xC2 && bytes[i + 1] >= 0xA1 && bytes[i + 1] != 0xAD))) {
            i += 2;
            continue;
        }
        break;
    }
    // What comes next may be a combining mark, which Legivel keeps only on
    // a character before it: the last character, and the marks before it
    // back to their base, go to Legivel with it.
    if (i > 0 && i < texto.size()) {
        do i -= (bytes[i - 1] & 0xC0) == 0x80 ? 2 : 1;
        while (i > 0 && bytes[i] == 0xCC);
    }
    return i;
}

}  // namespace

bool Invisivel(char32_t ponto) { return NasFaixas(ponto, kInvisiveis); }

std::string Legivel(std::string_view texto) {
    std::string legivel;
    const std::string_view visto = Legivel(texto, legivel);
    return visto.data() == legivel.data() ? legivel : std::string(visto);
}

std::string_view Legivel(std::string_view texto, std::string &legivel) {
    const std::size_t visivel = InicioVisivel(texto);
    if (visivel == texto.size()) return texto;
    legivel.assign(texto.substr(0, visivel));
    // Whether the last character was kept as it is: a combining mark after
    // anything else (the text's start, a picture, a code) would sit on what
    // stands before the text or on the replacement, and is a code itself.
    // The quick start leaves the character before the first one it cannot
    // judge to this loop, so a mark there still finds its base.
    bool base = false;
    for (std::size_t i = visivel; i < texto.size();) {
        const std::size_t tamanho = TamanhoDoCaractere(texto, i);
        const auto byte = static_cast<unsigned char>(texto[i]);
        const std::string_view caractere = texto.substr(i, tamanho);
        i += tamanho;
        const bool aposBase = base;
        base = false;
        if (byte < 0x20 || byte == 0x7F) {
            AcrescentaUtf8(legivel, byte == 0x7F ? 0x2421 : 0x2400 + byte);
            continue;
        }
        if (byte < 0x80 || tamanho == 1) {
            if (byte < 0x80) legivel += static_cast<char>(byte);
            else AcrescentaUtf8(legivel, 0xFFFD);
            base = byte < 0x80;
            continue;
        }
        const char32_t ponto = PontoDoCaractere(caractere);
        const bool marcaSolta = !aposBase && NasFaixas(ponto, kMarcas);
        // Regional indicators pair from the left, as flags are drawn; the one
        // left over is a code.
        const bool par = IndicadorRegional(ponto) && i + 4 <= texto.size() && TamanhoDoCaractere(texto, i) == 4 &&
                         IndicadorRegional(PontoDoCaractere(texto.substr(i, 4)));
        if (Invisivel(ponto) || marcaSolta || (IndicadorRegional(ponto) && !par)) {
            AcrescentaCodigo(legivel, ponto);
            continue;
        }
        legivel.append(caractere);
        if (par) {
            legivel.append(texto.substr(i, 4));
            i += 4;
        }
        base = true;
    }
    return legivel;
}

}  // namespace quilmera
