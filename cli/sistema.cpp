// SPDX-License-Identifier: MIT
#include "sistema.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>  // before the other Windows headers, which need its types

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <climits>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quilmera {

#ifdef _WIN32

namespace {

std::wstring Largo(const std::string &utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                      nullptr, 0);
    if (n <= 0) return {};
    std::wstring largo(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), largo.data(), n);
    return largo;
}

std::string Utf8(const wchar_t *largo) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, largo, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string utf8(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, largo, -1, utf8.data(), n, nullptr, nullptr);
    utf8.pop_back();  // the terminating zero
    return utf8;
}

HANDLE Alca(int descritor) { return reinterpret_cast<HANDLE>(_get_osfhandle(descritor)); }

// The console's output code page before the run, or 0 when it was left alone.
UINT paginaAnterior = 0;

// Standard error on a console is buffered, and flushed before every read
// and every write of the program's own and at the end: mingw-w64's printf
// hands an unbuffered stream one byte at a time, and a console that gets a
// UTF-8 letter's bytes in separate writes shows each as a wrong character.
// Whole messages, then, and in the order they were written among the lines of
// standard output; to a file or a pipe the bytes go unbuffered, as elsewhere.
bool erroBufferizado = false;

void EsvaziaOErro() {
    if (erroBufferizado) std::fflush(stderr);
}

void DevolveAPagina() {
    std::fflush(stdout);
    std::fflush(stderr);
    if (paginaAnterior == 0) return;
    SetConsoleOutputCP(paginaAnterior);
    paginaAnterior = 0;
}

// Ctrl+Z at the start of a line typed at a console ends the input there, as
// in every Windows console program; what came before it on the read is
// still read. Once seen, every later read is the end.
bool fimDoConsole = false;

// At most what one call of the C runtime takes.
unsigned Parte(std::size_t tamanho) { return tamanho > INT_MAX ? INT_MAX : static_cast<unsigned>(tamanho); }

}  // namespace

int AbreParaLer(const std::string &nome) {
    const std::wstring largo = Largo(nome);
    if (largo.empty()) {
        errno = ENOENT;  // no name, or not UTF-8: no file is called so
        return -1;
    }
    const int descritor = _wopen(largo.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    // Windows opens no folder as a file and says "access denied": said as
    // elsewhere.
    if (descritor < 0 && errno == EACCES) {
        const DWORD atributos = GetFileAttributesW(largo.c_str());
        if (atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_DIRECTORY)) errno = EISDIR;
    }
    return descritor;
}

long LeDoDescritor(int descritor, char *destino, std::size_t tamanho) {
    EsvaziaOErro();
    if (!Terminal(descritor)) return _read(descritor, destino, Parte(tamanho));
    if (fimDoConsole) return 0;
    const long lidos = _read(descritor, destino, Parte(tamanho));
    for (long i = 0; i < lidos; ++i) {
        if (destino[i] == '\x1a' && (i == 0 || destino[i - 1] == '\n')) {
            fimDoConsole = true;
            return i;
        }
    }
    return lidos;
}

long EscreveNoDescritor(int descritor, const char *origem, std::size_t tamanho) {
    EsvaziaOErro();
    // Straight to the handle, the streams being binary: the C runtime gives
    // a pipe whose reader is gone no errno of its own.
    const HANDLE alca = Alca(descritor);
    DWORD escritos = 0;
    if (alca != INVALID_HANDLE_VALUE && WriteFile(alca, origem, Parte(tamanho), &escritos, nullptr))
        return static_cast<long>(escritos);
    switch (alca == INVALID_HANDLE_VALUE ? ERROR_INVALID_HANDLE : GetLastError()) {
    case ERROR_NO_DATA:  // "the pipe is being closed"
    case ERROR_BROKEN_PIPE:
    case ERROR_PIPE_NOT_CONNECTED: errno = EPIPE; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
    case ERROR_INVALID_HANDLE: errno = EBADF; break;
    case ERROR_ACCESS_DENIED: errno = EACCES; break;
    default: errno = EIO;
    }
    return -1;
}

int FechaDescritor(int descritor) { return _close(descritor); }

bool ArquivoComum(int descritor) { return GetFileType(Alca(descritor)) == FILE_TYPE_DISK; }

bool Terminal(int descritor) {
    DWORD modo = 0;
    return GetFileType(Alca(descritor)) == FILE_TYPE_CHAR && GetConsoleMode(Alca(descritor), &modo);
}

bool LeituraEsperaria(int descritor) {
    // Only bytes known to be waiting in a pipe say no: in doubt the output
    // goes out first, which costs a write and keeps no reader waiting.
    const HANDLE alca = Alca(descritor);
    DWORD prontos = 0;
    return !(GetFileType(alca) == FILE_TYPE_PIPE && PeekNamedPipe(alca, nullptr, 0, nullptr, &prontos, nullptr) &&
             prontos > 0);
}

bool LeriaASaida(int entrada, int saida) {
    BY_HANDLE_FILE_INFORMATION a, b;
    return GetFileType(Alca(saida)) == FILE_TYPE_DISK && GetFileInformationByHandle(Alca(entrada), &a) &&
           GetFileInformationByHandle(Alca(saida), &b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow &&
           _lseeki64(entrada, 0, SEEK_CUR) < (static_cast<__int64>(a.nFileSizeHigh) << 32 | a.nFileSizeLow);
}

void *ReservaAlinhada(std::size_t alinhamento, std::size_t tamanho) { return _aligned_malloc(tamanho, alinhamento); }

void LiberaAlinhada(void *p) { _aligned_free(p); }

std::vector<std::string> ArgumentosUtf8(int, char *[]) {
    int quantos = 0;
    wchar_t **largos = CommandLineToArgvW(GetCommandLineW(), &quantos);
    std::vector<std::string> argumentos;
    for (int i = 1; largos && i < quantos; ++i) argumentos.push_back(Utf8(largos[i]));
    LocalFree(largos);
    return argumentos;
}

ConsoleDoPrograma::ConsoleDoPrograma() {
    _setmode(0, _O_BINARY);
    _setmode(1, _O_BINARY);
    _setmode(2, _O_BINARY);
    const UINT pagina = GetConsoleOutputCP();  // 0 without a console
    if (pagina != 0 && pagina != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) paginaAnterior = pagina;
    if (Terminal(2)) erroBufferizado = std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16) == 0;
}

ConsoleDoPrograma::~ConsoleDoPrograma() { DevolveAPagina(); }

void TerminaJa(int status) {
    DevolveAPagina();
    std::_Exit(status);
}

#else

int AbreParaLer(const std::string &nome) { return ::open(nome.c_str(), O_RDONLY | O_CLOEXEC); }

long LeDoDescritor(int descritor, char *destino, std::size_t tamanho) { return ::read(descritor, destino, tamanho); }

long EscreveNoDescritor(int descritor, const char *origem, std::size_t tamanho) {
    return ::write(descritor, origem, tamanho);
}

int FechaDescritor(int descritor) { return ::close(descritor); }

bool ArquivoComum(int descritor) {
    struct stat estado;
    return ::fstat(descritor, &estado) == 0 && S_ISREG(estado.st_mode);
}

bool LeriaASaida(int entrada, int saida) {
    struct stat a, b;
    if (::fstat(entrada, &a) != 0 || ::fstat(saida, &b) != 0 || !S_ISREG(b.st_mode)) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && ::lseek(entrada, 0, SEEK_CUR) < a.st_size;
}

bool Terminal(int descritor) { return ::isatty(descritor) == 1; }

bool LeituraEsperaria(int descritor) {
    pollfd pronto{descritor, POLLIN, 0};
    return ::poll(&pronto, 1, 0) == 0;
}

void *ReservaAlinhada(std::size_t alinhamento, std::size_t tamanho) { return std::aligned_alloc(alinhamento, tamanho); }

void LiberaAlinhada(void *p) { std::free(p); }

std::vector<std::string> ArgumentosUtf8(int argc, char *argv[]) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

// A standard descriptor the program was started without is held by
// /dev/null opened the other way round, so that no file opened later takes
// its number (an input file would pass for the output file) and each use
// fails as on a closed descriptor.
ConsoleDoPrograma::ConsoleDoPrograma() {
    for (int descritor = 0; descritor <= 2; ++descritor) {
        if (::fcntl(descritor, F_GETFD) != -1 || errno != EBADF) continue;
        const int nulo = ::open("/dev/null", (descritor == 0 ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
        if (nulo >= 0 && nulo != descritor) {
            ::dup2(nulo, descritor);
            ::close(nulo);
        }
    }
}
ConsoleDoPrograma::~ConsoleDoPrograma() = default;

void TerminaJa(int status) { std::_Exit(status); }

#endif

}  // namespace quilmera
