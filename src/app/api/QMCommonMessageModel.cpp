#include "src/app/api/QMCommonMessageModel.h"

#include "platform/core/Json.h"
#include "platform/graphics/NSAttributedString.h"
#include "src/app/api/QMAppEndpoints.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"

#include <algorithm>

QM_MODEL_TABLE(QMCommonMessageModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, userID, "from_uid");
    QM_FIELD(t, status);
    QM_FIELD(t, desc, "content");
    QM_FIELD(t, messageType, "msg_type");
    QM_TRANSFORMED(
        t, type, "type",
        [](const Json& v) -> Json {
            const std::string text = v.is_string() ? v.get<std::string>() : std::string();
            return text == "supports" ? 1 : text == "fans" ? 2 : 0;
        },
        [](const Json& v) -> Json {
            const long kind = v.is_number() ? v.get<long>() : 0;
            return kind == 1 ? "supports" : kind == 2 ? "fans" : "comments";
        });
    QM_FIELD(t, extendID, "tyid");
    QM_FIELD(t, commentID, "comment_id");
    QM_FIELD(t, time, "create_time");
    QM_FIELD(t, avatarURL, "avatar");
    QM_FIELD(t, name, "nickname");
    QM_FIELD(t, isFollowing, "is_following");
    QM_FIELD(t, isFollowed, "is_follow");
    QM_EXCLUDED(t, commentContent);
    QM_EXCLUDED(t, heightNumber);
}

void QMCommonMessageModel::splitComment() {
    const auto colon = desc.find(':');
    if (colon == std::string::npos) return;
    commentContent = desc.substr(colon + 1);
    desc = desc.substr(0, colon) + "：";
    NSStringAttributes font;
    font.font = QMStyleSheet::currentStyleSheet()->fontOfH3;
    const CGRect rect = NSAttributedString(commentContent, font)
                            .boundingRectWithSize({CGFloat(QMUtils::GetScreeWidth() - 100), 2000},
                                                  NSStringDrawingUsesLineFragmentOrigin | NSStringDrawingUsesFontLeading);
    heightNumber = rect.size.height + 5 + 70;
}

std::string QMSystemMessageService::typeName(unsigned long type) {
    switch (type) {
        case 0: return "comments";
        case 1: return "supports";
        case 2: return "fans";
        default: return "";
    }
}

void QMSystemMessageService::getMessageWithType(unsigned long type, long start, long rows,
                                                QMSuccess<QMList<QMCommonMessageModel>> success, QMFailure failure) {
    QMAppEndpoints::messageList.send({typeName(type), start, rows}, std::move(success), std::move(failure));
}
