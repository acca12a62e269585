#include "tools/demo-server/DemoReplyKey.h"

#include <cstdio>
#include <cstdlib>

const std::string* demoModelKey(const QMModelProperty* property) {
    if (!property || !property->keyPath) return nullptr;
    if (property->keyPath->empty() || property->keyPath->find('.') != std::string::npos) return nullptr;
    return &*property->keyPath;
}

const std::string& demoCheckedModelKey(const QMModelTable& table, const char* member) {
    const QMModelProperty* property = table.property(member);
    if (const std::string* key = demoModelKey(property)) return *key;
    // A handler names a key its model does not read as a plain key: the reply would no longer
    // be what the app reads, so the server does not start.
    std::fprintf(stderr, "demo server: %s %s the member %s\n", table.className.c_str(),
                 property ? "reads no plain key for" : "has no table line for", member);
    std::abort();
}
