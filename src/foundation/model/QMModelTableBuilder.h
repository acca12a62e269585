#pragma once
// Describing a model's table: include this in the model's .cpp, not in headers.
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/model/QMModelValueCoder.h"

#include <type_traits>
#include <utility>

template <class C> class QMModelTableBuilder {
public:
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

    // A plain property: text, integer, double, float, flag, optional of those, Json, list of texts.
    // Without a key path the property is read from the JSON member of its own name.
    template <class T, class D>
    void field(const std::string& name, T D::*member, std::optional<std::string> keyPath = std::nullopt) {
        static_assert(std::is_base_of_v<D, C>);
        add(name, keyPath ? keyPath : std::optional<std::string>(name),
            [member](QMBaseModel& m, const Json* v, QMModelCoding) {
                return QMModelValueCoder<T>::read(self(m).*member, v);
            },
            [member](const QMBaseModel& m, Json& out, QMModelCoding) {
                QMModelValueCoder<T>::write(self(m).*member, out);
            });
    }

    // A nested object mapped to a model of class M, and back. An object that does not fit M
    // leaves the property empty.
    template <class M, class D>
    void model(const std::string& name, std::shared_ptr<M> D::*member,
               std::optional<std::string> keyPath = std::nullopt) {
        static_assert(std::is_base_of_v<D, C>);
        add(name, keyPath ? keyPath : std::optional<std::string>(name),
            [member](QMBaseModel& m, const Json* v, QMModelCoding coding) {
                auto& slot = self(m).*member;
                slot.reset();
                if (!v) return true;
                auto nested = coding == QMModelCoding::json ? QMModelAdapter::modelOfClass(M::table(), *v)
                                                            : QMModelAdapter::unarchive(*v);
                slot = std::dynamic_pointer_cast<M>(nested);
                return true;
            },
            [member](const QMBaseModel& m, Json& out, QMModelCoding coding) {
                const auto& slot = self(m).*member;
                if (!slot) { out = nullptr; return; }
                out = coding == QMModelCoding::json ? QMModelAdapter::JSONDictionaryFromModel(*slot)
                                                    : QMModelAdapter::archive(*slot);
            });
    }

    // A list of objects mapped to models of class M, and back. A list with any element that
    // does not fit M leaves the property empty.
    template <class M, class D>
    void modelList(const std::string& name, std::vector<std::shared_ptr<M>> D::*member,
                   std::optional<std::string> keyPath = std::nullopt) {
        static_assert(std::is_base_of_v<D, C>);
        add(name, keyPath ? keyPath : std::optional<std::string>(name),
            [member](QMBaseModel& m, const Json* v, QMModelCoding coding) {
                auto& slot = self(m).*member;
                slot.clear();
                if (!v || !v->is_array()) return true;
                std::vector<std::shared_ptr<M>> list;
                for (const auto& element : *v) {
                    auto nested = coding == QMModelCoding::json ? QMModelAdapter::modelOfClass(M::table(), element)
                                                                : QMModelAdapter::unarchive(element);
                    auto typed = std::dynamic_pointer_cast<M>(nested);
                    if (!typed) return true;   // the whole list maps to nothing
                    list.push_back(std::move(typed));
                }
                slot = std::move(list);
                return true;
            },
            [member](const QMBaseModel& m, Json& out, QMModelCoding coding) {
                out = Json::array();
                for (const auto& nested : self(m).*member) {
                    if (!nested) { out.push_back(nullptr); continue; }
                    out.push_back(coding == QMModelCoding::json ? QMModelAdapter::JSONDictionaryFromModel(*nested)
                                                                : QMModelAdapter::archive(*nested));
                }
            });
    }

    // Text to URL and back. Anything but text gives no URL.
    template <class D>
    void url(const std::string& name, std::string D::*member, std::optional<std::string> keyPath = std::nullopt) {
        static_assert(std::is_base_of_v<D, C>);
        add(name, keyPath ? keyPath : std::optional<std::string>(name),
            [member](QMBaseModel& m, const Json* v, QMModelCoding) {
                auto& slot = self(m).*member;
                slot = (v && v->is_string()) ? v->template get<std::string>() : std::string();
                return true;
            },
            [member](const QMBaseModel& m, Json& out, QMModelCoding) {
                const auto& slot = self(m).*member;
                out = slot.empty() ? Json(nullptr) : Json(slot);
            });
    }

    // A fixed mapping from enumeration text to number, and back. A text absent from the mapping
    // gives nothing, which fails the object for a number property.
    template <class T, class D>
    void mapped(const std::string& name, T D::*member, std::optional<std::string> keyPath,
                std::vector<std::pair<std::string, long long>> mapping) {
        static_assert(std::is_base_of_v<D, C>);
        auto shared = std::make_shared<const std::vector<std::pair<std::string, long long>>>(std::move(mapping));
        add(name, keyPath ? keyPath : std::optional<std::string>(name),
            [member, shared](QMBaseModel& m, const Json* v, QMModelCoding coding) {
                if (coding == QMModelCoding::archive) return QMModelValueCoder<T>::read(self(m).*member, v);
                if (!v || !v->is_string()) return QMModelValueCoder<T>::read(self(m).*member, nullptr);
                const auto text = v->template get<std::string>();
                for (const auto& [key, number] : *shared) {
                    if (key == text) {
                        const Json value = number;
                        return QMModelValueCoder<T>::read(self(m).*member, &value);
                    }
                }
                return QMModelValueCoder<T>::read(self(m).*member, nullptr);
            },
            [member, shared](const QMBaseModel& m, Json& out, QMModelCoding coding) {
                Json number;
                QMModelValueCoder<T>::write(self(m).*member, number);
                if (coding == QMModelCoding::archive) { out = number; return; }
                out = nullptr;
                if (!number.is_number()) return;
                for (const auto& [key, value] : *shared) {
                    if (value == number.template get<long long>()) { out = key; return; }
                }
            });
    }

    // A conversion of the class's own: `forward` turns the JSON value (null for nothing) into the
    // value stored, `reverse` turns the stored value back.
    template <class T, class D>
    void transformed(const std::string& name, T D::*member, std::optional<std::string> keyPath,
                     std::function<Json(const Json&)> forward, std::function<Json(const Json&)> reverse) {
        static_assert(std::is_base_of_v<D, C>);
        add(name, keyPath ? keyPath : std::optional<std::string>(name),
            [member, forward](QMBaseModel& m, const Json* v, QMModelCoding coding) {
                if (coding == QMModelCoding::archive) return QMModelValueCoder<T>::read(self(m).*member, v);
                const Json result = forward(v ? *v : Json(nullptr));
                return QMModelValueCoder<T>::read(self(m).*member, result.is_null() ? nullptr : &result);
            },
            [member, reverse](const QMBaseModel& m, Json& out, QMModelCoding coding) {
                Json stored;
                QMModelValueCoder<T>::write(self(m).*member, stored);
                out = coding == QMModelCoding::archive ? stored : reverse(stored);
            });
    }

    // A property that never comes from JSON (filled on the device); it is still archived.
    template <class T, class D> void excluded(const std::string& name, T D::*member) {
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
    void keyPath(const std::string& name, std::optional<std::string> path) {
        for (auto& p : table_.properties) {
            if (p.name == name) p.keyPath = std::move(path);
        }
    }

    // The class's table replaces its parent's: inherited properties not mapped again here are read
    // from the JSON members of their own names.
    void ownTableOnly() {
        for (auto& p : table_.properties) p.keyPath = p.name;
    }

private:
    explicit QMModelTableBuilder(QMModelTable& table) : table_(table) {}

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

// Defines a model class's table; the body that follows describes it through `t`.
#define QM_MODEL_TABLE(Class, Parent)                                                              \
    static void Class##_describeTable(QMModelTableBuilder<Class>& t);                              \
    const QMModelTable& Class::table() {                                                           \
        static const QMModelTable table =                                                          \
            QMModelTableBuilder<Class>::make(#Class, &Parent::table(), &Class##_describeTable);     \
        return table;                                                                              \
    }                                                                                              \
    [[maybe_unused]] static const bool Class##_registered = QMModelRegistry::add(#Class, &Class::table); \
    static void Class##_describeTable([[maybe_unused]] QMModelTableBuilder<Class>& t)
