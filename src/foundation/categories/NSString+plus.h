#pragma once
// URL test and relative texts of server dates.
#include <optional>
#include <string>

namespace NSString_plus {

// Whether the text parses as a URL with both a scheme and a host.
bool isKindOfURL(const std::string& text);
// "%ld秒前", "%ld分钟前", "%ld小时前" or "MM-dd HH:mm" for a server text "yyyy-MM-dd HH:mm"
// (Asia/Shanghai); a future date counts like a past one; nothing when the text does not parse.
std::optional<std::string> stringFromData(const std::string& text);

}  // namespace NSString_plus
