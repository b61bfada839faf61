// SPDX-License-Identifier: MIT
// The rules speak UTF-8 std::string; the window speaks QString. Every text
// crosses between them here.
#pragma once

#include "configuracoes.h"

#include <QFile>
#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

// A text of the rules as the window shows it.
inline QString DeUtf8(std::string_view texto) {
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

// A file's path as the window shows it. Its bytes need not be UTF-8 (a
// name copied from an old share); those that are not are read as
// Windows-1252, as the settings file's are, only to be shown.
inline QString DeCaminho(const std::filesystem::path &caminho) {
#ifdef _WIN32
    return QString::fromStdWString(caminho.native());
#else
    return DeUtf8(quilmera::DeUtf8OuWindows1252(caminho.native()));
#endif
}

// A text of the window as the rules read it.
inline std::string ParaUtf8(const QString &texto) { return texto.toStdString(); }
