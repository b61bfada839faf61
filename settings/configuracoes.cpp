// SPDX-License-Identifier: MIT
#include "configuracoes.h"

#include "utf8.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

namespace quilmera {

namespace {

bool IguaisSemCaixa(std::string_view a, std::string_view b) {
    const auto minuscula = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return minuscula(x) == minuscula(y); });
}

// Windows-1252 differs from Latin-1 in 0x80 to 0x9F; its five unassigned
// bytes there keep their own code, as Windows decodes them.
constexpr std::array<char16_t, 32> kDe80a9F{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};


}  // namespace

std::string DeUtf8OuWindows1252(std::string_view bytes) {
    if (Utf8Valido(bytes)) return std::string(bytes);
    std::string utf8;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        AcrescentaUtf8(utf8, byte >= 0x80 && byte <= 0x9F ? kDe80a9F[byte - 0x80] : byte);
    }
    return utf8;
}

namespace {

std::string Valor(std::string_view bruto) {
    bruto = bruto.substr(0, bruto.find('\0'));
    bruto = SemBrancos(bruto);
    if (bruto.size() >= 2 && (bruto.front() == '"' || bruto.front() == '\'') && bruto.back() == bruto.front())
        bruto = bruto.substr(1, bruto.size() - 2);
    const bool utf8 = Utf8Valido(bruto);
    if (bruto.size() > kMaiorValorIni) {
        // A UTF-8 value is cut between characters, never inside one.
        std::size_t fim = kMaiorValorIni;
        while (utf8 && fim > 0 && (static_cast<unsigned char>(bruto[fim]) & 0xC0) == 0x80) --fim;
        bruto = bruto.substr(0, fim);
    }
    return DeUtf8OuWindows1252(bruto);
}

// Reads the file byte by byte, or, after a UTF-16 byte-order mark (as
// Notepad's "Unicode" and PowerShell write), code unit by code unit, handing
// on the text as UTF-8. Only `restante` bytes of the file are ever read.
class Fonte {
public:
    Fonte(std::streambuf &arquivo, std::size_t restante) : arquivo_(arquivo), restante_(restante) {
        const int primeiro = Byte();
        const int segundo = primeiro == 0xFF || primeiro == 0xFE ? Byte() : -1;
        if (primeiro == 0xFF && segundo == 0xFE) utf16_ = Utf16::pequeno;
        else if (primeiro == 0xFE && segundo == 0xFF) utf16_ = Utf16::grande;
        else
            for (const int byte : {segundo, primeiro})
                if (byte >= 0) pendentes_.push_back(static_cast<char>(byte));
    }

    // The next byte of UTF-8, or -1 at the end.
    int Proximo() {
        if (pendentes_.empty() && utf16_ != Utf16::nao) DecodificaUtf16();
        if (!pendentes_.empty()) {
            const auto byte = static_cast<unsigned char>(pendentes_.back());
            pendentes_.pop_back();
            return byte;
        }
        return utf16_ == Utf16::nao ? Byte() : -1;
    }

private:
    enum class Utf16 { nao, pequeno, grande };

    int Byte() {
        if (restante_ == 0) return -1;
        --restante_;
        const int c = arquivo_.sbumpc();
        return c == std::char_traits<char>::eof() ? -1 : c;
    }
    int Unidade() {
        const int a = Byte();
        const int b = a < 0 ? -1 : Byte();
        if (b < 0) return -1;
        return utf16_ == Utf16::pequeno ? a | b << 8 : a << 8 | b;
    }
    // Queues the UTF-8 bytes of the next character, last byte first; a
    // surrogate without its other half reads as U+FFFD.
    void DecodificaUtf16() {
        std::string utf8;
        const auto poe = [&utf8](char32_t ponto) { AcrescentaUtf8(utf8, ponto); };
        while (utf8.empty()) {
            const int unidade = Unidade();
            if (unidade < 0) {
                decodificador_.Fim(poe);
                break;
            }
            decodificador_.Unidade(static_cast<char16_t>(unidade), poe);
        }
        pendentes_.assign(utf8.rbegin(), utf8.rend());
    }

    std::streambuf &arquivo_;
    std::size_t restante_;
    Utf16 utf16_ = Utf16::nao;
    std::string pendentes_;  // bytes to hand on before reading more, last one first
    DecodificadorUtf16 decodificador_;
};

// One line without its end (LF, CRLF, or a CR alone as old editors wrote),
// of which at most kMaiorLinhaIni bytes are kept; false at the end of the input.
// A CRLF reads as a line and an empty one, which the reader passes over.
bool LeLinha(Fonte &fonte, std::string &linha) {
    linha.clear();
    bool leu = false;
    for (int c; (c = fonte.Proximo()) >= 0;) {
        leu = true;
        if (c == '\n' || c == '\r') return true;
        if (linha.size() < kMaiorLinhaIni) linha.push_back(static_cast<char>(c));
    }
    return leu;
}

}  // namespace

std::filesystem::path CaminhoDasConfiguracoes(const std::filesystem::path &executavel) {
    std::filesystem::path configuracoes = executavel;
    configuracoes.replace_extension(".ini");
    return configuracoes;
}

std::vector<std::optional<std::string>> LeValoresIni(std::istream &entrada, std::span<const ChaveIni> chaves) {
    // Each setting is read from the first section of its name: before it,
    // inside it, or past it (a later section of that name does not count).
    enum Onde { antes, dentro, depois };
    std::vector<std::optional<std::string>> valores(chaves.size());
    std::vector<Onde> onde(chaves.size(), antes);
    const auto faltam = [&] {
        for (std::size_t i = 0; i < chaves.size(); ++i)
            if (onde[i] != depois && !valores[i]) return true;
        return false;
    };
    std::streambuf *arquivo = entrada.rdbuf();
    if (!arquivo) return valores;
    Fonte fonte(*arquivo, kMaiorArquivoIni);
    std::string linha;
    for (bool primeira = true; faltam() && LeLinha(fonte, linha); primeira = false) {
        std::string_view texto = linha;
        if (primeira && texto.substr(0, 3) == "\xEF\xBB\xBF") texto.remove_prefix(3);
        texto = SemBrancos(texto);
        if (texto.empty() || texto.front() == ';') continue;
        if (texto.front() == '[') {
            const std::string_view nome = SemBrancos(texto.substr(1, texto.find(']') - 1));
            for (std::size_t i = 0; i < chaves.size(); ++i) {
                if (onde[i] == dentro) onde[i] = depois;
                else if (onde[i] == antes && IguaisSemCaixa(nome, chaves[i].secao)) onde[i] = dentro;
            }
            continue;
        }
        const std::size_t igual = texto.find('=');
        if (igual == std::string_view::npos) continue;
        const std::string_view chave = SemBrancos(texto.substr(0, igual));
        for (std::size_t i = 0; i < chaves.size(); ++i)
            if (onde[i] == dentro && !valores[i] && IguaisSemCaixa(chave, chaves[i].chave))
                valores[i] = Valor(texto.substr(igual + 1));
    }
    return valores;
}

Configuracoes LeConfiguracoes(std::istream &entrada) {
    std::array<ChaveIni, std::size(kConfiguracoes)> chaves;
    for (std::size_t i = 0; i < chaves.size(); ++i) chaves[i] = kConfiguracoes[i].chave;
    std::vector<std::optional<std::string>> valores = LeValoresIni(entrada, chaves);
    Configuracoes lidas;
    for (std::size_t i = 0; i < chaves.size(); ++i) lidas.*kConfiguracoes[i].valor = std::move(valores[i]);
    return lidas;
}

Configuracoes LeConfiguracoes(const std::filesystem::path &arquivo) {
    std::error_code erro;
    if (!std::filesystem::is_regular_file(arquivo, erro)) return {};
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) return {};
    return LeConfiguracoes(entrada);
}

}  // namespace quilmera
