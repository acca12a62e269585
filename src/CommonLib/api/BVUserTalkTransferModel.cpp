#include "src/CommonLib/api/BVUserTalkTransferModel.h"
#include "platform/core/JsonText.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"

namespace {
Bytes bytesOf(const Json& j) {
    std::string text = jsonText(j);
    return Bytes(text.begin(), text.end());
}
}  // namespace

Bytes BVUserTalkTransferModel::jsonData() const {
    return bytesOf(Json{{"peer_avatar", myAvatarUrl.value_or("")}, {"remain_time", moneyRestTime.value_or("0")}});
}

Bytes BVUserTalkTransferModel::courseInfoJsonData() {
    judgeNull();
    long minutes = integerValue(Json(*moneyRestTime)) / 60;
    return bytesOf(Json{{"peer_avatar", *myAvatarUrl},
                        {"courseTime", std::to_string(minutes)},
                        {"remain_time", *moneyRestTime},
                        {"lsn_title", *courseName},
                        {"lsn_id", *courseID},
                        {"lsn_downloadurl", *courseDownloadUrl}});
}

void BVUserTalkTransferModel::judgeNull() {
    for (auto* text : {&targetUcid, &targetPicUrl, &myAvatarUrl, &courseName, &courseID, &courseDownloadUrl})
        if (!*text) *text = "";
    for (auto* seconds : {&moneyRestTime, &packageAvaibleTime})
        if (!*seconds) *seconds = "0";
}

std::string BVUserTalkTransferModel::getVideoCourseMessageWithType(unsigned type) const {
    if (type == 0) return {};
    return courseName.value_or("");
}

std::shared_ptr<BVUserTalkTransferModel> BVUserTalkTransferModel::fromSetUpText(const std::string& text) {
    auto parsed = parseJSON(text);
    if (!parsed || !parsed->is_object()) return nullptr;
    auto model = std::make_shared<BVUserTalkTransferModel>();
    for (const auto& [key, value] : parsed->items()) {
        std::string v = stringValue(value);
        if (key == "peer_avatar") model->targetPicUrl = v;
        else if (key == "remain_time") model->moneyRestTime = v;
        else if (key == "lsn_title") model->courseName = v;
        else if (key == "lsn_id") model->courseID = v;
        else if (key == "lsn_downloadurl") model->courseDownloadUrl = v;
    }
    return model;
}
