#include "src/studio/QMDubbingWordModel.h"

#include "platform/core/Json.h"

Json QMDubbingWordModel::toDictionary() const {
    Json d = Json::object();
    d["wordIndex"] = wordIndex;
    d["word"] = word;
    d["score"] = score;
    d["rangeLocation"] = static_cast<unsigned long long>(wordRange.location);
    d["rangeLength"] = static_cast<unsigned long long>(wordRange.length);
    return d;
}
