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

// The smallest logical position (or length) that Qt turns into at least
// `dispositivo` device pixels.
int MenorLogicoQueAlcanca(int dispositivo, qreal escala) {
    int logico = std::max(0, static_cast<int>(dispositivo / escala) - 1);
    while (qRound(logico * escala) < dispositivo) ++logico;
    return logico;
}

// One direction of the window, in device pixels within an area that starts
// at 0 and has `area` of them: the frame's edges before and after the
// window.
struct Eixo {
    int antes;   // frame edge before the window (title bar, left border)
    int depois;  // frame edge after the window
    int area;
};

// The largest length of the window that keeps its frame within the area.
int MaiorComprimento(const Eixo &eixo, qreal escala) {
    // Placed as near the area's start as its frame allows.
    const int inicio = qRound(MenorLogicoQueAlcanca(eixo.antes, escala) * escala);
    return LogicoQueCabe(eixo.area - inicio - eixo.depois, escala);
}

// Where the window itself starts (logical, within the area) so that its
// whole frame is within the area, moved as little as needed and never so
// that the frame starts before the area (the title bar stays within reach).
// Qt places the window at the device pixel its logical position rounds to,
// and its frame the frame's own device pixels before that: the window, not
// the frame, is placed, so that the frame's rounded logical edge cannot put
// its first row off the screen (y = -1 at 175 %).
int InicioQueCabe(const Eixo &eixo, int inicio, int comprimento, qreal escala) {
    const int dentro = qRound(inicio * escala);  // where it stands
    const int fim = qRound(comprimento * escala) + eixo.depois;
    if (dentro - eixo.antes >= 0 && dentro + fim <= eixo.area) return inicio;
    const int menor = MenorLogicoQueAlcanca(eixo.antes, escala);
    int logico = std::max(menor, MenorLogicoQueAlcanca(std::min(dentro, eixo.area - fim), escala));
    while (logico > menor && qRound(logico * escala) + fim > eixo.area) --logico;
    return logico;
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
    const Eixo horizontal{borda(cliente.left() - moldura.left()), borda(moldura.right() - cliente.right()),
                          qRound(area.width() * escala)};
    const Eixo vertical{borda(cliente.top() - moldura.top()), borda(moldura.bottom() - cliente.bottom()),
                        qRound(area.height() * escala)};

    // A window larger than the area is made as large as the area: its body
    // scrolls, and every control stays within reach. Otherwise it keeps
    // the size asked for.
    const int maiorLargura = MaiorComprimento(horizontal, escala);
    const int maiorAltura = MaiorComprimento(vertical, escala);
    // A body that scrolls up and down needs the width of its scroll bar
    // too, where the area has it.
    if (tamanho.height() > maiorAltura)
        tamanho.rwidth() += janela->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, janela);
    tamanho = tamanho.boundedTo(QSize(maiorLargura, maiorAltura));
    if (tamanho != cliente.size()) janela->resize(tamanho);

    const int x = area.left() + InicioQueCabe(horizontal, cliente.left() - area.left(), janela->width(), escala);
    const int y = area.top() + InicioQueCabe(vertical, cliente.top() - area.top(), janela->height(), escala);
    // move() places the frame, as many logical pixels before the window as Qt counts.
    if (x != cliente.left() || y != cliente.top())
        janela->move(x - (cliente.left() - moldura.left()), y - (cliente.top() - moldura.top()));
}

void SegueATela(QWidget *janela, QSize tamanho) {
    QWindow *sistema = janela->windowHandle();
    if (!sistema) return;
    // Owned by the window: its connections end with it.
    auto *vigia = new QObject(janela);
    const auto ajusta = [janela, tamanho] { MantemNaTela(janela, tamanho); };
    const auto vigiaTela = [vigia, ajusta](QScreen *tela) {
        const QObjectList antes = vigia->children();  // the connections to the screen before
        qDeleteAll(antes);
        if (!tela) return;
        auto *conexoes = new QObject(vigia);
        QObject::connect(tela, &QScreen::availableGeometryChanged, conexoes, ajusta);
        QObject::connect(tela, &QScreen::geometryChanged, conexoes, ajusta);
    };
    vigiaTela(sistema->screen());
    QObject::connect(sistema, &QWindow::screenChanged, vigia, [vigiaTela, ajusta](QScreen *tela) {
        vigiaTela(tela);
        if (tela) ajusta();
    });
}
