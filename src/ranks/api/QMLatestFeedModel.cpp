#include "src/ranks/api/QMLatestFeedModel.h"

#include "src/foundation/categories/NSDate+DateToDisplayString.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/ranks/api/QMTalentFeedModel.h"
#include "src/model/QMDubbingShowModel.h"

#include <cstdio>

QM_MODEL_TABLE(QMLatestFeedModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_FIELD(t, userID, "uid");
    QM_FIELD(t, tvmID, "user_number");
    QM_FIELD(t, nickname);
    QM_MAPPED(t, talentStatus, "is_talent", {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}});
    QM_FIELD(t, dav);
    QM_NUMBER(t, isVIP, "is_vip");
    QM_URL(t, avatarUrl, "avatar");
    QM_NUMBER(t, createTime, "create_time");
    QM_MAPPED(t, type, "type", {{"talent", 0}, {"show", 1}});
    QM_NUMBER(t, isFollowing, "is_following");
    QM_NUMBER(t, isFollowed, "is_follow");
    QM_NUMBER(t, longitude, "lon");
    QM_NUMBER(t, latitude, "lat");
    QM_EXCLUDED(t, distance);
    QM_EXCLUDED(t, timeDisplayString);
    QM_FIELD(t, detailDic, "info");
}

std::string QMLatestFeedModel::countString(long long count) {
    if (count <= 9999) return std::to_string(count);
    const float tenThousands = static_cast<float>(count) / 10000.0f;
    char text[48];
    std::snprintf(text, sizeof text, "%.2f万", static_cast<double>(tenThousands));
    return text;
}

void QMLatestFeedModel::prepareForDisplay() {
    timeDisplayString = NSDate_DateToDisplayString::dateToFeedDisplayStringForTimeInterval(static_cast<long long>(createTime));
    detailObject = nullptr;
    if (isTalentItem()) {
        detailObject = QMModelAdapter::modelOfClass<QMTalentFeedModel>(detailDic);
    } else if (isShowItem()) {
        auto work = QMModelAdapter::modelOfClass<QMDubbingShowModel>(detailDic);
        if (work) {
            work->likeDisplayString = countString(work->likeCount.value_or(0));
            work->commentDisplayString = countString(work->commentsCount.value_or(0));
            work->playDisplayString = countString(work->playCount.value_or(0));
        }
        detailObject = work;
    }
}
