#pragma once
// The payload a request hands to its success callback: a model, a list of models, or the
// parsed JSON when no model class was asked for (or it could not be mapped). All empty means
// the payload is missing.
#include "platform/core/JsonFwd.h"

#include <memory>
#include <optional>
#include <vector>

class QMBaseModel;
class QMModelTable;

struct QMResponseData {
    std::shared_ptr<QMBaseModel> model;
    std::optional<std::vector<std::shared_ptr<QMBaseModel>>> models;
    std::shared_ptr<const Json> json;

    static QMResponseData fromJSON(const Json& value);   // null gives a missing payload
    static QMResponseData fromModel(std::shared_ptr<QMBaseModel> model);
    static QMResponseData fromModels(std::vector<std::shared_ptr<QMBaseModel>> models);

    bool isMissing() const { return !model && !models && !json; }
    // The parsed JSON, or JSON null when the payload is a model, a list or missing.
    const Json& jsonValue() const;

    // Whether the payload is a model of `cls` (or of a class derived from it), or a non-empty
    // list whose first element is one.
    bool holdsModelOfClass(const QMModelTable& cls) const;

    template <class M> std::shared_ptr<M> modelAs() const { return std::dynamic_pointer_cast<M>(model); }
    template <class M> std::vector<std::shared_ptr<M>> modelsAs() const {
        std::vector<std::shared_ptr<M>> out;
        if (!models) return out;
        for (const auto& m : *models) {
            if (auto typed = std::dynamic_pointer_cast<M>(m)) out.push_back(typed);
        }
        return out;
    }
};
