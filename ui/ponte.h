// SPDX-License-Identifier: MIT
// The rules speak UTF-8 std::string; the window speaks QString. Every text
// crosses between them here.
#pragma once

#include <QString>

#include <string>
#include <string_view>

// A text of the rules as the window shows it.
inline QString DeUtf8(std::string_view texto) {
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

// A text of the window as the rules read it.
inline std::string ParaUtf8(const QString &texto) { return texto.toStdString(); }
