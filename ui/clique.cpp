// SPDX-License-Identifier: MIT
#include "clique.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace {

// How far the pointer may stray from a press for the next press to make a
// double click with it, as Qt's own pairing measures it.
qreal Distancia(const QMouseEvent &evento) {
    const QStyleHints *dicas = QGuiApplication::styleHints();
    const bool mouse = evento.device() && evento.device()->type() == QInputDevice::DeviceType::Mouse;
    return mouse ? dicas->mouseDoubleClickDistance() : dicas->touchDoubleTapDistance();
}

}  // namespace

SegundoCliqueAposTroca::SegundoCliqueAposTroca(QWidget *janela) : QObject(janela), janela_(janela) {}

bool SegundoCliqueAposTroca::eventFilter(QObject *objeto, QEvent *evento) {
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease) {
        // A key after the click: what it switches, no click switched.
        if (objeto == janela_->windowHandle() || (objeto->isWidgetType() && static_cast<QWidget *>(objeto)->window() == janela_))
            soltando_ = false;
        return false;
    }
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonDblClick &&
        tipo != QEvent::MouseButtonRelease && tipo != QEvent::MouseMove)
        return false;
    // Taken where the platform hands it to the window, before Qt gives the
    // focus to the control under the pointer.
    if (objeto != janela_->windowHandle()) return false;
    const auto &rato = static_cast<const QMouseEvent &>(*evento);
    // Qt pairs two presses only while the pointer stays near the first; a
    // press elsewhere arrives after a move there.
    const bool longe = std::abs(rato.globalPosition().x() - onde_.x()) > Distancia(rato) ||
                       std::abs(rato.globalPosition().y() - onde_.y()) > Distancia(rato);
    if (tipo == QEvent::MouseMove) {
        if (longe) botao_ = Qt::NoButton;
        return false;
    }
    if (tipo == QEvent::MouseButtonPress) {
        const quint64 intervalo = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        const bool pareado = !longe && rato.button() == botao_ && rato.timestamp() - instante_ < intervalo;
        const bool segundo = armado_ && pareado;
        armado_ = false;
        // A press that makes a double click pairs with no later one.
        botao_ = pareado ? Qt::NoButton : rato.button();
        onde_ = rato.globalPosition();
        instante_ = rato.timestamp();
        descartando_ = segundo;
        soltando_ = false;
        return segundo;
    }
    if (tipo == QEvent::MouseButtonRelease) soltando_ = !descartando_;
    if (!descartando_) return false;
    if (tipo == QEvent::MouseButtonRelease) descartando_ = false;
    return true;
}
