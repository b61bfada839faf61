// SPDX-License-Identifier: MIT
// The one kind of thread quilmera-cli has: the reader that reads a block
// ahead and the writer that writes a block while the next one is filled.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace quilmera {

// A thread of its own doing one job, again and again: Pede starts it, Espera
// waits until the job asked for is done (at once when none is). What the
// caller writes before Pede the job sees, and what the job writes the
// caller sees after Espera.
class Ajudante {
public:
    explicit Ajudante(std::function<void()> trabalho);
    ~Ajudante();  // after the job at hand
    Ajudante(const Ajudante &) = delete;
    Ajudante &operator=(const Ajudante &) = delete;

    void Pede();  // the job before it done (Espera)
    void Espera();

private:
    void Laco();

    std::function<void()> trabalho_;
    std::mutex trava_;
    std::condition_variable mudou_;
    bool pedido_ = false;  // guarded by trava_, as fim_
    bool fim_ = false;
    std::thread fio_;  // last, started once the rest is ready
};

}  // namespace quilmera
