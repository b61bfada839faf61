// SPDX-License-Identifier: MIT
#include "ajudante.h"

#include <utility>

namespace quilmera {

Ajudante::Ajudante(std::function<void()> trabalho) : trabalho_(std::move(trabalho)), fio_(&Ajudante::Laco, this) {}

Ajudante::~Ajudante() {
    {
        const std::lock_guard<std::mutex> trava(trava_);
        fim_ = true;
    }
    mudou_.notify_all();
    // Laco uses this object's members, so the thread must end before they go.
    fio_.join();
}

void Ajudante::Pede() {
    {
        const std::lock_guard<std::mutex> trava(trava_);
        pedido_ = true;
    }
    mudou_.notify_all();
}

void Ajudante::Espera() {
    std::unique_lock<std::mutex> trava(trava_);
    mudou_.wait(trava, [this] { return !pedido_; });
}

void Ajudante::Laco() {
    for (;;) {
        {
            std::unique_lock<std::mutex> trava(trava_);
            mudou_.wait(trava, [this] { return pedido_ || fim_; });
            // With both flags set the job still runs; the next pass, finding pedido_ cleared, ends
            // the thread.
            if (!pedido_) return;
        }
        trabalho_();
        {
            const std::lock_guard<std::mutex> trava(trava_);
            // Cleared only after the job, so Espera covers its whole run; a Pede made meanwhile is
            // erased here.
            pedido_ = false;
        }
        mudou_.notify_all();
    }
}

}  // namespace quilmera
