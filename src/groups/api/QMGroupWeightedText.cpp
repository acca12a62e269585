#include "src/groups/api/QMGroupWeightedText.h"

#include "platform/core/Utf16.h"
#include "src/foundation/utils/BVUtil.h"

namespace QMGroupWeightedText {

long weight(const std::string& text) {
    const auto measured = BVUtil::stringLengthWithString(text, 0);
    return measured.empty() ? 0 : measured[0];
}

std::string fittingPrefix(const std::string& text, long maxWeight) {
    const auto measured = BVUtil::stringLengthWithString(text, maxWeight);
    std::size_t cut = measured.size() > 1 ? std::size_t(measured[1]) : 0;
    const auto units = Utf16::toUtf16(text);
    if (cut > 0 && cut < units.size() && units[cut - 1] >= 0xD800 && units[cut - 1] <= 0xDBFF) --cut;
    return Utf16::substringToIndex(text, cut);
}

}  // namespace QMGroupWeightedText
