// SPDX-License-Identifier: MIT
// The window's place on its screen.
#pragma once

class QWidget;

// Keeps the whole window, frame included, on its screen's available area:
// where it stands when it fits, else moved up and left as little as needed
// (a small or scaled screen), never past the area's top-left corner, so
// that the title bar stays within reach.
void MantemNaTela(QWidget *janela);
