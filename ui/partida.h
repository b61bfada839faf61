// SPDX-License-Identifier: MIT
// How the program starts its application: with its own name alone on the
// command line, and with one clear line, not an abort, when there is no
// display to show the window on.
#pragma once

#include <QApplication>

#include <filesystem>
#include <optional>

// The running executable's full path as the system's bytes, whatever its
// folders are named (on Linux from /proc/self/exe: a name that is no UTF-8
// keeps its bytes); empty when the system cannot tell, never a path
// relative to the working directory.
std::filesystem::path CaminhoDoExecutavel();

class Partida {
public:
    // Qt's own options (-reverse, -style, -geometry…) are not the program's:
    // the application sees the program's name only. The environment
    // (QT_QPA_PLATFORM, DISPLAY…) still chooses where the window shows.
    // When no display can be opened it prints that on standard error and
    // ends the process with status 1.
    Partida(int argc, char *argv[]);

    QApplication &Aplicacao() { return *aplicacao_; }

private:
    int argc_ = 1;
    char *argv_[2] = {};
    std::optional<QApplication> aplicacao_;
};
