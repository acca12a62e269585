#include "src/foundation/web/QMNativeObject.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/net/QMLoginUser.h"

QM_MODEL_TABLE(QMOCToJSModel, QMBaseModel) {
    QM_FIELD(t, uid);
    QM_FIELD(t, uc_id);
    QM_FIELD(t, email);
    QM_FIELD(t, nickname);
    QM_FIELD(t, mobile);
    QM_FIELD(t, avatar);
    QM_FIELD(t, sex);
    QM_FIELD(t, area);
    QM_FIELD(t, school);
    QM_FIELD(t, school_str);
    QM_FIELD(t, signature);
    QM_FIELD(t, avatar_url);
    QM_FIELD(t, birthday);
    QM_FIELD(t, identity);
    QM_FIELD(t, type);
}

std::string QMNativeObject::getJSONStringFromNative() {
    QMOCToJSModel model;
    model.uid = intValue(QMLoginUser::userID().value_or(""));
    model.uc_id = integerValue(QMLoginUser::commonUId().value_or(""));
    model.email = QMLoginUser::email();
    model.nickname = QMLoginUser::nickname();
    model.mobile = QMLoginUser::mobile();
    model.avatar = QMLoginUser::avatar();
    model.sex = QMLoginUser::sex();
    model.area = QMLoginUser::area();
    model.school = QMLoginUser::school();
    model.school_str = QMLoginUser::schoolName();
    model.signature = QMLoginUser::signature();
    model.avatar_url = QMLoginUser::imageURL();
    model.birthday = QMLoginUser::birthday();
    model.identity = QMLoginUser::userSchoolIdentity();
    model.type = QMLoginUser::type();
    Json json = model.toJSON();
    // Pages read every key; an absent text is sent as null rather than left out.
    for (const auto& property : QMOCToJSModel::table().properties)
        if (property.keyPath && !json.contains(*property.keyPath)) json[*property.keyPath] = nullptr;
    return json.dump();
}
