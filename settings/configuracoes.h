// SPDX-License-Identifier: MIT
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
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quilmera {

// Limits of the settings file. The longest value read, in bytes; a longer
// one is cut there. Of a longer line only kMaiorLinhaIni bytes are looked
// at, and no more of the file than kMaiorArquivoIni is read: a huge file
// costs a bounded time and memory.
inline constexpr std::size_t kMaiorValorIni = 2047;
inline constexpr std::size_t kMaiorLinhaIni = 64 * 1024;
inline constexpr std::size_t kMaiorArquivoIni = 64 * 1024 * 1024;

// The settings file of an executable: its extension replaced by ".ini", or
// ".ini" appended to a file name without one.
std::filesystem::path CaminhoDasConfiguracoes(const std::filesystem::path &executavel);

// Where a value stands in the file: its section and its key.
struct ChaveIni {
    std::string_view secao;
    std::string_view chave;
};

// A text the system gives as bytes (a value of the file, a file's name) as
// UTF-8: as it is when it is UTF-8, else read as Windows-1252, the design's
// character set, so that a Latin-1 "Cartório" stays "Cartório".
std::string DeUtf8OuWindows1252(std::string_view bytes);

// In one read of the file, the value of each key in the first section of its
// name, as UTF-8 (bytes that are not UTF-8 are read as Windows-1252), or
// nothing when the section or the key is missing.
std::vector<std::optional<std::string>> LeValoresIni(std::istream &entrada, std::span<const ChaveIni> chaves);

// What the program reads from its settings file.
struct Configuracoes {
    std::optional<std::string> ano;  // the generation page's default year
};

// One row a setting: where it stands in the file and where it goes. A new
// setting is one more row here and one more member above.
struct Configuracao {
    ChaveIni chave;
    std::optional<std::string> Configuracoes::*valor;
};
inline constexpr Configuracao kConfiguracoes[] = {
    {{"ano_corrente", "ano"}, &Configuracoes::ano},
};

// Every setting of kConfiguracoes, read once; all missing when the file is
// missing, is no regular file (a directory, a FIFO) or cannot be read.
Configuracoes LeConfiguracoes(std::istream &entrada);
Configuracoes LeConfiguracoes(const std::filesystem::path &arquivo);

}  // namespace quilmera
