// SPDX-License-Identifier: MIT
// Faults of the system for quilmera-cli's tests, preloaded (LD_PRELOAD) into
// the real executable, which keeps no seam of its own for them. Asked for by
// the environment:
//   QUILMERA_FALHA_LEITURA=N  reads of regular files fail (EIO) once N bytes
//                             of them were read, the read that reaches N cut
//                             short there: a disk that fails mid-file
//   QUILMERA_FALHA_FECHO=1    closing standard output fails (EIO), as a file
//                             system may report a failed write only then
//   QUILMERA_FALHA_FIO=1      no thread can be started (EAGAIN), as under a
//                             limit on memory or on processes
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

template <typename Funcao>
Funcao Original(const char *nome) {
    return reinterpret_cast<Funcao>(::dlsym(RTLD_NEXT, nome));
}

long long Numero(const char *variavel) {
    const char *valor = std::getenv(variavel);
    return valor ? std::atoll(valor) : -1;
}

std::atomic<long long> lidos{0};  // the read-ahead reads in a thread of its own

}  // namespace

extern "C" ssize_t read(int descritor, void *destino, size_t tamanho) {
    static const auto original = Original<ssize_t (*)(int, void *, size_t)>("read");
    static const long long limite = Numero("QUILMERA_FALHA_LEITURA");
    struct stat estado;
    if (limite < 0 || ::fstat(descritor, &estado) != 0 || !S_ISREG(estado.st_mode))
        return original(descritor, destino, tamanho);
    const long long antes = lidos.load();
    if (antes >= limite) {
        errno = EIO;
        return -1;
    }
    if (static_cast<long long>(tamanho) > limite - antes) tamanho = static_cast<size_t>(limite - antes);
    const ssize_t n = original(descritor, destino, tamanho);
    if (n > 0) lidos += n;
    return n;
}

extern "C" int close(int descritor) {
    static const auto original = Original<int (*)(int)>("close");
    static const bool falha = Numero("QUILMERA_FALHA_FECHO") > 0;
    const int fechado = original(descritor);
    if (descritor == 1 && fechado == 0 && falha) {
        errno = EIO;
        return -1;
    }
    return fechado;
}

extern "C" int pthread_create(pthread_t *fio, const pthread_attr_t *atributos, void *(*inicio)(void *), void *dado) {
    static const auto original =
        Original<int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *)>("pthread_create");
    static const bool falha = Numero("QUILMERA_FALHA_FIO") > 0;
    return falha ? EAGAIN : original(fio, atributos, inicio, dado);
}
