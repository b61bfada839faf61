// SPDX-License-Identifier: MIT
// The program's three message boxes and the application title they carry.
#pragma once

#include <QString>

class QWidget;

// The executable's file name without its folders, cut at its first full
// stop, every letter after the first in lower case: "QUILMERA.EXE" gives
// "Quilmera".
QString TituloAplicacao(const QString &caminhoExecutavel);

// The text of an error box: a full stop is added when the last character
// sorts after ".".
QString TextoDeErro(const QString &texto);

// Modal boxes with one "OK" button. The information box and the titled box
// have no icon; the error box has the error icon and closes the text as
// TextoDeErro does. Texts are shown as plain text, never as markup, since
// they can carry what the user pasted.
void CaixaComTitulo(QWidget *pai, const QString &titulo, const QString &texto);
void CaixaDeErro(QWidget *pai, const QString &titulo, const QString &texto);
