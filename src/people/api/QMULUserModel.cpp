#include "src/people/api/QMULUserModel.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/net/QMLoginUser.h"

#include <cerrno>
#include <cstdlib>

// Numbers accept JSON numbers and numeric texts; a JSON null reads as 0 so loosely filled
// rows stay usable. "dav" has no entry of its own and is read from its own name.
QM_MODEL_TABLE(QMULUserModel, QMBaseModel) {
    QM_NUMBER(t, ulId, "id");
    QM_NUMBER(t, ulUid, "uid");
    QM_FIELD(t, ulNickname, "nickname");
    QM_FIELD(t, ulAvatar, "avatar");
    QM_FIELD(t, ulSignature, "signature");
    QM_NUMBER(t, ulShows, "shows");
    QM_NUMBER(t, ulFollows, "follows");
    QM_NUMBER(t, ulFans, "fans");
    QM_NUMBER(t, ulSchool, "school");
    QM_NUMBER(t, ulArea, "area");
    QM_NUMBER(t, ulSex, "sex");
    QM_NUMBER(t, ulIsFollowing, "is_following");
    QM_NUMBER(t, ulIsFollow, "is_follow");
    QM_NUMBER(t, ulSort, "sort");
    QM_NUMBER(t, ulIdentity, "identity");
    QM_FIELD(t, ulupdateTime, "update_time");
    QM_FIELD(t, ulInfo, "info");
    QM_NUMBER(t, ulVisitorUid, "visitor_uid");
    QM_NUMBER(t, talentStatus, "is_talent");
    QM_FIELD(t, dav);
    QM_FIELD(t, tvmID, "user_number");
    QM_NUMBER(t, isVIP, "is_vip");
}

QM_MODEL_TABLE(QMULUserPageModel, QMBaseModel) { QM_LENIENT_MODEL_LIST(t, lists); }

bool QMULUserModel::isLoggedInUser() const {
    const auto viewer = QMLoginUser::userID();
    if (!viewer || viewer->empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long id = std::strtoll(viewer->c_str(), &end, 10);
    return errno == 0 && end && *end == '\0' && id == ulUid;
}
