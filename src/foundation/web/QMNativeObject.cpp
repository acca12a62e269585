#include "src/foundation/web/QMNativeObject.h"
#include "platform/core/JsonText.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/foundation/utils/QMAccountServices.h"

std::string QMNativeObject::getJSONStringFromNative() {
    // The user store as it is now; with no account side installed every field is absent.
    auto account = QMAccountServices::current();
    const QMStoredUser user = account ? account->storedUser() : QMStoredUser{};
    QMOCToJSModel model;
    model.uid = intValue(user.userID.value_or(""));
    model.uc_id = integerValue(user.commonUId.value_or(""));
    model.email = user.email;
    model.nickname = user.nickname;
    model.mobile = user.mobile;
    model.avatar = user.avatar;
    model.sex = user.sex;
    model.area = user.area;
    model.school = user.school;
    model.school_str = user.schoolName;
    model.signature = user.signature;
    model.avatar_url = user.imageURL;
    model.birthday = user.birthday;
    model.identity = user.userSchoolIdentity;
    model.type = user.type;
    Json json = model.toJSON();
    // Pages read every key; an absent text is sent as null rather than left out.
    for (const auto& property : QMOCToJSModel::table().properties)
        if (property.keyPath && !json.contains(*property.keyPath)) json[*property.keyPath] = nullptr;
    return jsonText(json);
}
