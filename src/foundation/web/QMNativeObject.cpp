#include "src/foundation/web/QMNativeObject.h"

#include "platform/core/Value.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/net/QMLoginUser.h"

QM_MODEL_TABLE(QMOCToJSModel, QMBaseModel) {
    t.field("uid", &QMOCToJSModel::uid);
    t.field("uc_id", &QMOCToJSModel::uc_id);
    t.field("email", &QMOCToJSModel::email);
    t.field("nickname", &QMOCToJSModel::nickname);
    t.field("mobile", &QMOCToJSModel::mobile);
    t.field("avatar", &QMOCToJSModel::avatar);
    t.field("sex", &QMOCToJSModel::sex);
    t.field("area", &QMOCToJSModel::area);
    t.field("school", &QMOCToJSModel::school);
    t.field("school_str", &QMOCToJSModel::school_str);
    t.field("signature", &QMOCToJSModel::signature);
    t.field("avatar_url", &QMOCToJSModel::avatar_url);
    t.field("birthday", &QMOCToJSModel::birthday);
    t.field("identity", &QMOCToJSModel::identity);
    t.field("type", &QMOCToJSModel::type);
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
