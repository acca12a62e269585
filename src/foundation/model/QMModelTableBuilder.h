#pragma once
// Describing a model's table: include this in the model's .cpp, not in headers. It needs no
// JSON header; a table with a transformer (whose functions work on Json) includes
// platform/core/Json.h itself.
//
// Each line of a table names the member once; its property name is the member's name, and its
// JSON key path defaults to that name:
//
//     QM_MODEL_TABLE(QMCommentModel, QMBaseModel) {
//         QM_FIELD(t, commentId, "id");               // text, number, flag, optional, Json, list of texts
//         QM_FIELD(t, supports);                      // key "supports"
//         QM_FIELD(t, isAttend, "data.is_attend");    // a dotted key path reads a nested member
//         QM_NUMBER(t, comments);                     // number or flag: JSON null leaves it 0
//         QM_MODEL_FIELD(t, author);                  // nested object -> model
//         QM_MODEL_LIST(t, replies, "lists");         // list of objects -> models
//         QM_LENIENT_MODEL_LIST(t, rows, "lists");    // the same, passing over objects that do not fit
//         QM_URL(t, avatar, "avatar_url");            // text -> URL
//         QM_MAPPED(t, type, "type", {{"comments", 0}, {"supports", 1}});   // enumeration text -> number
//         QM_TRANSFORMED(t, date, "time", forward, reverse);              // a conversion of its own
//         QM_SETTER(t, tagString, "tag", &Class::setTagString);   // read through a setter
//         QM_EXCLUDED(t, cellHeight);                 // never from JSON; still archived
//         QM_KEY_PATH(t, message, "data.msg");        // an inherited property mapped elsewhere
//         QM_READ_ONLY(t, hasLists);                  // read from JSON, never written to it
//     }
//
// Archives store properties by these names, so renaming a member changes its archive name.
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/model/QMModelValueCoder.h"

#include <string>
#include <type_traits>
#include <utility>

namespace QMModelJson {
// A nested model read from JSON (by `cls`) or from an archive (by its own class); empty when it
// does not fit.
std::shared_ptr<QMBaseModel> model(const QMModelTable& cls, const Json& value, QMModelCoding coding);
// A nested model written as JSON or as an archive.
void setModel(Json& out, const QMBaseModel& model, QMModelCoding coding);
}  // namespace QMModelJson

// Adds a step to the key path that failure log lines name, for as long as it lives.
class QMModelKeyPathStep {
public:
    explicit QMModelKeyPathStep(std::string step);
    ~QMModelKeyPathStep();
    QMModelKeyPathStep(const QMModelKeyPathStep&) = delete;
    QMModelKeyPathStep& operator=(const QMModelKeyPathStep&) = delete;
};

template <class C> class QMModelTableBuilder {
public:
    using Model = C;
    using Describe = void (*)(QMModelTableBuilder<C>&);

    static QMModelTable make(const char* className, const QMModelTable* parent, Describe describe) {
        QMModelTable table;
        table.className = className;
        table.parent = parent;
        if (parent) table.properties = parent->properties;
        if constexpr (!std::is_abstract_v<C>) {
            table.create = [] { return std::static_pointer_cast<QMBaseModel>(std::make_shared<C>()); };
        }
        QMModelTableBuilder<C> builder(table);
        describe(builder);
        return table;
    }

    // The operations below are called through the QM_ macros, which pass the member's name as
    // the property name; calling them directly lets a name and its member disagree.

    // A plain property: text, integer, double, float, flag, optional of those, Json, list of texts.
    template <class T, class D>
    void field(const char* name, T D::*member, std::optional<std::string> keyPath = std::nullopt) {
        static_assert(std::is_base_of_v<D, C>);
        add(name, keyPath ? keyPath : std::optional<std::string>(name),
            [member](QMBaseModel& m, const Json* v, QMModelCoding) {
                return QMModelValueCoder<T>::read(self(m).*member, v);
            },
            [member](const QMBaseModel& m, Json& out, QMModelCoding coding) {
                writeValue(self(m).*member, out, coding);
            });
    }

    // A number or flag that JSON null leaves at its zero value instead of failing the object,
    // for models whose rows the server fills loosely (null counts, null flags). Number texts
    // still give their number; an object or a list still fails.
    template <class T, class D>
        requires(std::is_arithmetic_v<T>)
    void number(const char* name, T D::*member, std::optional<std::string> keyPath = std::nullopt) {
        static_assert(std::is_base_of_v<D, C>);
        add(name, keyPath ? keyPath : std::optional<std::string>(name),
            [member](QMBaseModel& m, const Json* v, QMModelCoding) {
                if (QMModelJson::isNull(v)) { self(m).*member = T{}; return true; }
                return QMModelValueCoder<T>::read(self(m).*member, v);
            },
            [member](const QMBaseModel& m, Json& out, QMModelCoding) {
                QMModelValueCoder<T>::write(self(m).*member, out);
            });
    }

    // A nested object mapped to a model of class M, and back. An object that does not fit M
    // leaves the property empty.
    template <class M, class D>
    void model(const char* name, std::shared_ptr<M> D::*member, std::optional<std::string> keyPath = std::nullopt) {
        static_assert(std::is_base_of_v<D, C>);
        add(name, keyPath ? keyPath : std::optional<std::string>(name),
            [member](QMBaseModel& m, const Json* v, QMModelCoding coding) {
                auto& slot = self(m).*member;
                slot.reset();
                if (QMModelJson::isNull(v)) return true;
                slot = std::dynamic_pointer_cast<M>(QMModelJson::model(M::table(), *v, coding));
                return true;
            },
            [member](const QMBaseModel& m, Json& out, QMModelCoding coding) {
                const auto& slot = self(m).*member;
                if (!slot) QMModelJson::setNull(out);
                else QMModelJson::setModel(out, *slot, coding);
            });
    }

    // A list of objects mapped to models of class M, and back. A list with any element that
    // does not fit M leaves the property empty; read from JSON, a lenient list leaves out only
    // the elements that do not fit.
    template <class M, class D>
    void modelList(const char* name, std::vector<std::shared_ptr<M>> D::*member,
                   std::optional<std::string> keyPath = std::nullopt) {
        addModelList(name, member, std::move(keyPath), false);
    }
    template <class M, class D>
    void lenientModelList(const char* name, std::vector<std::shared_ptr<M>> D::*member,
                          std::optional<std::string> keyPath = std::nullopt) {
        addModelList(name, member, std::move(keyPath), true);
    }
    template <class M, class D>
    void addModelList(const char* name, std::vector<std::shared_ptr<M>> D::*member, std::optional<std::string> keyPath,
                      bool lenient) {
        static_assert(std::is_base_of_v<D, C>);
        add(name, keyPath ? keyPath : std::optional<std::string>(name),
            [member, lenient](QMBaseModel& m, const Json* v, QMModelCoding coding) {
                auto& slot = self(m).*member;
                slot.clear();
                if (!QMModelJson::isArray(v)) return true;
                std::vector<std::shared_ptr<M>> list;
                for (std::size_t i = 0, n = QMModelJson::size(*v); i < n; ++i) {
                    const QMModelKeyPathStep step("[" + std::to_string(i) + "]");
                    const Json& element = QMModelJson::element(*v, i);
                    auto typed = std::dynamic_pointer_cast<M>(QMModelJson::model(M::table(), element, coding));
                    if (!typed && lenient && coding == QMModelCoding::json) continue;
                    if (!typed) return true;   // the whole list maps to nothing
                    list.push_back(std::move(typed));
                }
                slot = std::move(list);
                return true;
            },
            [member](const QMBaseModel& m, Json& out, QMModelCoding coding) {
                QMModelJson::setArray(out);
                for (const auto& nested : self(m).*member) {
                    auto& element = QMModelJson::append(out);
                    if (nested) QMModelJson::setModel(element, *nested, coding);
                }
            });
    }

    // Text to URL and back. Anything but text gives no URL.
    template <class D>
    void url(const char* name, std::string D::*member, std::optional<std::string> keyPath = std::nullopt) {
        static_assert(std::is_base_of_v<D, C>);
        add(name, keyPath ? keyPath : std::optional<std::string>(name),
            [member](QMBaseModel& m, const Json* v, QMModelCoding) {
                self(m).*member = QMModelJson::isString(v) ? QMModelJson::text(*v) : std::string();
                return true;
            },
            [member](const QMBaseModel& m, Json& out, QMModelCoding) {
                const auto& slot = self(m).*member;
                if (slot.empty()) QMModelJson::setNull(out);
                else QMModelJson::setString(out, slot);
            });
    }

    // A fixed mapping from enumeration text to number, and back. A text absent from the mapping
    // gives nothing, which fails the object for a number property.
    template <class T, class D>
    void mapped(const char* name, T D::*member, std::optional<std::string> keyPath,
                std::vector<std::pair<std::string, long long>> mapping) {
        static_assert(std::is_base_of_v<D, C>);
        auto shared = std::make_shared<const std::vector<std::pair<std::string, long long>>>(std::move(mapping));
        add(name, keyPath ? keyPath : std::optional<std::string>(name),
            [member, shared](QMBaseModel& m, const Json* v, QMModelCoding coding) {
                if (coding == QMModelCoding::archive) return QMModelValueCoder<T>::read(self(m).*member, v);
                if (!QMModelJson::isString(v)) return QMModelValueCoder<T>::read(self(m).*member, nullptr);
                const auto text = QMModelJson::text(*v);
                for (const auto& [key, number] : *shared) {
                    if (key == text) {
                        const QMModelJson::Box value(number);
                        return QMModelValueCoder<T>::read(self(m).*member, &value.get());
                    }
                }
                return QMModelValueCoder<T>::read(self(m).*member, nullptr);
            },
            [member, shared](const QMBaseModel& m, Json& out, QMModelCoding coding) {
                QMModelJson::Box number;
                QMModelValueCoder<T>::write(self(m).*member, number.get());
                if (coding == QMModelCoding::archive) { QMModelJson::assign(out, &number.get()); return; }
                QMModelJson::setNull(out);
                if (!QMModelJson::isScalar(&number.get())) return;
                const long long stored = QMModelJson::integerOf(number.get());
                for (const auto& [key, value] : *shared) {
                    if (value == stored) { QMModelJson::setString(out, key); return; }
                }
            });
    }

    // A conversion of the class's own: `forward` turns the JSON value (null for nothing) into the
    // value stored, `reverse` turns the stored value back. Both take and return Json, so a
    // table using them includes platform/core/Json.h.
    template <class T, class D, class Forward, class Reverse>
    void transformed(const char* name, T D::*member, std::optional<std::string> keyPath, Forward forward,
                     Reverse reverse) {
        static_assert(std::is_base_of_v<D, C>);
        add(name, keyPath ? keyPath : std::optional<std::string>(name),
            [member, forward](QMBaseModel& m, const Json* v, QMModelCoding coding) {
                if (coding == QMModelCoding::archive) return QMModelValueCoder<T>::read(self(m).*member, v);
                QMModelJson::Box input;
                QMModelJson::assign(input.get(), v);
                const auto result = forward(input.get());
                return QMModelValueCoder<T>::read(self(m).*member, QMModelJson::isNull(&result) ? nullptr : &result);
            },
            [member, reverse](const QMBaseModel& m, Json& out, QMModelCoding coding) {
                QMModelJson::Box stored;
                QMModelValueCoder<T>::write(self(m).*member, stored.get());
                if (coding == QMModelCoding::archive) { QMModelJson::assign(out, &stored.get()); return; }
                const auto result = reverse(stored.get());
                QMModelJson::assign(out, &result);
            });
    }

    // A property whose setter does more than store the value (parses it, replaces an empty
    // text): JSON and archives are read into a temporary and handed to `set`.
    template <class T, class D, class S>
    void setter(const char* name, T D::*member, std::optional<std::string> keyPath, void (S::*set)(const T&)) {
        static_assert(std::is_base_of_v<D, C> && std::is_base_of_v<S, C>);
        add(name, keyPath ? keyPath : std::optional<std::string>(name),
            [set](QMBaseModel& m, const Json* v, QMModelCoding) {
                T value{};
                if (!QMModelValueCoder<T>::read(value, v)) return false;
                (self(m).*set)(value);
                return true;
            },
            [member](const QMBaseModel& m, Json& out, QMModelCoding coding) {
                writeValue(self(m).*member, out, coding);
            });
    }

    // A property that never comes from JSON (filled on the device); it is still archived.
    template <class T, class D> void excluded(const char* name, T D::*member) {
        static_assert(std::is_base_of_v<D, C>);
        add(name, std::nullopt,
            [member](QMBaseModel& m, const Json* v, QMModelCoding) {
                return QMModelValueCoder<T>::read(self(m).*member, v);
            },
            [member](const QMBaseModel& m, Json& out, QMModelCoding) {
                QMModelValueCoder<T>::write(self(m).*member, out);
            });
    }

    // Maps an inherited property to another key path (std::nullopt excludes it).
    template <class T, class D> void keyPath(const char* name, T D::*, std::optional<std::string> path) {
        static_assert(std::is_base_of_v<D, C>);
        for (auto& p : table_.properties) {
            if (p.name == name) p.keyPath = path;
        }
    }

    // The property is read from JSON but never written back (see QMModelProperty::readOnly).
    template <class T, class D> void readOnly(const char* name, T D::*) {
        static_assert(std::is_base_of_v<D, C>);
        for (auto& p : table_.properties) {
            if (p.name == name) p.readOnly = true;
        }
    }

    // The class's table replaces its parent's: inherited properties not mapped again here are read
    // from the JSON members of their own names.
    void ownTableOnly() {
        for (auto& p : table_.properties) p.keyPath = p.name;
    }

private:
    explicit QMModelTableBuilder(QMModelTable& table) : table_(table) {}

    // JSON carries every property, an empty text as null (as the servers and pages read an
    // absent one); archives keep the text as it is.
    template <class T> static void writeValue(const T& slot, Json& out, QMModelCoding coding) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (coding == QMModelCoding::json && slot.empty()) {
                QMModelJson::setNull(out);
                return;
            }
        }
        QMModelValueCoder<T>::write(slot, out);
    }

    static C& self(QMBaseModel& m) { return static_cast<C&>(m); }
    static const C& self(const QMBaseModel& m) { return static_cast<const C&>(m); }

    void add(const std::string& name, std::optional<std::string> keyPath,
             std::function<bool(QMBaseModel&, const Json*, QMModelCoding)> read,
             std::function<void(const QMBaseModel&, Json&, QMModelCoding)> write) {
        QMModelProperty property{name, std::move(keyPath), std::move(read), std::move(write)};
        for (auto& p : table_.properties) {
            if (p.name == name) { p = std::move(property); return; }
        }
        table_.properties.push_back(std::move(property));
    }

    QMModelTable& table_;
};

// The member named `member` of the class whose table `t` describes.
#define QM_MEMBER_(t, member) &std::remove_reference_t<decltype(t)>::Model::member

// One table line per member: the property takes the member's name, the key path (optional
// where the form allows) follows. See the top of this file.
#define QM_FIELD(t, member, ...) (t).field(#member, QM_MEMBER_(t, member) __VA_OPT__(, ) __VA_ARGS__)
#define QM_NUMBER(t, member, ...) (t).number(#member, QM_MEMBER_(t, member) __VA_OPT__(, ) __VA_ARGS__)
#define QM_MODEL_FIELD(t, member, ...) (t).model(#member, QM_MEMBER_(t, member) __VA_OPT__(, ) __VA_ARGS__)
#define QM_MODEL_LIST(t, member, ...) (t).modelList(#member, QM_MEMBER_(t, member) __VA_OPT__(, ) __VA_ARGS__)
#define QM_LENIENT_MODEL_LIST(t, member, ...) \
    (t).lenientModelList(#member, QM_MEMBER_(t, member) __VA_OPT__(, ) __VA_ARGS__)
#define QM_URL(t, member, ...) (t).url(#member, QM_MEMBER_(t, member) __VA_OPT__(, ) __VA_ARGS__)
// QM_MAPPED(t, member, keyPath, {{"text", number}, ...})
#define QM_MAPPED(t, member, ...) (t).mapped(#member, QM_MEMBER_(t, member), __VA_ARGS__)
// QM_TRANSFORMED(t, member, keyPath, forward, reverse)
#define QM_TRANSFORMED(t, member, ...) (t).transformed(#member, QM_MEMBER_(t, member), __VA_ARGS__)
// QM_SETTER(t, member, keyPath, &Class::setMember)
#define QM_SETTER(t, member, ...) (t).setter(#member, QM_MEMBER_(t, member), __VA_ARGS__)
#define QM_EXCLUDED(t, member) (t).excluded(#member, QM_MEMBER_(t, member))
#define QM_KEY_PATH(t, member, path) (t).keyPath(#member, QM_MEMBER_(t, member), path)
#define QM_READ_ONLY(t, member) (t).readOnly(#member, QM_MEMBER_(t, member))

// Defines a model class's table; the body that follows describes it through `t`. The class is
// registered by name when the program starts, so an archive of it can be restored before
// anything else touches the class; the build keeps every object file that defines a table
// linked (the extern "C" symbol below is the one it asks the linker for).
#define QM_MODEL_TABLE(Class, Parent)                                                              \
    static void Class##_describeTable(QMModelTableBuilder<Class>& t);                              \
    const QMModelTable& Class::table() {                                                           \
        static const QMModelTable table =                                                          \
            QMModelTableBuilder<Class>::make(#Class, &Parent::table(), &Class##_describeTable);     \
        return table;                                                                              \
    }                                                                                              \
    extern "C" const bool QMModelRegistered_##Class = QMModelRegistry::add(#Class, &Class::table); \
    static void Class##_describeTable([[maybe_unused]] QMModelTableBuilder<Class>& t)
