// SPDX-License-Identifier: MIT
// The rules speak UTF-8 std::string; the window speaks QString. Every text
// crosses between them here.
#pragma once

#include <QString>

#include <string>
#include <string_view>

inline QString Texto(std::string_view texto) {
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

inline std::string Regra(const QString &texto) { return texto.toStdString(); }
