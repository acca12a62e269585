#include "src/foundation/routes/QMRouter.h"

#include <map>

namespace {

std::map<std::type_index, std::shared_ptr<void>>& registered() {
    static std::map<std::type_index, std::shared_ptr<void>> routes;
    return routes;
}

}  // namespace

void QMRouter::clear() { registered().clear(); }

void QMRouter::place(std::type_index interface, std::shared_ptr<void> routes) {
    if (routes) registered()[interface] = std::move(routes);
    else registered().erase(interface);
}

std::shared_ptr<void> QMRouter::find(std::type_index interface) {
    auto& routes = registered();
    auto found = routes.find(interface);
    return found == routes.end() ? nullptr : found->second;
}
