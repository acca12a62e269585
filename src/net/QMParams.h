#pragma once
// A request's parameters as a struct with a field table, the way models describe their JSON:
//
//     struct JoinParams {
//         std::string activityId;
//         QM_PARAMS(QMParam("act_id", &JoinParams::activityId))
//     };
//
// One table gives both directions: QMParams::json writes the parameters as the request sends
// them (in the table's order, which is the order they go on the wire and are signed in), and
// QMParams::read reads them back from what a server received (the demo server's handlers, the
// tests' fake server), so a renamed key or member changes both sides at once.
//
// A field is written as its value: a text, a number, a flag (as the JSON value), a list of
// texts or numbers (the form's "key[]" entries). A std::optional field that holds nothing is left
// out; QMParamRule::OmitEmpty leaves out an empty text or list too. QMParamsOf(&P::member) writes
// another parameters struct's fields in place (the user's "uid" and "auth_token" before a form's
// own fields).
//
// The writer needs the JSON library at its use only: the templates name Json through a
// defaulted parameter, so a header that declares parameters needs only platform/core/JsonFwd.h.
#include "platform/core/JsonFwd.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

enum class QMParamRule { Always, OmitEmpty };

template <class P, class T> struct QMParamField {
    const char* key;
    T P::*member;
    QMParamRule rule;
};
template <class P, class Q> struct QMParamGroup {
    Q P::*member;
};

template <class P, class T>
constexpr QMParamField<P, T> QMParam(const char* key, T P::*member, QMParamRule rule = QMParamRule::Always) {
    return {key, member, rule};
}
template <class P, class Q> constexpr QMParamGroup<P, Q> QMParamsOf(Q P::*member) { return {member}; }

// The field table of a parameters struct; put it in the struct's body, after its members.
#define QM_PARAMS(...) \
    static constexpr auto fields() { return std::tuple{__VA_ARGS__}; }

// A struct for an endpoint that sends no parameters of its own.
struct QMNoParams {
    QM_PARAMS()
};

namespace QMParams {

template <class P, class = void> struct Described : std::false_type {};
template <class P> struct Described<P, std::void_t<decltype(P::fields())>> : std::true_type {};

namespace detail {
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};

template <class J, class T> void put(J& out, const char* key, const T& value, QMParamRule rule) {
    if constexpr (IsOptional<T>::value) {
        if (value) put(out, key, *value, rule);
    } else {
        if constexpr (IsVector<T>::value || std::is_same_v<T, std::string>) {
            if (rule == QMParamRule::OmitEmpty && value.empty()) return;
        }
        out[key] = value;
    }
}

template <class J, class P, class F> void writeField(J& out, const P& params, const F& field);
template <class J, class P> void writeAll(J& out, const P& params) {
    std::apply([&](const auto&... field) { (writeField(out, params, field), ...); }, P::fields());
}
template <class J, class P, class F> void writeField(J& out, const P& params, const F& field) {
    if constexpr (requires { field.key; }) {
        put(out, field.key, params.*(field.member), field.rule);
    } else {
        writeAll(out, params.*(field.member));
    }
}

// Reads one value from the text a form carries.
template <class T> bool parse(const std::string& text, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        out = text;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (text == "1" || text == "true") out = true;
        else if (text == "0" || text == "false") out = false;
        else return false;
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (text.empty() || *end) return false;
        out = static_cast<T>(value);
        return true;
    } else {
        static_assert(std::is_integral_v<T>, "a parameter is a text, a number, a flag or a list of them");
        char* end = nullptr;
        const long long value = std::strtoll(text.c_str(), &end, 10);
        if (text.empty() || *end) return false;
        out = static_cast<T>(value);
        return true;
    }
}
}  // namespace detail

// The parameters as the request sends them.
template <class P, class J = Json> J json(const P& params) {
    if constexpr (std::is_same_v<P, J>) {
        return params;
    } else {
        J out = J::object();
        detail::writeAll(out, params);
        return out;
    }
}

// What a server received, by key: a form's values in order (a list's entries under "key[]").
struct Received {
    // The value of a key, or nothing where the request left it out.
    std::function<std::optional<std::string>(const std::string& key)> value;
    // The entries of a list.
    std::function<std::vector<std::string>(const std::string& key)> list;
};

// The keys whose values did not read as their fields' types ("start" sent as "abc").
using UnreadKeys = std::vector<std::string>;

namespace detail {
template <class P, class F> void readField(const Received& in, P& params, const F& field, UnreadKeys& bad);
template <class P> void readAll(const Received& in, P& params, UnreadKeys& bad) {
    std::apply([&](const auto&... field) { (readField(in, params, field, bad), ...); }, P::fields());
}
template <class T> void readValue(const Received& in, const char* key, T& member, UnreadKeys& bad) {
    if constexpr (IsOptional<T>::value) {
        typename T::value_type value{};
        if (!in.value(key)) return;
        readValue(in, key, value, bad);
        member = std::move(value);
    } else if constexpr (IsVector<T>::value) {
        for (const auto& text : in.list(key)) {
            typename T::value_type value{};
            if (parse(text, value)) member.push_back(std::move(value));
            else bad.push_back(key);
        }
    } else if (auto text = in.value(key)) {
        if (!parse(*text, member)) bad.push_back(key);
    }
}
template <class P, class F> void readField(const Received& in, P& params, const F& field, UnreadKeys& bad) {
    if constexpr (requires { field.key; }) {
        readValue(in, field.key, params.*(field.member), bad);
    } else {
        readAll(in, params.*(field.member), bad);
    }
}
}  // namespace detail

// The parameters a server received; a key left out keeps its field's initial value, and a
// value that does not read as its field's type is named in `bad` (the field keeps its value).
template <class P> P read(const Received& in, UnreadKeys* bad = nullptr) {
    P params{};
    UnreadKeys unread;
    detail::readAll(in, params, unread);
    if (bad) *bad = std::move(unread);
    return params;
}

}  // namespace QMParams
