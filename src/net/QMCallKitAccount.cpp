#include "src/net/QMCallKitAccount.h"

#include <mutex>

namespace {
// Never destroyed: a logout from work still under way when the process ends may read the slot
// after static destructors have run.
std::mutex& accountMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::shared_ptr<QMCallKitAccount>& installed() {
    static auto* account = new std::shared_ptr<QMCallKitAccount>;
    return *account;
}
}  // namespace

std::shared_ptr<QMCallKitAccount> QMCallKitAccount::current() {
    std::lock_guard<std::mutex> lock(accountMutex());
    return installed();
}

void QMCallKitAccount::install(std::shared_ptr<QMCallKitAccount> account) {
    std::lock_guard<std::mutex> lock(accountMutex());
    installed() = std::move(account);
}
