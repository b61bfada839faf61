// SPDX-License-Identifier: MIT
#include "nomes.h"

#include "utf8.h"

#include <cstdint>

namespace quilmera {

namespace {

// Characters a shell reads as something else, so that a name holding one is
// quoted; '#' and '~' only where they start it.
bool Especial(char c, bool primeiro) {
    switch (c) {
    case ' ': case '!': case '"': case '$': case '&': case '\'': case '(': case ')': case '*': case ';':
    case '<': case '=': case '>': case '?': case '[': case '\\': case '^': case '`': case '|':
        return true;
    case '#': case '~':
        return primeiro;
    default:
        return false;
    }
}

// Whether the character at `inicio` is shown as an escape: a control
// character, DEL, a stray byte or an invisible character.
bool Escapado(std::string_view nome, std::size_t inicio, std::size_t tamanho) {
    const auto byte = static_cast<unsigned char>(nome[inicio]);
    if (tamanho == 1) return byte < 0x20 || byte >= 0x7F;
    return Invisivel(PontoDoCaractere(nome.substr(inicio, tamanho)));
}

// The bytes as they stand inside $'…'.
void AcrescentaEscape(std::string &citado, std::string_view bytes) {
    for (const char c : bytes) {
        switch (c) {
        case '\a': citado += "\\a"; break;
        case '\b': citado += "\\b"; break;
        case '\f': citado += "\\f"; break;
        case '\n': citado += "\\n"; break;
        case '\r': citado += "\\r"; break;
        case '\t': citado += "\\t"; break;
        case '\v': citado += "\\v"; break;
        default: {
            const auto byte = static_cast<unsigned char>(c);
            citado += '\\';
            citado += static_cast<char>('0' + (byte >> 6));
            citado += static_cast<char>('0' + ((byte >> 3) & 7));
            citado += static_cast<char>('0' + (byte & 7));
        }
        }
    }
}

std::string Base64(std::string_view bytes) {
    static constexpr char kAlfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string texto;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t grupo = 0;
        for (std::size_t j = 0; j < 3; ++j)
            grupo = grupo << 8 | (j < n ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        for (std::size_t j = 0; j < 4; ++j) texto += j <= n ? kAlfabeto[(grupo >> (18 - 6 * j)) & 63] : '=';
    }
    return texto;
}

}  // namespace

std::string Citado(std::string_view nome) {
    if (nome.empty()) return "''";
    bool especial = false, aspa = false, escapes = false, dentroDeAspasDuplas = false;
    for (std::size_t i = 0; i < nome.size();) {
        const std::size_t tamanho = TamanhoDoCaractere(nome, i);
        if (Escapado(nome, i, tamanho)) escapes = true;
        else if (tamanho == 1 && Especial(nome[i], i == 0)) especial = true;
        if (nome[i] == '\'') aspa = true;
        if (nome[i] == '$' || nome[i] == '`' || nome[i] == '\\' || nome[i] == '"' || nome[i] == '!')
            dentroDeAspasDuplas = true;
        i += tamanho;
    }
    if (!especial && !escapes) return std::string(nome);
    // A single quote and nothing a double quote would read: "it's".
    if (aspa && !escapes && !dentroDeAspasDuplas) return "\"" + std::string(nome) + "\"";
    std::string citado = "'";
    for (std::size_t i = 0; i < nome.size();) {
        const std::size_t tamanho = TamanhoDoCaractere(nome, i);
        std::size_t fim = i + tamanho;
        if (Escapado(nome, i, tamanho)) {
            // A run of escaped characters in one $'…'.
            while (fim < nome.size() && Escapado(nome, fim, TamanhoDoCaractere(nome, fim)))
                fim += TamanhoDoCaractere(nome, fim);
            citado += "'$'";
            AcrescentaEscape(citado, nome.substr(i, fim - i));
            citado += "''";
        } else if (nome[i] == '\'') {
            citado += "'\\''";
        } else {
            citado.append(nome.substr(i, tamanho));
        }
        i = fim;
    }
    citado += '\'';
    // An escape at the very end leaves an empty pair of quotes after it.
    if (citado.size() > 2 && citado.ends_with("''") && !citado.ends_with("\\''")) citado.resize(citado.size() - 2);
    return citado;
}

std::string NomeJson(std::string_view nome) {
    std::string json = "\"arquivo\":" + Json(nome);
    if (!Utf8Valido(nome)) json += ",\"arquivo_base64\":\"" + Base64(nome) + "\"";
    return json;
}

}  // namespace quilmera
