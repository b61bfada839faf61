// SPDX-License-Identifier: MIT
// The second click of a double click on a page switch.
#pragma once

#include <QObject>

class QWidget;

// After a click switched the page, the second click of a double click would
// land on whatever control of the new page lies under the pointer. Installed
// on the application, it drops that press, its double click and its release:
// a press on the window within the double-click interval of the press that
// switched.
class SegundoCliqueAposTroca : public QObject {
public:
    explicit SegundoCliqueAposTroca(QWidget *janela);
    // Called when a page switch happens: the next press may be its second.
    void Arma() { armado_ = true; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *janela_;
    quint64 ultimaPressao_ = 0;  // time of the window's last press
    bool armado_ = false;        // a page switch, with no press since
    bool descartando_ = false;   // inside a dropped click, until its release
};
