// SPDX-License-Identifier: MIT
#include "fluxo.h"

#include "utf8.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace quilmera {

namespace {

constexpr std::size_t kBloco = Saida::kBloco;

// JSON's two-character escapes of control characters, or 0.
char EscapeCurto(char c) {
    switch (c) {
    case '\b': return 'b';
    case '\f': return 'f';
    case '\n': return 'n';
    case '\r': return 'r';
    case '\t': return 't';
    default: return 0;
    }
}

}  // namespace

Entrada::Entrada(int descritor) : descritor_(descritor), bloco_(kBloco, '\0') {}

bool Entrada::Enche() {
    inicio_ = fim_ = 0;
    while (!acabou_) {
        const ssize_t lidos = ::read(descritor_, bloco_.data(), bloco_.size());
        if (lidos > 0) {
            fim_ = static_cast<std::size_t>(lidos);
            return true;
        }
        if (lidos < 0 && errno == EINTR) continue;
        if (lidos < 0) erro_ = errno;
        acabou_ = true;
    }
    return false;
}

bool Entrada::Proxima(Linha &linha) {
    linha = {};
    longa_.clear();
    // What lies past kMaiorLinhaGuardada is read, not kept: only whether it is blank.
    const auto passaPor = [&linha](std::string_view alem) {
        linha.cortada = true;
        for (const char c : alem)
            if (!Branco(c) && c != '\r') linha.restoNaoBranco = true;
    };
    bool leu = false;
    for (;;) {
        if (inicio_ == fim_ && !Enche()) break;
        leu = true;
        const char *comeco = bloco_.data() + inicio_;
        const auto *quebra = static_cast<const char *>(std::memchr(comeco, '\n', fim_ - inicio_));
        const std::size_t tamanho = quebra ? static_cast<std::size_t>(quebra - comeco) : fim_ - inicio_;
        const std::string_view pedaco(comeco, tamanho);
        inicio_ += tamanho + (quebra ? 1 : 0);
        if (longa_.empty() && quebra && !linha.cortada) {
            // The whole line lies in the block: no copy.
            linha.texto = pedaco;
        } else {
            const std::size_t cabem = kMaiorLinhaGuardada - std::min(kMaiorLinhaGuardada, longa_.size());
            longa_.append(pedaco.substr(0, cabem));
            if (pedaco.size() > cabem) passaPor(pedaco.substr(cabem));
            linha.texto = longa_;
        }
        if (quebra) break;
    }
    if (!leu) return false;
    if (linha.texto.size() > kMaiorLinhaGuardada) {
        passaPor(linha.texto.substr(kMaiorLinhaGuardada));
        linha.texto = linha.texto.substr(0, kMaiorLinhaGuardada);
    }
    if (!linha.cortada && !linha.texto.empty() && linha.texto.back() == '\r') linha.texto.remove_suffix(1);
    if (primeira_ && linha.texto.substr(0, 3) == "\xEF\xBB\xBF") linha.texto.remove_prefix(3);
    primeira_ = false;
    return true;
}

Saida::Saida() : bloco_(new char[kBloco]) {}

Saida::~Saida() { Termina(); }

void Saida::EscreveLongo(std::string_view texto) {
    while (!texto.empty()) {
        if (usados_ == kBloco) Esvazia();
        const std::size_t cabem = std::min(texto.size(), kBloco - usados_);
        std::memcpy(bloco_.get() + usados_, texto.data(), cabem);
        usados_ += cabem;
        texto.remove_prefix(cabem);
    }
}

void Saida::Esvazia() {
    std::size_t escritos = 0;
    while (erro_ == 0 && escritos < usados_) {
        const ssize_t n = ::write(STDOUT_FILENO, bloco_.get() + escritos, usados_ - escritos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) erro_ = errno;
        else escritos += static_cast<std::size_t>(n);
    }
    usados_ = 0;
}

int Saida::Termina() {
    Esvazia();
    return erro_;
}

void EscreveJson(Saida &saida, std::string_view texto) {
    static constexpr char kHex[] = "0123456789abcdef";
    saida.Escreve('"');
    std::size_t limpo = 0;  // start of the run of bytes that need no escape
    for (std::size_t i = 0; i < texto.size();) {
        const auto byte = static_cast<unsigned char>(texto[i]);
        const std::size_t tamanho = quilmera::TamanhoDoCaractere(texto, i);
        const bool invalido = tamanho == 1 && byte >= 0x80;
        if (byte >= 0x20 && byte != '"' && byte != '\\' && !invalido) {
            i += tamanho;
            continue;
        }
        saida.Escreve(texto.substr(limpo, i - limpo));
        if (invalido) {
            saida.Escreve("\xEF\xBF\xBD");
        } else if (byte == '"' || byte == '\\') {
            const char escape[] = {'\\', static_cast<char>(byte)};
            saida.Escreve(std::string_view(escape, 2));
        } else if (const char curto = EscapeCurto(static_cast<char>(byte))) {
            const char escape[] = {'\\', curto};
            saida.Escreve(std::string_view(escape, 2));
        } else {
            const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
            saida.Escreve(std::string_view(escape, 6));
        }
        i += tamanho;
        limpo = i;
    }
    saida.Escreve(texto.substr(limpo));
    saida.Escreve('"');
}

}  // namespace quilmera
