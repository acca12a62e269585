#include "src/foundation/utils/QMAccountServices.h"

#include <mutex>

namespace {
std::mutex& servicesMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<QMAccountServices>& installed() {
    static std::shared_ptr<QMAccountServices> services;
    return services;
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
