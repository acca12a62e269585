// A request's parameters read by the app's own description of them.
#include "tools/demo-server/DemoApi.h"

#include "platform/core/Value.h"

#include <string_view>

QMParams::Received demoReceived(const DemoRequest& r) {
    QMParams::Received in;
    in.value = [&r](const std::string& key) -> std::optional<std::string> {
        for (const auto& [name, value] : r.params) {
            if (name == key) return value;
        }
        return std::nullopt;
    };
    in.list = [&r](const std::string& key) {
        std::vector<std::string> entries;
        const std::string listed = key + "[]";
        for (const auto& [name, value] : r.params) {
            if (name == listed) entries.push_back(value);
        }
        return entries;
    };
    return in;
}

std::optional<long long> demoWholeNumber(const std::string& text) {
    std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i >= text.size() || text.size() > 18) return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    }
    return std::stoll(text);
}

long long demoNumber(const std::string& text, long long fallback) {
    return text.empty() ? fallback : longLongValue(std::string_view(text));
}
