// The settings file: the executable's own path with the extension ".ini".
//
// Such files are written on Windows, so this reader follows Windows' INI
// conventions rather than QSettings': section and key names are compared
// without regard to letter case, blanks around keys and values are ignored,
// lines may end in CRLF, lines starting with ";" are comments, and a value
// wrapped in a pair of quotes loses them. The file is only ever read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

// Longest value read, in bytes; a longer one is cut there.
inline constexpr std::size_t kMaiorValor = 2047;
// Of a longer line only this much is looked at, and no more of the file than
// kMaiorArquivo is read: a huge file costs a bounded time and memory.
inline constexpr std::size_t kMaiorLinha = 64 * 1024;
inline constexpr std::size_t kMaiorArquivo = 64 * 1024 * 1024;

// The settings file of an executable: its extension replaced by ".ini", or
// ".ini" appended to a file name without one.
std::filesystem::path CaminhoDasConfiguracoes(const std::filesystem::path &executavel);

// The value of `chave` in the first section named `secao`, as UTF-8 (bytes
// that are not UTF-8 are read as Windows-1252), or nothing when the section or
// the key is missing.
std::optional<std::string> LeValorIni(std::istream &entrada, std::string_view secao, std::string_view chave);

// The same, read from a file; nothing when it is missing, is no regular file
// (a directory, a FIFO) or cannot be read.
std::optional<std::string> LeConfiguracao(const std::filesystem::path &arquivo, std::string_view secao,
                                          std::string_view chave);
