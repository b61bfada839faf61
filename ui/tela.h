// SPDX-License-Identifier: MIT
// The window's place on its screen.
#pragma once

#include <QSize>

class QWidget;

// Keeps the whole window, frame included, on its screen's available area,
// counted in device pixels: where it stands when it fits, else moved up and
// left as little as needed (a small or scaled screen), never past the
// area's top-left corner, so that the title bar stays within reach. A
// window of `tamanho` larger than the area is made as large as the area
// (and as wide as a scroll bar more, where the area has room); its body
// scrolls. Called before the window is first shown (its frame still
// unknown), and again once the window manager has framed it.
void MantemNaTela(QWidget *janela, QSize tamanho);

// From now on (the window exists on the system), MantemNaTela again
// whenever the window's screen changes size or its available area changes
// (a panel added, a resolution changed) or the window moves to another
// screen: a screen that shrinks never leaves the window partly off it, and
// one that grows gives the window back its size.
void SegueATela(QWidget *janela, QSize tamanho);
