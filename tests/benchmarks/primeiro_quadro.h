// SPDX-License-Identifier: MIT
// The start-up probe of the start-up benchmark: once the main window has
// painted its first frame, prints the moment (CLOCK_MONOTONIC, nanoseconds)
// on standard output and ends the program.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

// Watches every paint of the application, not the window's own: a window
// whose body is covered by a child (Quilmera's scroll area) gets no paint
// event of its own, only its children do. The first paint of any widget of
// the window starts its first frame.
class PrimeiroQuadro : public QObject {
public:
    explicit PrimeiroQuadro(QWidget *janela) : QObject(janela), janela_(janela) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (evento->type() == QEvent::Paint && !visto_ && objeto->isWidgetType() &&
            static_cast<QWidget *>(objeto)->window() == janela_) {
            visto_ = true;
            // The widgets of one frame are painted in one go, and then the
            // frame goes to the screen; the queued call runs once that flush
            // is done.
            QTimer::singleShot(0, this, [] {
                timespec agora{};
                clock_gettime(CLOCK_MONOTONIC, &agora);
                std::printf("first-frame %lld\n", static_cast<long long>(agora.tv_sec) * 1000000000LL + agora.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QWidget *janela_;
    bool visto_ = false;
};
