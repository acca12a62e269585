#include "src/studio/api/QMDubbingWordModel.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"

Json QMDubbingWordModel::toDictionary() const {
    Json d = Json::object();
    d["wordIndex"] = wordIndex;
    d["word"] = word;
    d["score"] = score;
    d["rangeLocation"] = static_cast<unsigned long long>(wordRange.location);
    d["rangeLength"] = static_cast<unsigned long long>(wordRange.length);
    return d;
}

std::shared_ptr<QMDubbingWordModel> QMDubbingWordModel::fromDictionary(const Json& dictionary) {
    if (!dictionary.is_object() || !dictionary.contains("wordIndex")) return nullptr;
    auto model = std::make_shared<QMDubbingWordModel>();
    model->wordIndex = longLongValue(jsonAt(dictionary, "wordIndex"));
    model->word = stringValue(jsonAt(dictionary, "word"));
    if (dictionary.contains("score")) model->score = longLongValue(jsonAt(dictionary, "score"));
    model->wordRange.location = static_cast<decltype(model->wordRange.location)>(longLongValue(jsonAt(dictionary, "rangeLocation")));
    model->wordRange.length = static_cast<decltype(model->wordRange.length)>(longLongValue(jsonAt(dictionary, "rangeLength")));
    return model;
}
