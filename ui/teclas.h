// SPDX-License-Identifier: MIT
// Keys as a Windows form takes them: the character a key types for the
// keystroke rule, Enter on a push button, Ctrl+H in a field.
#pragma once

#include <QObject>

#include <optional>

class QKeyEvent;

// The character a key types, as the keystroke rule sees it; nothing for keys
// that type none (arrows, Home, Delete, Tab…), which keep their usual work.
// Ctrl+H types a backspace (code 8), Ctrl+Backspace a DEL (127), as on Windows.
std::optional<char32_t> CaractereDaTecla(const QKeyEvent &tecla);

// Installed on the window's fields and push buttons: Enter (or the keypad's)
// clicks the focused button, as Space does, a held key counting once; Ctrl+H
// deletes back in a field.
class TeclasDoFormulario : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
