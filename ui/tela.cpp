// SPDX-License-Identifier: MIT
#include "tela.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// Qt keeps geometry in logical pixels and hands the system device pixels,
// each number rounded on its own: at 150 % a window 441 high is 662 device
// pixels, a frame edge of 5 is 3 logical. What stays on the screen is known
// only in device pixels, so the window is placed in them.
//
// A device length that Qt reports as `logico` lies within half a logical
// pixel of it. For the frame's edges, which the window manager draws, the
// largest such whole length is taken, so that what is kept on the screen is
// never a pixel short; the area is taken as its logical size times the
// scale, which is exact for the screens' sizes (768 at 150 %, 1080 at 200 %).
int MaiorDispositivo(int logico, qreal escala) {
    if (logico <= 0) return 0;
    return static_cast<int>(std::ceil((logico + 0.5) * escala)) - 1;
}

// The largest logical length (or position) that Qt turns into at most
// `dispositivo` device pixels.
int LogicoQueCabe(int dispositivo, qreal escala) {
    int logico = static_cast<int>(dispositivo / escala) + 1;
    while (logico > 0 && qRound(logico * escala) > dispositivo) --logico;
    return logico;
}

// One direction of the window: where its frame starts, the frame's edges
// before and after the window, and the window's length, all in device
// pixels, within an area that starts at 0 and has `area` device pixels.
struct Eixo {
    int inicio;      // the frame's start, as the window stands
    int antes;       // frame edge before the window (title bar, left border)
    int comprimento; // the window itself
    int depois;      // frame edge after the window
    int area;
};

// The frame's start that keeps the whole frame within the area, moved as
// little as needed, never before the area's start (the title bar stays
// within reach), in logical pixels.
int InicioQueCabe(const Eixo &eixo, qreal escala) {
    const int moldura = eixo.antes + eixo.comprimento + eixo.depois;
    return LogicoQueCabe(std::max(0, std::min(eixo.inicio, eixo.area - moldura)), escala);
}

}  // namespace

void MantemNaTela(QWidget *janela, QSize tamanho) {
    const QScreen *tela = QGuiApplication::screenAt(janela->pos());
    if (!tela) tela = janela->screen();
    const qreal escala = janela->windowHandle() ? janela->windowHandle()->devicePixelRatio() : tela->devicePixelRatio();
    const QRect area = tela->availableGeometry();
    const QRect moldura = janela->frameGeometry();
    const QRect cliente = janela->geometry();
    // The frame's edges in device pixels; none is known before the window
    // manager has framed the window.
    const auto borda = [&](int logico) { return MaiorDispositivo(logico, escala); };
    const int esquerda = borda(cliente.left() - moldura.left()), direita = borda(moldura.right() - cliente.right());
    const int topo = borda(cliente.top() - moldura.top()), base = borda(moldura.bottom() - cliente.bottom());
    const int largura = qRound(area.width() * escala), altura = qRound(area.height() * escala);

    // A window larger than the area is made as large as the area: its body
    // scrolls, and every control stays within reach. Otherwise it keeps
    // the size asked for.
    const int maiorLargura = LogicoQueCabe(largura - esquerda - direita, escala);
    const int maiorAltura = LogicoQueCabe(altura - topo - base, escala);
    // A body that scrolls up and down needs the width of its scroll bar
    // too, where the area has it.
    if (tamanho.height() > maiorAltura)
        tamanho.rwidth() += janela->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, janela);
    tamanho = tamanho.boundedTo(QSize(maiorLargura, maiorAltura));
    if (tamanho != cliente.size()) janela->resize(tamanho);

    const Eixo horizontal{qRound((moldura.left() - area.left()) * escala), esquerda,
                          qRound(janela->width() * escala), direita, largura};
    const Eixo vertical{qRound((moldura.top() - area.top()) * escala), topo, qRound(janela->height() * escala), base,
                        altura};
    const int x = area.left() + InicioQueCabe(horizontal, escala);
    const int y = area.top() + InicioQueCabe(vertical, escala);
    if (x != moldura.left() || y != moldura.top()) janela->move(x, y);
}
