#pragma once
// The context of a teacher call: what the teacher's side must know (the student's avatar, the
// paid seconds left, the lesson) and what the call screen shows. It travels to the peer as the
// call set-up data, a JSON text in a plain form or a lesson form, and is read back on the
// called side.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <optional>
#include <string>
#include <vector>

class BVUserTalkTransferModel : public Object {
public:
    std::optional<std::string> targetUcid;
    std::optional<std::string> targetPicUrl;
    std::optional<std::string> myAvatarUrl;
    std::optional<std::string> moneyRestTime;        // paid seconds left, decimal text
    std::optional<std::string> packageAvaibleTime;
    std::optional<std::string> courseName;
    std::optional<std::string> courseID;
    std::optional<std::string> courseDownloadUrl;
    std::vector<std::string> imagePaths;
    std::optional<std::string> targetName;
    std::optional<std::string> limitTime;
    long isAttend = 0;
    std::optional<std::string> openId;               // recording id, decimal text
    std::optional<std::string> useVIPPrice;

    // {"peer_avatar", "remain_time"} (nil as "" and "0").
    Bytes jsonData() const;
    // The lesson form: the plain members plus "courseTime", "lsn_title", "lsn_id" and
    // "lsn_downloadurl" (after judgeNull).
    Bytes courseInfoJsonData();
    void judgeNull();
    std::string getVideoCourseMessageWithType(unsigned type) const;
    // Reads a caller's set-up data; nothing for a text that is not a JSON object.
    static std::shared_ptr<BVUserTalkTransferModel> fromSetUpText(const std::string& text);
};
