/*
 * Looks up one key of an INI file and returns its value as UTF-8. LeConfiguracao opens the file
 * and hands the stream to LeValorIni, which pulls bounded lines from LeLinha and follows the
 * section headers until the key turns up. Valor then cleans and decodes what stands after the
 * equals sign. Lines are examined through views into one reused buffer, so only the returned value
 * is a copy.
 */
#include "configuracoes.h"

#include "conversao.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace {

std::string_view SemBrancos(std::string_view texto) {
    const auto branco = [](char c) { return c == ' ' || c == '\t'; };
    while (!texto.empty() && branco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && branco(texto.back())) texto.remove_suffix(1);
    return texto;
}

// Folds only ASCII letters, whatever the locale; other bytes, accented letters included, must
// match exactly.
bool IguaisSemCaixa(std::string_view a, std::string_view b) {
    const auto minuscula = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return minuscula(x) == minuscula(y); });
}

bool Utf8Valido(std::string_view texto) {
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t tamanho = quilmera::TamanhoDoCaractere(texto, i);
        // A character one byte long must be ASCII, so a high byte standing alone marks the text as
        // not UTF-8.
        if (tamanho == 1 && static_cast<unsigned char>(texto[i]) >= 0x80) return false;
        i += tamanho;
    }
    return true;
}

// Windows-1252 differs from Latin-1 in 0x80 to 0x9F; its five unassigned
// bytes there keep their own code, as Windows decodes them.
constexpr std::array<char16_t, 32> kDe80a9F{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::string DeWindows1252(std::string_view bytes) {
    std::string utf8;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // No code point here exceeds 0xFFFF, so three bytes suffice: 0xE9 becomes C3 A9, and 0x80,
        // through the table's 0x20AC, becomes E2 82 AC.
        const char32_t ponto = byte >= 0x80 && byte <= 0x9F ? kDe80a9F[byte - 0x80] : byte;
        if (ponto < 0x80) {
            utf8 += static_cast<char>(ponto);
        } else if (ponto < 0x800) {
            utf8 += static_cast<char>(0xC0 | (ponto >> 6));
            utf8 += static_cast<char>(0x80 | (ponto & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (ponto >> 12));
            utf8 += static_cast<char>(0x80 | ((ponto >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (ponto & 0x3F));
        }
    }
    return utf8;
}

std::string Valor(std::string_view bruto) {
    bruto = bruto.substr(0, bruto.find('\0'));
    // Blanks go before the quotes do, so those inside the quotes survive.
    bruto = SemBrancos(bruto);
    // The size check keeps a lone quote from counting as both ends of a pair.
    if (bruto.size() >= 2 && (bruto.front() == '"' || bruto.front() == '\'') && bruto.back() == bruto.front())
        bruto = bruto.substr(1, bruto.size() - 2);
    bruto = bruto.substr(0, kMaiorValor);
    return Utf8Valido(bruto) ? std::string(bruto) : DeWindows1252(bruto);
}

// One line without its end (LF, CRLF, or a CR alone as old editors wrote),
// of which at most kMaiorLinha bytes are kept; false at the end of the input
// or once `restante` bytes have been read. A CRLF reads as a line and an
// empty one, which the reader passes over.
bool LeLinha(std::streambuf &fonte, std::string &linha, std::size_t &restante) {
    linha.clear();
    // Tells a last line without a line end, which still counts, from the end of the input.
    bool leu = false;
    for (; restante > 0; --restante) {
        const int c = fonte.sbumpc();
        if (c == std::char_traits<char>::eof()) break;
        leu = true;
        if (c == '\n' || c == '\r') {
            // The return skips the loop's own decrement, so the line end is counted here.
            --restante;
            return true;
        }
        // Bytes past the limit are still consumed, so the next call starts at the next line.
        if (linha.size() < kMaiorLinha) linha.push_back(static_cast<char>(c));
    }
    return leu;
}

}  // namespace

std::filesystem::path CaminhoDasConfiguracoes(const std::filesystem::path &executavel) {
    std::filesystem::path configuracoes = executavel;
    configuracoes.replace_extension(".ini");
    return configuracoes;
}

std::optional<std::string> LeValorIni(std::istream &entrada, std::string_view secao, std::string_view chave) {
    enum { antes, dentro, depois } onde = antes;
    std::streambuf *fonte = entrada.rdbuf();
    if (!fonte) return std::nullopt;
    std::string linha;
    std::size_t restante = kMaiorArquivo;
    for (bool primeira = true; onde != depois && LeLinha(*fonte, linha, restante); primeira = false) {
        std::string_view texto = linha;
        if (primeira && texto.substr(0, 3) == "\xEF\xBB\xBF") texto.remove_prefix(3);
        texto = SemBrancos(texto);
        if (texto.empty() || texto.front() == ';') continue;
        if (texto.front() == '[') {
            // Without a closing bracket the count is huge and the name runs to the end of the
            // line.
            const std::string_view nome = SemBrancos(texto.substr(1, texto.find(']') - 1));
            // Any header ends the section, even one repeating its name, and the reading stops
            // there.
            if (onde == dentro) onde = depois;
            else if (IguaisSemCaixa(nome, secao)) onde = dentro;
            continue;
        }
        const std::size_t igual = texto.find('=');
        if (onde != dentro || igual == std::string_view::npos) continue;
        // The first match wins, and only the first equals sign splits: "a=b=c" gives "b=c". An
        // empty value is returned as an empty string, not as nothing.
        if (IguaisSemCaixa(SemBrancos(texto.substr(0, igual)), chave)) return Valor(texto.substr(igual + 1));
    }
    return std::nullopt;
}

std::optional<std::string> LeConfiguracao(const std::filesystem::path &arquivo, std::string_view secao,
                                          std::string_view chave) {
    std::error_code erro;
    // Checked before opening, since opening a FIFO could block; with the error code, a failed
    // check returns nothing instead of throwing.
    if (!std::filesystem::is_regular_file(arquivo, erro)) return std::nullopt;
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) return std::nullopt;
    return LeValorIni(entrada, secao, chave);
}
