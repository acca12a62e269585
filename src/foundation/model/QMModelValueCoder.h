#pragma once
// How a model property of each C++ type is read from and written to JSON. Number properties
// accept number texts ("12" gives 12), text properties take numbers as their description, and
// JSON null is "nothing": it empties a text, list or optional, and fails a number or flag.
//
// Only the out-of-line primitives of QMModelJson touch JSON values, so a model's source that
// describes its table needs no JSON header (a model with Json members includes it itself).
#include "platform/core/JsonFwd.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace QMModelJson {

// Present and neither null, an object nor a list: what a number, flag or text can be read from.
bool isScalar(const Json* v);
// Missing or JSON null.
bool isNull(const Json* v);
bool isArray(const Json* v);
bool isString(const Json* v);
// "null", "object", "array", "string", "boolean" or "number", for log lines.
const char* kindName(const Json* v);

// Scalar conversions (see platform/core/Value.h). Integers: a fraction truncates, a value that
// is not finite gives 0, texts are read by their leading digits, and unsigned values keep
// their bits.
long long integerOf(const Json& v);
double doubleOf(const Json& v);
bool boolOf(const Json& v);
std::string stringOf(const Json& v);
// The text of a JSON text value.
std::string text(const Json& v);

std::size_t size(const Json& array);
const Json& element(const Json& array, std::size_t index);

void setNull(Json& out);
void setInteger(Json& out, long long value);
void setUnsigned(Json& out, unsigned long long value);
void setDouble(Json& out, double value);
void setBool(Json& out, bool value);
void setString(Json& out, const std::string& value);
void setArray(Json& out);   // an empty list
Json& append(Json& array);  // a null element added at the end
void assign(Json& out, const Json* value);   // a copy, null for nothing
// A JSON value owned on the heap, for code that must hold one without the JSON header.
class Box {
public:
    Box();
    explicit Box(long long number);
    ~Box();
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;
    Json& get() { return *value_; }
    const Json& get() const { return *value_; }

private:
    std::unique_ptr<Json> value_;
};

}  // namespace QMModelJson

template <class T> struct QMModelValueCoder;

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct QMModelValueCoder<T> {
    static bool read(T& slot, const Json* v) {
        if (!QMModelJson::isScalar(v)) return false;
        slot = static_cast<T>(QMModelJson::integerOf(*v));
        return true;
    }
    static void write(const T& slot, Json& out) {
        if constexpr (std::is_unsigned_v<T>) QMModelJson::setUnsigned(out, slot);
        else QMModelJson::setInteger(out, slot);
    }
};

template <class T>
    requires std::is_floating_point_v<T>
struct QMModelValueCoder<T> {
    static bool read(T& slot, const Json* v) {
        if (!QMModelJson::isScalar(v)) return false;
        slot = static_cast<T>(QMModelJson::doubleOf(*v));
        return true;
    }
    static void write(const T& slot, Json& out) { QMModelJson::setDouble(out, static_cast<double>(slot)); }
};

template <> struct QMModelValueCoder<bool> {
    static bool read(bool& slot, const Json* v) {
        if (!QMModelJson::isScalar(v)) return false;
        slot = QMModelJson::boolOf(*v);
        return true;
    }
    static void write(const bool& slot, Json& out) { QMModelJson::setBool(out, slot); }
};

template <> struct QMModelValueCoder<std::string> {
    static bool read(std::string& slot, const Json* v) {
        if (!QMModelJson::isScalar(v)) slot.clear();
        else slot = QMModelJson::stringOf(*v);
        return true;
    }
    static void write(const std::string& slot, Json& out) { QMModelJson::setString(out, slot); }
};

// Any JSON value as it stands (number objects, dictionaries, lists).
template <> struct QMModelValueCoder<Json> {
    static bool read(Json& slot, const Json* v) {
        QMModelJson::assign(slot, v);
        return true;
    }
    static void write(const Json& slot, Json& out) { QMModelJson::assign(out, &slot); }
};

// An optional value: nothing empties it, a value that does not fit fails the object.
template <class T> struct QMModelValueCoder<std::optional<T>> {
    static bool read(std::optional<T>& slot, const Json* v) {
        if (QMModelJson::isNull(v)) { slot.reset(); return true; }
        T value{};
        if (!QMModelValueCoder<T>::read(value, v)) return false;
        slot = std::move(value);
        return true;
    }
    static void write(const std::optional<T>& slot, Json& out) {
        if (!slot) { QMModelJson::setNull(out); return; }
        QMModelValueCoder<T>::write(*slot, out);
    }
};

// A list of plain values. Elements that do not fit are left out.
template <class T> struct QMModelValueCoder<std::vector<T>> {
    static bool read(std::vector<T>& slot, const Json* v) {
        slot.clear();
        if (!QMModelJson::isArray(v)) return true;
        for (std::size_t i = 0, n = QMModelJson::size(*v); i < n; ++i) {
            T value{};
            if (QMModelValueCoder<T>::read(value, &QMModelJson::element(*v, i))) slot.push_back(std::move(value));
        }
        return true;
    }
    static void write(const std::vector<T>& slot, Json& out) {
        QMModelJson::setArray(out);
        for (const auto& value : slot) QMModelValueCoder<T>::write(value, QMModelJson::append(out));
    }
};
