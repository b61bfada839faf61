// SPDX-License-Identifier: MIT
// The one kind of thread quilmera-cli has: the reader that reads a block
// ahead and the writer that writes a block while the next one is filled.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace quilmera {

// A thread of its own doing one job, again and again: Pede starts it, Espera
// waits until the job asked for is done (at once when none is). What the
// caller writes before Pede the job sees, and what the job writes the
// caller sees after Espera.
class Ajudante {
public:
    explicit Ajudante(std::function<void()> trabalho) : trabalho_(std::move(trabalho)), fio_(&Ajudante::Laco, this) {}
    ~Ajudante() {  // after the job at hand
        Muda([this] { fim_ = true; });
        fio_.join();
    }
    Ajudante(const Ajudante &) = delete;
    Ajudante &operator=(const Ajudante &) = delete;

    void Pede() {  // the job before it done (Espera)
        Muda([this] { pedido_ = true; });
    }
    void Espera() {
        std::unique_lock<std::mutex> trava(trava_);
        mudou_.wait(trava, [this] { return !pedido_; });
    }

private:
    // Every change of the state under the lock, and every one told to the
    // other side: a change without its notice is a lost wake-up.
    template <typename Mudanca>
    void Muda(Mudanca mudanca) {
        {
            const std::lock_guard<std::mutex> trava(trava_);
            mudanca();
        }
        mudou_.notify_all();
    }
    void Laco() {
        for (;;) {
            {
                std::unique_lock<std::mutex> trava(trava_);
                mudou_.wait(trava, [this] { return pedido_ || fim_; });
                if (!pedido_) return;
            }
            trabalho_();
            Muda([this] { pedido_ = false; });
        }
    }

    std::function<void()> trabalho_;
    std::mutex trava_;
    std::condition_variable mudou_;
    bool pedido_ = false;  // guarded by trava_, as fim_
    bool fim_ = false;
    std::thread fio_;  // last, started once the rest is ready
};

}  // namespace quilmera
