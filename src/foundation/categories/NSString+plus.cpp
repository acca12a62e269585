#include "src/foundation/categories/NSString+plus.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Format.h"
#include "platform/core/TimeZone.h"
#include "platform/core/URL.h"

#include <cmath>

namespace NSString_plus {

bool isKindOfURL(const std::string& text) {
    const auto url = NSURL::URLWithString(text);
    return url && !url->scheme().empty() && !url->host().empty();
}

std::optional<std::string> stringFromData(const std::string& text) {
    const auto date = NSDateFormatter::parse(text, "yyyy-MM-dd HH:mm", TimeZone::named("Asia/Shanghai"));
    if (!date) return std::nullopt;
    const long age = static_cast<long>(std::fabs(Clock::now() - *date));
    if (age <= 60) return format("%ld秒前", age);
    if (age <= 3600) return format("%ld分钟前", age / 60);
    if (age <= 86400) return format("%ld小时前", age / 3600);
    return NSDateFormatter::format(*date, "MM-dd HH:mm");
}

}  // namespace NSString_plus
