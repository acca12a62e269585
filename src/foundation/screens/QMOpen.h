#pragma once
// Calls what a page made by another folder can be told (a member of QMAdvertBanner or
// QMGroupChatPage): one the page left empty gives an empty result and does nothing.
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
