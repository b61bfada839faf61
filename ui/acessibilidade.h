// SPDX-License-Identifier: MIT
// What a screen reader hears from the window, beyond what Qt's own accessible
// interfaces tell it.
//
// - The window is a frame with its title. The design's panels are no frames
//   of their own (a screen reader would take each for a window): a panel
//   with a bevel is a panel, one that only lays out its controls is a filler,
//   which screen readers pass over; each page of the notebook is a panel
//   with the name the form gives it, said when the focus enters it.
// - A result the window shows (the verdict, the generated number) is said
//   where it appears, without moving the focus: the window's announcer, a
//   notification that is never drawn, takes the result's text and tells a
//   screen reader that it was shown, which is what screen readers speak a
//   notification for. (Qt 6.4 has no announcement event. The result labels
//   themselves stay labels: as notifications, every page switch that shows
//   them again would be read as a new result.)
// - A field's accessible text is Qt's, except that it reports its whole text
//   as one run of attributes (Qt's reports an empty run at each offset, and
//   a screen reader then reads a field one character short), a read-only
//   field is read only and not editable, and what an assistive tool types
//   passes what typing passes (an input method's commit).
// - A field that Tab reaches selects its text only once Qt has told of the
//   focus. Selected as it takes the focus (as QLineEdit does), it tells of
//   the selection first, a screen reader follows the caret there silently,
//   and the field's name is never said.
#pragma once

#include <functional>

class QLabel;
class QWidget;

// Before the form is built: the window's accessible interfaces take
// precedence over those Qt gives its widgets.
void PreparaAcessibilidade();

// After the form is built: the window's announcer, and its fields left to
// select their text after a Tab.
void PreparaAcessibilidadeDaJanela(QWidget *janela);

// The window's Tab and Backtab: `moveDoQt` moves the focus as Qt does; a
// field it reaches then selects its whole text, as Qt's would.
bool MoveFocoPorTab(QWidget *janela, const std::function<bool()> &moveDoQt);

// Makes a screen reader say the text of a result label the window has just
// shown, once, even the same text again: the same verdict twice is two
// answers.
void AnunciaResultado(const QLabel *resultado);
