#pragma once
// stringWithFormat: for C++. The format string uses printf specifiers ("%d", "%ld", "%zd",
// "%lu", "%lld", "%.1f", "%.2f", "%02d", "%x", "%s", "%c", "%%") plus "%@" for an object's
// description, and positional forms ("%1$@", "%2$ld") as localized texts use them.
//
// Arguments are checked, not trusted: each one is captured with its real type, so a mismatch
// cannot read garbage. A number given to "%@" prints its description, a text given to "%d"
// is read as its integer value, a double given to "%d" is truncated, an integer given to "%f"
// is widened. A missing argument prints "(null)" for "%@" and "%s" and nothing otherwise.
// Length modifiers (h, hh, l, ll, q, z, t, j, L) are accepted and do not change the value.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/JsonFwd.h"

class FormatArg {
public:
    struct Null {};
    using Storage = std::variant<Null, long long, unsigned long long, double, std::string>;

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool b) : v_(static_cast<long long>(b)) {}
    FormatArg(char c) : v_(static_cast<long long>(c)) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, bool> &&
                                            !std::is_same_v<T, char>, int> = 0>
    FormatArg(T n) : v_(static_cast<long long>(n)) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>,
                                        int> = 0>
    FormatArg(T n) : v_(static_cast<unsigned long long>(n)) {}
    template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    FormatArg(T e) : v_(static_cast<long long>(e)) {}
    FormatArg(float d) : v_(static_cast<double>(d)) {}
    FormatArg(double d) : v_(d) {}
    FormatArg(long double d) : v_(static_cast<double>(d)) {}
    FormatArg(const char* s) { if (s) v_ = std::string(s); }
    FormatArg(std::string s) : v_(std::move(s)) {}
    FormatArg(std::string_view s) : v_(std::string(s)) {}
    // Json prints its "%@" description (numbers as numbers, texts as texts, null as "<null>").
    FormatArg(const Json& j);

    const Storage& storage() const { return v_; }

private:
    Storage v_;
};

std::string formatArgs(std::string_view fmt, const std::vector<FormatArg>& args);

template <class... Args> std::string format(std::string_view fmt, const Args&... args) {
    return formatArgs(fmt, std::vector<FormatArg>{FormatArg(args)...});
}
