#include "platform/core/Format.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"

namespace {

struct Directive {
    std::string flags;
    int width = -1;
    int precision = -1;
    char conversion = 0;
};

long long asSigned(const FormatArg::Storage& v) {
    if (auto p = std::get_if<long long>(&v)) return *p;
    if (auto p = std::get_if<unsigned long long>(&v)) return static_cast<long long>(*p);
    if (auto p = std::get_if<double>(&v)) {
        if (std::isnan(*p)) return 0;
        if (*p >= 9.2233720368547758e18) return INT64_MAX;
        if (*p <= -9.2233720368547758e18) return INT64_MIN;
        return static_cast<long long>(*p);
    }
    if (auto p = std::get_if<std::string>(&v)) return longLongValue(std::string_view(*p));
    return 0;
}

unsigned long long asUnsigned(const FormatArg::Storage& v) {
    if (auto p = std::get_if<unsigned long long>(&v)) return *p;
    return static_cast<unsigned long long>(asSigned(v));
}

double asDouble(const FormatArg::Storage& v) {
    if (auto p = std::get_if<double>(&v)) return *p;
    if (auto p = std::get_if<long long>(&v)) return static_cast<double>(*p);
    if (auto p = std::get_if<unsigned long long>(&v)) return static_cast<double>(*p);
    if (auto p = std::get_if<std::string>(&v)) return doubleValue(std::string_view(*p));
    return 0.0;
}

std::string describeArg(const FormatArg::Storage& v) {
    if (auto p = std::get_if<std::string>(&v)) return *p;
    if (auto p = std::get_if<long long>(&v)) return std::to_string(*p);
    if (auto p = std::get_if<unsigned long long>(&v)) return std::to_string(*p);
    if (auto p = std::get_if<double>(&v)) return describeNumber(*p);
    return "(null)";
}

std::string printfDirective(const Directive& s, const char* length, char conversion) {
    std::string f = "%" + s.flags;
    if (s.width >= 0) f += std::to_string(s.width);
    if (s.precision >= 0) f += "." + std::to_string(s.precision);
    f += length;
    f += conversion;
    return f;
}

template <class T> std::string printfOne(const std::string& directive, T value) {
    char buf[128];
    int n = std::snprintf(buf, sizeof buf, directive.c_str(), value);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < sizeof buf) return std::string(buf, static_cast<std::size_t>(n));
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), directive.c_str(), value);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

// Pads a text to the width counted in UTF-16 units, as the platform padded "%@".
std::string pad(std::string text, const Directive& s) {
    if (s.width < 0) return text;
    const std::size_t len = Utf16::length(text);
    if (len >= static_cast<std::size_t>(s.width)) return text;
    const std::string fill(static_cast<std::size_t>(s.width) - len, ' ');
    return s.flags.find('-') != std::string::npos ? text + fill : fill + text;
}

void appendUnit(std::string& out, unsigned long long unit) {
    const char16_t u = static_cast<char16_t>(unit & 0xFFFF);
    out += Utf16::fromUtf16(std::u16string_view(&u, 1));
}

}  // namespace

FormatArg::FormatArg(const Json& j) {
    switch (j.type()) {
    case Json::value_t::number_integer: v_ = static_cast<long long>(j.get<std::int64_t>()); break;
    case Json::value_t::number_unsigned: v_ = static_cast<unsigned long long>(j.get<std::uint64_t>()); break;
    case Json::value_t::number_float: v_ = j.get<double>(); break;
    case Json::value_t::boolean: v_ = static_cast<long long>(j.get<bool>()); break;
    default: v_ = describe(j); break;
    }
}

std::string formatArgs(std::string_view fmt, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(fmt.size() + 16 * args.size());
    std::size_t next = 0;
    const FormatArg missing;
    auto take = [&](int position) -> const FormatArg& {
        const std::size_t index = position > 0 ? static_cast<std::size_t>(position - 1) : next++;
        return index < args.size() ? args[index] : missing;
    };
    std::size_t i = 0;
    while (i < fmt.size()) {
        const char c = fmt[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        const std::size_t start = i++;
        if (i < fmt.size() && fmt[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        Directive s;
        int position = 0;
        // A leading "n$" picks the argument by position.
        {
            std::size_t j = i;
            int n = 0;
            while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9') n = n * 10 + (fmt[j++] - '0');
            if (j > i && j < fmt.size() && fmt[j] == '$') {
                position = n;
                i = j + 1;
            }
        }
        while (i < fmt.size() && std::string_view("-+ 0#'").find(fmt[i]) != std::string_view::npos) {
            if (fmt[i] != '\'') s.flags += fmt[i];
            ++i;
        }
        if (i < fmt.size() && fmt[i] == '*') {
            s.width = static_cast<int>(asSigned(take(0).storage()));
            if (s.width < 0) {
                s.flags += '-';
                s.width = -s.width;
            }
            ++i;
        } else {
            int w = -1;
            while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') w = (w < 0 ? 0 : w) * 10 + (fmt[i++] - '0');
            s.width = w > 4096 ? 4096 : w;
        }
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            if (i < fmt.size() && fmt[i] == '*') {
                const long long p = asSigned(take(0).storage());
                s.precision = p < 0 ? -1 : static_cast<int>(p > 4096 ? 4096 : p);
                ++i;
            } else {
                int p = 0;
                while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') p = p * 10 + (fmt[i++] - '0');
                s.precision = p > 4096 ? 4096 : p;
            }
        }
        while (i < fmt.size() && std::string_view("hlqztjL").find(fmt[i]) != std::string_view::npos) ++i;
        if (i >= fmt.size()) {
            out.append(fmt.substr(start));  // a lone trailing '%' stays as written
            break;
        }
        s.conversion = fmt[i++];
        switch (s.conversion) {
        case 'd':
        case 'i': out += printfOne(printfDirective(s, "ll", 'd'), asSigned(take(position).storage())); break;
        case 'u':
        case 'x':
        case 'X':
        case 'o': out += printfOne(printfDirective(s, "ll", s.conversion), asUnsigned(take(position).storage())); break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A': out += printfOne(printfDirective(s, "", s.conversion), asDouble(take(position).storage())); break;
        case 'c': {
            const auto& v = take(position).storage();
            std::string ch(1, static_cast<char>(asSigned(v) & 0xFF));
            if (static_cast<unsigned char>(ch[0]) >= 0x80) ch = "\xEF\xBF\xBD";
            out += pad(ch, s);
            break;
        }
        case 'C': {
            std::string ch;
            appendUnit(ch, asUnsigned(take(position).storage()));
            out += pad(ch, s);
            break;
        }
        case 's':
        case '@': {
            std::string text = describeArg(take(position).storage());
            if (s.precision >= 0) text = Utf16::prefixFittingUnits(text, static_cast<std::size_t>(s.precision));
            out += pad(std::move(text), s);
            break;
        }
        case 'p': out += printfOne(printfDirective(s, "ll", 'x'), asUnsigned(take(position).storage())); break;
        default:
            // Unknown conversions are printed as written rather than guessed at.
            out.append(fmt.substr(start, i - start));
            break;
        }
    }
    return out;
}
