// SPDX-License-Identifier: MIT
// What differs between the systems the program runs on: where the stand-ins
// for the design's fonts come from, how text is drawn, whether a key is
// held, and how a start that fails is told to the user.
#pragma once

#include <QByteArray>
#include <QFont>
class QKeyEvent;
#include <QString>

// The design's Windows fonts and the fonts of Debian's packages that stand
// in for them, which the Windows build carries.
struct FonteSubstituta {
    const char *desenho;
    const char *substituta;
    const char *pacote;
};
inline constexpr FonteSubstituta kFontesSubstitutas[] = {
    {"MS Sans Serif", "Liberation Sans", "fonts-liberation"},
    {"Verdana", "DejaVu Sans", "fonts-dejavu-core"},
};

// Before the application exists. On Windows the text is drawn with Qt's
// FreeType engine, as on Linux, unless QT_QPA_PLATFORM says otherwise; false
// when the platform asked for is not compiled into the program (Qt would
// then show a box of its own, in English).
bool PreparaPlataforma();

// With the application, before the first window: on Windows the stand-in
// fonts compiled into the program are registered with it (Windows has none
// of its own, and its "MS Sans Serif" is a bitmap font that cuts the
// captions), and the application's font is Debian's default.
void RegistraFontes();

// With the application: on Windows, the system's word on whether each Enter
// pressed was already down is kept for RepeticaoDoEnter.
void ObservaTeclado();

// Whether an Enter press repeats a key held down. Qt marks a press as a
// repeat when it has not seen the key let go; on Windows it may not see
// that when a box closes on the press (under wine the release reaches no
// window), so the next press, a new one, came marked as a repeat. There the
// system's own word decides; elsewhere Qt's mark.
bool RepeticaoDoEnter(const QKeyEvent &tecla);

// Whether a key press, as the platform hands it to a window, repeats a key
// held down, given what the window saw of that key: whether it is down still
// (pressed and not let go) and whether it was let go at the very instant of
// this press. On X11 and Wayland each of these tells, beside Qt's mark. On
// Windows the answer is no here: each key message carries the key's previous
// state, so Qt's mark and RepeticaoDoEnter judge at the button, and a
// release the system never delivered (see above) would leave a key down.
bool TeclaRepetida(const QKeyEvent &tecla, bool abaixo, bool soltaNoInstante);

// A font of the design as this system draws it: where the program carries
// the stand-ins (Windows), naming its stand-in, hinted as Debian hints it
// (vertically only); elsewhere unchanged, Qt's substitution table finding
// the stand-in.
QFont FonteNaPlataforma(QFont fonte);

// The program's name in its path as the command line gives it: after the
// last "/", and on Windows after the last "\" too and without ".exe".
const char *NomeDoPrograma(const char *caminho);

// When no window can be opened, after its one line on standard error: on
// Windows when there is no standard error to read (a program started from
// the desktop), the same in a box of the program's own, in Portuguese.
void MostraSemConsole(const char *nomeDoPrograma, const QByteArray &motivo);
