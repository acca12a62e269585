#pragma once
// Calls an opener of another folder's screen (a member of that folder's QM<X>Openers): an
// opener nobody registered gives no screen (an empty result) and does nothing.
#include <functional>
#include <type_traits>
#include <utility>

template <class R, class... Params, class... Args>
R QMOpen(const std::function<R(Params...)>& opener, Args&&... args) {
    if constexpr (std::is_void_v<R>) {
        if (opener) opener(std::forward<Args>(args)...);
    } else {
        if (!opener) return R{};
        return opener(std::forward<Args>(args)...);
    }
}
