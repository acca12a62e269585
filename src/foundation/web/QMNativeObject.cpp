#include "src/foundation/web/QMNativeObject.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/net/QMLoginUser.h"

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
