#include "src/foundation/picker/QMAsset.h"

#include "platform/core/URL.h"

#include <algorithm>
#include <cctype>

namespace {
std::string lowerAscii(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

bool QMAsset::sameURL(const std::string& a, const std::string& b) {
    if (a == b) return true;
    auto ua = NSURL::URLWithString(a), ub = NSURL::URLWithString(b);
    if (!ua || !ub) return false;
    return lowerAscii(ua->scheme()) == lowerAscii(ub->scheme()) && lowerAscii(ua->host()) == lowerAscii(ub->host()) && ua->path() == ub->path() &&
           ua->port() == ub->port() && ua->query() == ub->query();
}

bool QMAsset::isEqualToAsset(const std::shared_ptr<Object>& other) const {
    auto asset = std::dynamic_pointer_cast<QMAsset>(other);
    return asset && sameURL(url, asset->url);
}

bool QMAsset::isEqual(const std::shared_ptr<Object>& other) const {
    if (other.get() == this) return true;
    return isEqualToAsset(other);
}
