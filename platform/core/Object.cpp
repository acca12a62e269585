#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace {

// "app::(anonymous namespace)::QMFoo<int>" -> "QMFoo<int>": class names are flat on the
// platform, so a namespace (or an enclosing class) is not part of the name.
std::string withoutQualifiers(const std::string& name) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(') ++depth;
        else if ((c == '>' || c == ')') && depth > 0) --depth;
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace

const char* classNameOfType(const std::type_info& type) {
    // Names are kept for the life of the process (a node's address never moves in an
    // unordered_map), so the pointer handed out stays valid; the lock lets background
    // threads log class names too.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::string> names;
    std::lock_guard<std::mutex> lock(mutex);
    auto [it, inserted] = names.try_emplace(std::type_index(type));
    if (inserted) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        std::string name = (status == 0 && demangled) ? demangled : type.name();
        std::free(demangled);
        it->second = withoutQualifiers(name);
    }
    return it->second.c_str();
}
