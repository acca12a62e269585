#include "src/foundation/utils/QMAccountServices.h"

#include <mutex>

namespace {
// Never destroyed: background work still under way when the process ends (a public-address
// lookup waiting for its reply, say) may read the slot after static destructors have run.
std::mutex& servicesMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::shared_ptr<QMAccountServices>& installed() {
    static auto* services = new std::shared_ptr<QMAccountServices>;
    return *services;
}
}  // namespace

// Read from the page's script thread and the log's queues too, so the slot is locked.
std::shared_ptr<QMAccountServices> QMAccountServices::current() {
    std::lock_guard<std::mutex> lock(servicesMutex());
    return installed();
}

void QMAccountServices::install(std::shared_ptr<QMAccountServices> services) {
    std::lock_guard<std::mutex> lock(servicesMutex());
    installed() = std::move(services);
}
