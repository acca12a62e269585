#include "src/people/api/QMAddressBookFriendModel.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMAddressBookFriendModel, QMBaseModel) {
    QM_FIELD(t, identifiter, "uid");
    QM_FIELD(t, avatar);
    QM_FIELD(t, nickname);
    QM_FIELD(t, displayName, "realname");
    QM_FIELD(t, pinyin);
    QM_FIELD(t, mobile);
    QM_NUMBER(t, isFollowing);
    QM_NUMBER(t, isFollowed);
    QM_NUMBER(t, fans);
    QM_NUMBER(t, shows);
    QM_NUMBER(t, talentStatus, "is_talent");
    QM_FIELD(t, dav, "dvname");
    QM_NUMBER(t, isVIP);
    QM_FIELD(t, tvmID);
}

Json QMAddressBookFriendModel::archiveObject() const {
    return Json{{"$class", "QMAddressBookFriendModel"},
                {"identifiter", identifiter},
                {"avatar", avatar},
                {"nickname", nickname},
                {"displayName", displayName},
                {"pinyin", pinyin},
                {"mobile", mobile},
                {"fans", fans},
                {"shows", shows},
                {"talentStatus", talentStatus},
                {"dav", dav}};
}

std::shared_ptr<QMAddressBookFriendModel> QMAddressBookFriendModel::fromArchiveObject(const Json& object) {
    if (!object.is_object() || stringValue(jsonAt(object, "$class")) != "QMAddressBookFriendModel") return nullptr;
    auto model = std::make_shared<QMAddressBookFriendModel>();
    model->identifiter = stringValue(jsonAt(object, "identifiter"));
    model->avatar = stringValue(jsonAt(object, "avatar"));
    model->nickname = stringValue(jsonAt(object, "nickname"));
    model->displayName = stringValue(jsonAt(object, "displayName"));
    model->pinyin = stringValue(jsonAt(object, "pinyin"));
    model->mobile = stringValue(jsonAt(object, "mobile"));
    // Missing numbers decode as 0.
    model->fans = longLongValue(jsonAt(object, "fans"));
    model->shows = longLongValue(jsonAt(object, "shows"));
    model->talentStatus = longLongValue(jsonAt(object, "talentStatus"));
    model->dav = stringValue(jsonAt(object, "dav"));
    return model;
}
