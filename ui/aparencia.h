// SPDX-License-Identifier: MIT
// How the window draws the design: its fonts at the design's pixel sizes,
// the flat frames of its fields and groups, and the colours of its texts.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QLabel;
class QWidget;

inline const QColor kMarrom(128, 0, 0);
inline const QColor kAzulValido(0, 128, 255);  // the blue of "Válido."

// The design's colours: its button face, window text, white fields and the
// shades a style draws its frames and buttons with.
QPalette PaletaDoDesenho();

// The window's colours, fonts, fields and groups as the design draws them.
void DesenhaComoOProjeto(QWidget *janela);

// A control's text in a colour of the design.
void PintaTexto(QWidget *controle, const QColor &cor);

// A label sizes itself to its caption, as the design's labels do.
void PoeLegenda(QLabel *rotulo, const QString &texto);
