// SPDX-License-Identifier: MIT
// What quilmera-cli asks of its system, in one place: file descriptors,
// file names and arguments in UTF-8, standard streams as bytes. On POSIX
// systems the calls themselves; on Windows the C runtime's descriptors, the
// names reaching the file system as UTF-16, and UTF-8 on the console.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quilmera {

inline constexpr int kDescritorDaEntrada = 0;
inline constexpr int kDescritorDaSaida = 1;

// Opens a file, named in UTF-8, for reading: a file descriptor, or -1 with
// errno set. It is not passed on to programs started later.
int AbreParaLer(const std::string &nome);

// Reads at most `tamanho` bytes: how many (0 at the end), or -1 with errno
// set.
long LeDoDescritor(int descritor, char *destino, std::size_t tamanho);

// Writes at most `tamanho` bytes: how many, or -1 with errno set (EPIPE
// when the reader is gone).
long EscreveNoDescritor(int descritor, const char *origem, std::size_t tamanho);

// Closes the descriptor: 0, or -1 with errno set (a late write failure).
int FechaDescritor(int descritor);

// A regular file on disk, whose reads never wait.
bool ArquivoComum(int descritor);

// Whether reading `entrada` would read back what is written to `saida`:
// both the same regular file, with bytes left to read (cat's "input file is
// output file").
bool LeriaASaida(int entrada, int saida);

// A terminal (a console on Windows), where each line is shown as it comes.
bool Terminal(int descritor);

// True when a read would now wait for the writer (nothing ready in a pipe or
// a terminal); false when something is ready, at the end, or not known to
// wait.
bool LeituraEsperaria(int descritor);

// Memory aligned to `alinhamento` (a power of two dividing `tamanho`), or
// null; freed with LiberaAlinhada.
void *ReservaAlinhada(std::size_t alinhamento, std::size_t tamanho);
void LiberaAlinhada(void *p);

// The arguments after the program's name, in UTF-8: on Windows read from
// the UTF-16 command line, as the ANSI code page cannot spell every name.
std::vector<std::string> ArgumentosUtf8(int argc, char *argv[]);

// For the run of the program: on Windows the standard streams pass bytes
// unchanged (no CR added before LF, no Ctrl+Z in a file or a pipe taken as
// the end), Ctrl+Z at the start of a line typed at a console ends the input,
// standard error reaches a console a whole message at a time, and the
// console shows UTF-8, its own code page given back at the end, on
// TerminaJa too. Elsewhere, a standard descriptor closed at the start stays
// taken, closed to every use, so that no file opened later gets its number.
class ConsoleDoPrograma {
public:
    ConsoleDoPrograma();
    ~ConsoleDoPrograma();
    ConsoleDoPrograma(const ConsoleDoPrograma &) = delete;
    ConsoleDoPrograma &operator=(const ConsoleDoPrograma &) = delete;
};

// Ends the program at once with `status` (no destructors, no buffers
// flushed), the console as it was found.
[[noreturn]] void TerminaJa(int status);

}  // namespace quilmera
