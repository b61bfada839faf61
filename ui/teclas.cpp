// SPDX-License-Identifier: MIT
#include "teclas.h"

#include "plataforma.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

std::optional<char32_t> CaractereDaTecla(const QKeyEvent &tecla) {
    const bool controle = tecla.modifiers() & Qt::ControlModifier;
    switch (tecla.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    // X11 and Wayland give Delete the text DEL (U+007F); the key types
    // nothing, as on Windows, and deletes, cuts (Shift) or deletes a word (Ctrl).
    case Qt::Key_Delete: return std::nullopt;
    case Qt::Key_Backspace: return controle ? 127 : 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    // Ctrl with a letter types its control character (Ctrl+C is 3), whatever
    // text the platform puts in the event.
    if (controle && tecla.key() >= Qt::Key_A && tecla.key() <= Qt::Key_Z)
        return static_cast<char32_t>(tecla.key() - Qt::Key_A + 1);
    const QList<uint> caracteres = tecla.text().toUcs4();
    if (caracteres.isEmpty()) return std::nullopt;
    return static_cast<char32_t>(caracteres.front());
}

bool TeclasDoFormulario::eventFilter(QObject *objeto, QEvent *evento) {
    if (evento->type() != QEvent::KeyPress) return false;
    const auto &tecla = static_cast<const QKeyEvent &>(*evento);
    if (auto *campo = qobject_cast<QLineEdit *>(objeto)) {
        // Ctrl+H types a backspace, which Qt's field, taking no text typed
        // with Ctrl, would leave undone.
        if (tecla.key() == Qt::Key_Backspace || CaractereDaTecla(tecla) != U'\b') return false;
        campo->backspace();
        return true;
    }
    // Qt's push buttons take Enter only inside dialogs, and there only by
    // drawing themselves as default buttons, which costs their captions room.
    auto *botao = qobject_cast<QPushButton *>(objeto);
    if (!botao || (tecla.key() != Qt::Key_Return && tecla.key() != Qt::Key_Enter) ||
        (tecla.modifiers() & ~Qt::KeypadModifier))
        return false;
    if (!RepeticaoDoEnter(tecla)) botao->click();
    return true;
}

bool TeclasSeguradas::eventFilter(QObject *objeto, QEvent *evento) {
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::ApplicationDeactivate || tipo == QEvent::WindowBlocked || tipo == QEvent::WindowUnblocked) {
        // A key let go in another program's window, or in one a box has just
        // blocked (Qt drops its keys unseen), is never seen let go here.
        teclas_.clear();
        return false;
    }
    if ((tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease) || !objeto->isWindowType()) return false;
    const auto &tecla = static_cast<const QKeyEvent &>(*evento);
    Estado &estado = teclas_[tecla.nativeScanCode() ? tecla.nativeScanCode() : static_cast<quint32>(tecla.key())];
    if (tipo == QEvent::KeyRelease) {
        // A release Qt knows to be a repeat's leaves the key down.
        estado.abaixo = tecla.isAutoRepeat();
        estado.soltaEm = tecla.timestamp();
        return false;
    }
    const bool repetida = TeclaRepetida(tecla, estado.abaixo, tecla.timestamp() != 0 && tecla.timestamp() == estado.soltaEm);
    estado.abaixo = true;
    switch (tecla.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select: return repetida && qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    default: return false;
    }
}
