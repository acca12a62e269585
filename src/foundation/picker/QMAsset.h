#pragma once
// One picked library item, handed back to the picker's caller by its library URL.
#include "platform/core/Object.h"

#include <memory>
#include <string>

class QMAsset : public Object {
public:
    QMAsset() = default;
    explicit QMAsset(std::string url) : url(std::move(url)) {}

    std::string url;   // the item's asset URL

    // Same object, or URLs equal as the picker compares them.
    bool isEqual(const std::shared_ptr<Object>& other) const;
    bool isEqualToAsset(const std::shared_ptr<Object>& other) const;
    // Scheme and host compared without regard to case; path, port and query exactly.
    static bool sameURL(const std::string& a, const std::string& b);
};
