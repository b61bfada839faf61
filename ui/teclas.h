// SPDX-License-Identifier: MIT
// Keys as a Windows form takes them: the character a key types for the
// keystroke rule, Enter on a push button, Ctrl+H in a field.
#pragma once

#include <QHash>
#include <QObject>

#include <optional>

class QKeyEvent;

// The character a key types, as the keystroke rule sees it; nothing for keys
// that type none (arrows, Home, Delete, Tab…), which keep their usual work.
// Ctrl+H types a backspace (code 8), Ctrl+Backspace a DEL (127), as on Windows.
std::optional<char32_t> CaractereDaTecla(const QKeyEvent &tecla);

// Installed on the application: a key held down is one press, whatever the
// machine's load and whatever moved the focus meanwhile. X11 sends a held
// key as a release and a press at the same instant, over and over; Qt marks
// them as repeats only when both have arrived when it reads the release, so
// on a busy machine a repeat can come as a new press: a held Enter on
// "Validar número de matrícula" would switch the page, then press "Sair",
// which the switch gave the focus. Seen where the platform hands keys to a
// window, before any control: a press of a key that is down still, or that
// comes at the very instant of its release, repeats it, and a repeat of a
// key that presses buttons (Enter, Space) never reaches a button.
class TeclasSeguradas : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Estado {
        bool abaixo = false;     // pressed, and not let go since
        quint64 soltaEm = 0;     // the time of its last release
    };
    QHash<quint32, Estado> teclas_;  // by the key's native code, or Qt's where there is none
};

// Installed on the window's fields and push buttons: Enter (or the keypad's)
// clicks the focused button, as Space does, a held key counting once; Ctrl+H
// deletes back in a field.
class TeclasDoFormulario : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
