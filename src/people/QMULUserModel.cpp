#include "src/people/QMULUserModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMULUserModel, QMBaseModel) {
    QM_FIELD(t, ulUid, "uid");
    QM_FIELD(t, ulNickname, "nickname");
    QM_FIELD(t, ulAvatar, "avatar");
    QM_FIELD(t, tvmID, "user_number");
    QM_FIELD(t, ulIsFollowing, "is_following");
    QM_FIELD(t, ulIsFollow, "is_follow");
}
