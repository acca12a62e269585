#pragma once
// How a model property of each C++ type is read from and written to JSON. Number properties
// accept number texts ("12" gives 12), text properties take numbers as their description, and
// JSON null is "nothing": it empties a text, list or optional, and fails a number or flag.
#include "platform/core/Json.h"
#include "platform/core/Value.h"

#include <cmath>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

template <class T> struct QMModelValueCoder;

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct QMModelValueCoder<T> {
    static bool read(T& slot, const Json* v) {
        if (!v || v->is_null() || v->is_object() || v->is_array()) return false;
        if (v->is_number_float()) {
            const double d = v->get<double>();
            slot = std::isfinite(d) ? static_cast<T>(d) : T{};
        } else if (v->is_number()) {
            slot = v->is_number_unsigned() ? static_cast<T>(v->get<unsigned long long>())
                                           : static_cast<T>(v->get<long long>());
        } else {
            slot = static_cast<T>(longLongValue(*v));
        }
        return true;
    }
    static void write(const T& slot, Json& out) {
        if constexpr (std::is_unsigned_v<T>) out = static_cast<unsigned long long>(slot);
        else out = static_cast<long long>(slot);
    }
};

template <class T>
    requires std::is_floating_point_v<T>
struct QMModelValueCoder<T> {
    static bool read(T& slot, const Json* v) {
        if (!v || v->is_null() || v->is_object() || v->is_array()) return false;
        slot = static_cast<T>(doubleValue(*v));
        return true;
    }
    static void write(const T& slot, Json& out) { out = static_cast<double>(slot); }
};

template <> struct QMModelValueCoder<bool> {
    static bool read(bool& slot, const Json* v) {
        if (!v || v->is_null() || v->is_object() || v->is_array()) return false;
        slot = boolValue(*v);
        return true;
    }
    static void write(const bool& slot, Json& out) { out = slot; }
};

template <> struct QMModelValueCoder<std::string> {
    static bool read(std::string& slot, const Json* v) {
        if (!v || v->is_null() || v->is_object() || v->is_array()) slot.clear();
        else slot = stringValue(*v);
        return true;
    }
    static void write(const std::string& slot, Json& out) { out = slot; }
};

// Any JSON value as it stands (number objects, dictionaries, lists).
template <> struct QMModelValueCoder<Json> {
    static bool read(Json& slot, const Json* v) {
        slot = v ? *v : Json(nullptr);
        return true;
    }
    static void write(const Json& slot, Json& out) { out = slot; }
};

// An optional value: nothing empties it, a value that does not fit fails the object.
template <class T> struct QMModelValueCoder<std::optional<T>> {
    static bool read(std::optional<T>& slot, const Json* v) {
        if (!v || v->is_null()) { slot.reset(); return true; }
        T value{};
        if (!QMModelValueCoder<T>::read(value, v)) return false;
        slot = std::move(value);
        return true;
    }
    static void write(const std::optional<T>& slot, Json& out) {
        if (!slot) { out = nullptr; return; }
        QMModelValueCoder<T>::write(*slot, out);
    }
};

// A list of plain values. Elements that do not fit are left out.
template <class T> struct QMModelValueCoder<std::vector<T>> {
    static bool read(std::vector<T>& slot, const Json* v) {
        slot.clear();
        if (!v || !v->is_array()) return true;
        for (const auto& element : *v) {
            T value{};
            if (QMModelValueCoder<T>::read(value, &element)) slot.push_back(std::move(value));
        }
        return true;
    }
    static void write(const std::vector<T>& slot, Json& out) {
        out = Json::array();
        for (const auto& value : slot) {
            Json element;
            QMModelValueCoder<T>::write(value, element);
            out.push_back(std::move(element));
        }
    }
};
