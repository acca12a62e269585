#include "src/foundation/model/QMBaseModel.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "src/foundation/model/QMModelTableBuilder.h"

#include <cmath>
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

// The key path from the outermost object being mapped down to the value being read, so that a
// failure deep in a reply names where it happened ("data.lists[2].supports").
thread_local std::vector<std::string> gKeyPath;

std::string currentKeyPath() {
    std::string path;
    for (const auto& step : gKeyPath) {
        if (!path.empty() && !step.empty() && step.front() != '[') path += '.';
        path += step;
    }
    return path.empty() ? std::string("(root)") : path;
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
    QM_FIELD(t, status);
    QM_FIELD(t, message, "msg");
}

extern "C" const bool QMModelRegistered_QMBaseModel = QMModelRegistry::add("QMBaseModel", &QMBaseModel::table);

QMModelKeyPathStep::QMModelKeyPathStep(std::string step) { gKeyPath.push_back(std::move(step)); }

QMModelKeyPathStep::~QMModelKeyPathStep() { gKeyPath.pop_back(); }

std::shared_ptr<QMBaseModel> QMModelAdapter::modelOfClass(const QMModelTable& cls, const Json& json) {
    if (!cls.create) {
        Log::warn("QMModelAdapter: %@ cannot be made (an abstract class), key path \"%@\"", cls.className,
                  currentKeyPath());
        return nullptr;
    }
    if (!json.is_object()) {
        Log::warn("QMModelAdapter: %@ not read: key path \"%@\" holds %@, not an object", cls.className,
                  currentKeyPath(), QMModelJson::kindName(&json));
        return nullptr;
    }
    auto model = cls.create();
    for (const auto& p : cls.properties) {
        if (!p.keyPath) continue;
        const Json* value = valueAtKeyPath(json, *p.keyPath);
        if (!value) continue;   // a missing member keeps the initial value
        const QMModelKeyPathStep step(*p.keyPath);
        if (!p.read(*model, value->is_null() ? nullptr : value, QMModelCoding::json)) {
            Log::warn("QMModelAdapter: %@ not read: property \"%@\" at key path \"%@\" holds %@", cls.className,
                      p.name, currentKeyPath(), QMModelJson::kindName(value));
            return nullptr;
        }
    }
    return model;
}

std::optional<std::vector<std::shared_ptr<QMBaseModel>>> QMModelAdapter::modelsOfClass(const QMModelTable& cls,
                                                                                       const Json& json) {
    if (!json.is_array()) {
        Log::warn("QMModelAdapter: list of %@ not read: key path \"%@\" holds %@, not a list", cls.className,
                  currentKeyPath(), QMModelJson::kindName(&json));
        return std::nullopt;
    }
    std::vector<std::shared_ptr<QMBaseModel>> out;
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const QMModelKeyPathStep step("[" + std::to_string(i) + "]");
        auto model = modelOfClass(cls, json[i]);
        if (!model) return std::nullopt;
        out.push_back(std::move(model));
    }
    return out;
}

Json QMModelAdapter::JSONDictionaryFromModel(const QMBaseModel& model) {
    Json out = Json::object();
    for (const auto& p : model.modelTable().properties) {
        if (!p.keyPath || p.readOnly) continue;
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
    if (!table || !table->create) {
        Log::warn("QMModelAdapter: archive of unknown model class %@ not restored", cls->get<std::string>());
        return nullptr;
    }
    auto model = table->create();
    for (const auto& p : table->properties) {
        const auto it = props->find(p.name);
        if (it == props->end()) continue;
        if (!p.read(*model, it->is_null() ? nullptr : &*it, QMModelCoding::archive)) {
            Log::warn("QMModelAdapter: archive of %@ not restored: property \"%@\" holds %@", table->className,
                      p.name, QMModelJson::kindName(&*it));
            return nullptr;
        }
    }
    return model;
}

// The JSON primitives of the value coders.
namespace QMModelJson {

bool isScalar(const Json* v) { return v && !v->is_null() && !v->is_object() && !v->is_array() && !v->is_discarded(); }
bool isNull(const Json* v) { return !v || ::isNull(*v); }
bool isArray(const Json* v) { return v && v->is_array(); }
bool isString(const Json* v) { return v && v->is_string(); }
const char* kindName(const Json* v) { return v ? v->type_name() : "null"; }

long long integerOf(const Json& v) {
    if (v.is_number_float()) {
        const double d = v.get<double>();
        return std::isfinite(d) ? longLongValue(v) : 0;
    }
    if (v.is_number_unsigned()) return static_cast<long long>(v.get<unsigned long long>());
    return longLongValue(v);
}
double doubleOf(const Json& v) { return doubleValue(v); }
bool boolOf(const Json& v) { return boolValue(v); }
std::string stringOf(const Json& v) { return stringValue(v); }
std::string text(const Json& v) { return v.is_string() ? v.get<std::string>() : std::string(); }

std::size_t size(const Json& array) { return array.is_array() ? array.size() : 0; }
const Json& element(const Json& array, std::size_t index) { return jsonAt(array, index); }

void setNull(Json& out) { out = nullptr; }
void setInteger(Json& out, long long value) { out = value; }
void setUnsigned(Json& out, unsigned long long value) { out = value; }
void setDouble(Json& out, double value) { out = value; }
void setBool(Json& out, bool value) { out = value; }
void setString(Json& out, const std::string& value) { out = value; }
void setArray(Json& out) { out = Json::array(); }
Json& append(Json& array) {
    if (!array.is_array()) array = Json::array();
    array.push_back(nullptr);
    return array.back();
}
void assign(Json& out, const Json* value) { out = value ? *value : Json(nullptr); }

Box::Box() : value_(std::make_unique<Json>()) {}
Box::Box(long long number) : value_(std::make_unique<Json>(number)) {}
Box::~Box() = default;

std::shared_ptr<QMBaseModel> model(const QMModelTable& cls, const Json& value, QMModelCoding coding) {
    return coding == QMModelCoding::json ? QMModelAdapter::modelOfClass(cls, value) : QMModelAdapter::unarchive(value);
}

void setModel(Json& out, const QMBaseModel& model, QMModelCoding coding) {
    out = coding == QMModelCoding::json ? QMModelAdapter::JSONDictionaryFromModel(model) : QMModelAdapter::archive(model);
}

}  // namespace QMModelJson
