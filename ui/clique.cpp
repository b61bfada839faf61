// SPDX-License-Identifier: MIT
#include "clique.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

SegundoCliqueAposTroca::SegundoCliqueAposTroca(QWidget *janela) : QObject(janela), janela_(janela) {}

bool SegundoCliqueAposTroca::eventFilter(QObject *objeto, QEvent *evento) {
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonDblClick && tipo != QEvent::MouseButtonRelease)
        return false;
    // Taken where the platform hands it to the window, before Qt gives the
    // focus to the control under the pointer.
    if (objeto != janela_->windowHandle()) return false;
    const quint64 instante = static_cast<QMouseEvent *>(evento)->timestamp();
    if (tipo == QEvent::MouseButtonPress) {
        const bool segundo = armado_ && instante - ultimaPressao_ <=
                                            static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        armado_ = false;
        ultimaPressao_ = instante;
        descartando_ = segundo;
        return segundo;
    }
    if (!descartando_) return false;
    if (tipo == QEvent::MouseButtonRelease) descartando_ = false;
    return true;
}
