#include "src/foundation/model/QMBaseModel.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"

#include <map>
#include <mutex>

namespace {

std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, QMModelRegistry::TableFn>& registry() {
    static std::map<std::string, QMModelRegistry::TableFn> r;
    return r;
}

// Finds the member at a dotted key path. Returns nullptr when any step is missing or is not
// an object.
const Json* valueAtKeyPath(const Json& json, const std::string& keyPath) {
    const Json* node = &json;
    std::size_t start = 0;
    while (true) {
        const auto dot = keyPath.find('.', start);
        const std::string key = keyPath.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object()) return nullptr;
        const auto it = node->find(key);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string::npos) return node;
        start = dot + 1;
    }
}

// Puts `value` at a dotted key path, creating the objects along the way.
void setValueAtKeyPath(Json& json, const std::string& keyPath, Json value) {
    Json* node = &json;
    std::size_t start = 0;
    while (true) {
        const auto dot = keyPath.find('.', start);
        const std::string key = keyPath.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object()) *node = Json::object();
        if (dot == std::string::npos) {
            (*node)[key] = std::move(value);
            return;
        }
        node = &(*node)[key];
        start = dot + 1;
    }
}

Json propertiesOf(const QMBaseModel& model) {
    Json out = Json::object();
    for (const auto& p : model.modelTable().properties) {
        Json value;
        p.write(model, value, QMModelCoding::archive);
        out[p.name] = std::move(value);
    }
    return out;
}

}  // namespace

const QMModelProperty* QMModelTable::property(const std::string& name) const {
    for (const auto& p : properties) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

bool QMModelTable::isKindOf(const QMModelTable& other) const {
    for (const QMModelTable* t = this; t; t = t->parent) {
        if (t == &other) return true;
    }
    return false;
}

bool QMModelRegistry::add(const std::string& className, TableFn fn) {
    std::lock_guard lock(registryMutex());
    registry()[className] = fn;
    return true;
}

const QMModelTable* QMModelRegistry::tableForClassName(const std::string& className) {
    TableFn fn = nullptr;
    {
        std::lock_guard lock(registryMutex());
        const auto it = registry().find(className);
        if (it != registry().end()) fn = it->second;
    }
    return fn ? &fn() : nullptr;
}

const QMModelTable& QMBaseModel::table() {
    static const QMModelTable table = [] {
        QMModelTable t;
        t.className = "QMBaseModel";
        t.create = [] { return std::make_shared<QMBaseModel>(); };
        return t;
    }();
    return table;
}

Json QMBaseModel::toJSON() const { return QMModelAdapter::JSONDictionaryFromModel(*this); }

Json QMBaseModel::dictionaryValue() const { return propertiesOf(*this); }

QM_MODEL_TABLE(QMBaseRootModel, QMBaseModel) {
    t.field("status", &QMBaseRootModel::status, "status");
    t.field("message", &QMBaseRootModel::message, "msg");
}

[[maybe_unused]] static const bool QMBaseModel_registered = QMModelRegistry::add("QMBaseModel", &QMBaseModel::table);

std::shared_ptr<QMBaseModel> QMModelAdapter::modelOfClass(const QMModelTable& cls, const Json& json) {
    if (!json.is_object() || !cls.create) return nullptr;
    auto model = cls.create();
    for (const auto& p : cls.properties) {
        if (!p.keyPath) continue;
        const Json* value = valueAtKeyPath(json, *p.keyPath);
        if (!value) continue;   // a missing member keeps the initial value
        if (!p.read(*model, value->is_null() ? nullptr : value, QMModelCoding::json)) return nullptr;
    }
    return model;
}

std::optional<std::vector<std::shared_ptr<QMBaseModel>>> QMModelAdapter::modelsOfClass(const QMModelTable& cls,
                                                                                       const Json& json) {
    if (!json.is_array()) return std::nullopt;
    std::vector<std::shared_ptr<QMBaseModel>> out;
    out.reserve(json.size());
    for (const auto& element : json) {
        auto model = modelOfClass(cls, element);
        if (!model) return std::nullopt;
        out.push_back(std::move(model));
    }
    return out;
}

Json QMModelAdapter::JSONDictionaryFromModel(const QMBaseModel& model) {
    Json out = Json::object();
    for (const auto& p : model.modelTable().properties) {
        if (!p.keyPath) continue;
        Json value;
        p.write(model, value, QMModelCoding::json);
        setValueAtKeyPath(out, *p.keyPath, std::move(value));
    }
    return out;
}

Json QMModelAdapter::JSONArrayFromModels(const std::vector<std::shared_ptr<QMBaseModel>>& models) {
    Json out = Json::array();
    for (const auto& m : models) out.push_back(m ? JSONDictionaryFromModel(*m) : Json(nullptr));
    return out;
}

Json QMModelAdapter::archive(const QMBaseModel& model) {
    return Json{{"class", model.modelClassName()}, {"properties", propertiesOf(model)}};
}

std::shared_ptr<QMBaseModel> QMModelAdapter::unarchive(const Json& archive) {
    if (!archive.is_object()) return nullptr;
    const auto cls = archive.find("class");
    const auto props = archive.find("properties");
    if (cls == archive.end() || !cls->is_string() || props == archive.end() || !props->is_object()) return nullptr;
    const QMModelTable* table = QMModelRegistry::tableForClassName(cls->get<std::string>());
    if (!table || !table->create) return nullptr;
    auto model = table->create();
    for (const auto& p : table->properties) {
        const auto it = props->find(p.name);
        if (it == props->end()) continue;
        if (!p.read(*model, it->is_null() ? nullptr : &*it, QMModelCoding::archive)) return nullptr;
    }
    return model;
}
