// SPDX-License-Identifier: MIT
// How the program starts its application: with its own name alone on the
// command line, and with one clear line, not an abort, when there is no
// display to show the window on.
#pragma once

#include <QApplication>

#include <optional>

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
