/*
 * Runs write tasks one at a time on a background thread. encargar queues a task or replaces a
 * waiting one and wakes the thread; trabajar takes the front task, runs it and keeps its result
 * until recoger takes it away. The queue, the busy flag and the results are shared between threads
 * and are touched only under `cerrojo_`.
 */
#include "core/escritor.h"

#include <algorithm>
#include <utility>

namespace comedal {

EscritorFondo::EscritorFondo(std::function<void()> aviso)
    : aviso_(std::move(aviso)), hilo_([this](std::stop_token parar) { trabajar(parar); })
{
}

EscritorFondo::~EscritorFondo()
{
    esperar();
    // Ends the wait for work. `hilo_`, the last member, is destroyed first and joins, so the
    // thread is gone before the mutex and the queue are.
    hilo_.request_stop();
    hay_trabajo_.notify_all();
}

void EscritorFondo::encargar(std::string clave, Tarea tarea)
{
    {
        const std::lock_guard bloqueo(cerrojo_);
        // A task under way has left the queue and is not found: its successor is queued behind it.
        const auto pendiente = std::find_if(cola_.begin(), cola_.end(),
                                            [&](const Encargo& e) { return e.clave == clave; });
        if (pendiente != cola_.end())
            pendiente->tarea = std::move(tarea);
        else
            cola_.push_back({std::move(clave), std::move(tarea)});
    }
    hay_trabajo_.notify_one();
}

void EscritorFondo::esperar()
{
    std::unique_lock bloqueo(cerrojo_);
    // The queue is already empty while its last task runs, hence the flag.
    terminado_.wait(bloqueo, [this] { return cola_.empty() && !escribiendo_; });
}

std::vector<EscritorFondo::Hecho> EscritorFondo::recoger()
{
    const std::lock_guard bloqueo(cerrojo_);
    return std::exchange(hechos_, {});
}

bool EscritorFondo::ocupado() const
{
    const std::lock_guard bloqueo(cerrojo_);
    return !cola_.empty() || escribiendo_;
}

void EscritorFondo::trabajar(std::stop_token parar)
{
    std::unique_lock bloqueo(cerrojo_);
    while (hay_trabajo_.wait(bloqueo, parar, [this] { return !cola_.empty(); })) {
        Encargo encargo = std::move(cola_.front());
        cola_.pop_front();
        escribiendo_ = true;
        // Unlocked during the write, so encargar never waits for the disk.
        bloqueo.unlock();
        std::string error = encargo.tarea();
        bloqueo.lock();
        hechos_.push_back({std::move(encargo.clave), std::move(error)});
        escribiendo_ = false;
        terminado_.notify_all();
        // Called without the lock, since `aviso_` may call recoger. A caller of esperar can wake
        // before it has run.
        if (aviso_) {
            bloqueo.unlock();
            aviso_();
            bloqueo.lock();
        }
    }
}

} // namespace comedal
