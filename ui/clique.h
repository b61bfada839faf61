// SPDX-License-Identifier: MIT
// The second click of a double click on a page switch.
#pragma once

#include <QObject>
#include <QPointF>

class QWidget;

// After a click switched the page, the second click of a double click would
// land on whatever control of the new page lies under the pointer. Installed
// on the application, it drops that press, its double click and its release:
// the first press on the window after the switch, when the platform pairs it
// with the press before as a double click (same button, no farther than the
// double-click distance, within the double-click interval). Any other press
// is a click of its own.
class SegundoCliqueAposTroca : public QObject {
public:
    explicit SegundoCliqueAposTroca(QWidget *janela);
    // Called when a page switch happens: when a click made it, the next
    // press may be its second; a switch from the keyboard had no click.
    void Arma() { armado_ = soltando_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *janela_;
    // The window's last press, while a press could still pair with it.
    Qt::MouseButton botao_ = Qt::NoButton;
    QPointF onde_;             // its global position
    quint64 instante_ = 0;     // its time
    bool armado_ = false;      // a page switch, with no press since
    bool descartando_ = false; // inside a dropped click, until its release
    bool soltando_ = false;    // the window's last input was a press's release: a switch now is that click's
};
