// SPDX-License-Identifier: MIT
#include "erros.h"

#include <cerrno>
#include <cstdio>

namespace quilmera {

// Turns an errno value into a Portuguese phrase and prints messages on standard error. Saida joins
// the two, appending the phrase to what failed and passing the whole to Erro.
std::string TextoDoErro(int erro) {
    switch (erro) {
    case ENOENT: return "arquivo ou pasta inexistente";
    case EACCES: return "permissão negada";
    case EPERM: return "operação não permitida";
    case EISDIR: return "é uma pasta";
    case ENOTDIR: return "um dos nomes do caminho não é uma pasta";
    case ENAMETOOLONG: return "nome longo demais";
#ifdef ELOOP
    // Some platforms lack this constant, hence the guard.
    case ELOOP: return "links simbólicos demais";
#endif
    case ENOSPC: return "não há espaço no dispositivo";
#ifdef EDQUOT
    case EDQUOT: return "cota de disco excedida";
#endif
    case EFBIG: return "arquivo grande demais";
    case EPIPE: return "o leitor fechou a saída";
    case EBADF: return "descritor de arquivo fechado ou inválido";
    case EIO: return "erro de entrada e saída do dispositivo";
    case ENXIO: return "dispositivo inexistente";
    case ENOMEM: return "memória insuficiente";
    // The process's own limit and the whole system's share one text.
    case EMFILE:
    case ENFILE: return "arquivos abertos demais";
    case EROFS: return "sistema de arquivos somente para leitura";
    case EAGAIN: return "a operação esperaria, e o descritor não espera";  // a read or a write
    case EINVAL: return "argumento inválido para o descritor";
#ifdef ETXTBSY
    case ETXTBSY: return "arquivo ocupado";
#endif
    // On Linux, EINTR has no case above and gives "erro do sistema número 4".
    default: return "erro do sistema número " + std::to_string(erro);
    }
}

void Erro(std::string_view mensagem) {
    // A string_view need not end in a NUL, so its size bounds the print, as the int that printf's
    // precision takes. A % in the message stays plain text.
    std::fprintf(stderr, "quilmera-cli: %.*s\n", static_cast<int>(mensagem.size()), mensagem.data());
}

}  // namespace quilmera
