#pragma once
// Bases of every model the app exchanges with its servers as JSON.
//
// A model class declares its properties as plain public members and describes, in its .cpp,
// a table from property to JSON key path, one line per member (see QMModelTableBuilder.h):
//
//     class QMCommentModel : public QMBaseModel {
//     public:
//         std::string commentId;          // "id"
//         long supports = 0;              // "supports"
//         std::optional<double> score;    // "score", may be null
//         QM_MODEL(QMCommentModel)
//     };
//
//     QM_MODEL_TABLE(QMCommentModel, QMBaseModel) {
//         QM_FIELD(t, commentId, "id");
//         QM_FIELD(t, supports);
//         QM_FIELD(t, score);
//     }
//
// QMModelAdapter turns JSON into models and back by those tables.
//
// Null and missing members. A member missing from the JSON keeps the member's initial value.
// JSON null empties a text, a list, a nested model or a std::optional, but fails a plain number
// or flag, and a failed property fails the whole object (modelOfClass returns nothing and logs
// the class, the property and the key path). So a number or flag the server may send as null
// is a std::optional<T> member; a plain `long` is for members the server always fills.
//
// Reading JSON by hand (replies, archives, settings) goes through the safe accessors of
// platform/core/Value.h: jsonAt(object, "key") and jsonAt(list, index) give null for a missing
// member or a value of the wrong kind, and intValue / stringValue / boolValue ... convert as
// the platform did. Never `json["key"]` on a reply: on a const object a missing key aborts.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMBaseModel;

// How a property is converted. `json` conversions go through key paths and transformers;
// `archive` conversions keep every property (excluded ones too) by property name, with nested
// models tagged by class so they come back as the same class.
enum class QMModelCoding { json, archive };

struct QMModelProperty {
    std::string name;
    // Key path of the property in JSON; empty when the property is excluded from JSON.
    std::optional<std::string> keyPath;
    // Reads a value (nullptr for JSON null or nothing) into the property. Returns false when the
    // value cannot be stored there, which fails the whole object.
    std::function<bool(QMBaseModel&, const Json* value, QMModelCoding)> read;
    std::function<void(const QMBaseModel&, Json& out, QMModelCoding)> write;
    // Read from its key path but never written back to JSON, for a property that tells
    // something about a member another property holds (whether it was a list at all).
    bool readOnly = false;
};

class QMModelTable {
public:
    std::string className;
    const QMModelTable* parent = nullptr;
    std::vector<QMModelProperty> properties;   // inherited first, then the class's own
    std::function<std::shared_ptr<QMBaseModel>()> create;

    const QMModelProperty* property(const std::string& name) const;
    // Whether this class is `other` or derives from it.
    bool isKindOf(const QMModelTable& other) const;
};

// Finds model classes by name (the archiver and the response cache store class names).
class QMModelRegistry {
public:
    using TableFn = const QMModelTable& (*)();
    static bool add(const std::string& className, TableFn fn);
    static const QMModelTable* tableForClassName(const std::string& className);
};

class QMBaseModel : public Object {
public:
    static const QMModelTable& table();
    virtual const QMModelTable& modelTable() const { return table(); }
    const std::string& modelClassName() const { return modelTable().className; }

    // The JSON object of this model (JSONDictionaryFromModel).
    Json toJSON() const;
    // All properties by property name, excluded ones included (dictionaryValue).
    Json dictionaryValue() const;
};

// A model of a whole reply envelope {status, msg, data}.
class QMBaseRootModel : public QMBaseModel {
public:
    long long status = 0;
    std::string message;

    static const QMModelTable& table();
    const QMModelTable& modelTable() const override { return table(); }
};

// Declares the table accessors of a model class; put it in the class body.
#define QM_MODEL(Class)                                                       \
public:                                                                       \
    static const QMModelTable& table();                                       \
    const QMModelTable& modelTable() const override { return table(); }

class QMModelAdapter;
// QMModelAdapter named through a model class, so that a call in a template waits for the
// template's use (and for the JSON header) to be checked.
template <class M> struct QMModelDependent {
    using Adapter = QMModelAdapter;
};

class QMModelAdapter {
public:
    // A model of `cls` from a JSON object; empty when the object does not fit the class.
    static std::shared_ptr<QMBaseModel> modelOfClass(const QMModelTable& cls, const Json& json);
    // Models of `cls` from a JSON list; nothing when the input is not a list or any element fails.
    static std::optional<std::vector<std::shared_ptr<QMBaseModel>>> modelsOfClass(const QMModelTable& cls,
                                                                                  const Json& json);
    static Json JSONDictionaryFromModel(const QMBaseModel& model);
    static Json JSONArrayFromModels(const std::vector<std::shared_ptr<QMBaseModel>>& models);

    template <class M> static std::shared_ptr<M> modelOfClass(const Json& json) {
        return std::static_pointer_cast<M>(modelOfClass(M::table(), json));
    }
    template <class M>
    static std::optional<std::vector<std::shared_ptr<M>>> modelsOfClass(const Json& json) {
        auto list = modelsOfClass(M::table(), json);
        if (!list) return std::nullopt;
        std::vector<std::shared_ptr<M>> out;
        out.reserve(list->size());
        for (auto& m : *list) out.push_back(std::static_pointer_cast<M>(m));
        return out;
    }
    // The result type and the call are dependent, so a file that never uses this needs only
    // the JSON forward declaration.
    template <class M, class J = Json> static J JSONArrayFromModels(const std::vector<std::shared_ptr<M>>& models) {
        std::vector<std::shared_ptr<QMBaseModel>> base(models.begin(), models.end());
        return QMModelDependent<M>::Adapter::JSONArrayFromModels(base);
    }

    // Archiving: {"class": name, "properties": {...}} with every property, and back. Restoring an
    // archive of an unknown class, or one that does not fit its class, gives nothing.
    static Json archive(const QMBaseModel& model);
    static std::shared_ptr<QMBaseModel> unarchive(const Json& archive);
};
