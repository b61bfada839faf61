// SPDX-License-Identifier: MIT
// The program's three message boxes, the application title they carry, and
// the error box's text for a conversion failure.
#pragma once

#include <QString>

class QWidget;

namespace quilmera {
struct FalhaConversao;
}

// The executable's file name without its folders, cut at its first full
// stop, every letter after the first in lower case: "QUILMERA.EXE" gives
// "Quilmera".
QString TituloAplicacao(const QString &caminhoExecutavel);

// The error box's text for a refused text: the rules' readable sentence with
// its full stop and, when the refused text holds right-to-left characters,
// that text isolated and a left-to-right mark before the sentence, so that
// it still reads left to right (Qt takes a paragraph's direction from its
// first strong character, isolated or not).
QString TextoDeErro(const quilmera::FalhaConversao &falha);

// Modal boxes with one "OK" button. The information box and the titled box
// have no icon; the error box has the error icon and the text TextoDeErro
// gives. Texts are shown as plain text, never as markup, since they can
// carry what the user pasted.
void CaixaComTitulo(QWidget *pai, const QString &titulo, const QString &texto);
void CaixaDeErro(QWidget *pai, const QString &titulo, const quilmera::FalhaConversao &falha);
