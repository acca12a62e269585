#include "src/people/api/QMAddressBookModel.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMAddressBookModel, QMBaseModel) {
    QM_FIELD(t, displayName);
    QM_FIELD(t, phoneNumbers);
}

Json QMAddressBookModel::archiveObject() const {
    return Json{{"$class", "QMAddressBookModel"}, {"displayName", displayName}, {"phoneNumbers", phoneNumbers}};
}

std::shared_ptr<QMAddressBookModel> QMAddressBookModel::fromArchiveObject(const Json& object) {
    if (!object.is_object() || stringValue(jsonAt(object, "$class")) != "QMAddressBookModel") return nullptr;
    auto model = std::make_shared<QMAddressBookModel>();
    model->displayName = stringValue(jsonAt(object, "displayName"));
    const Json& numbers = jsonAt(object, "phoneNumbers");
    if (numbers.is_array())
        for (const auto& number : numbers)
            if (number.is_string()) model->phoneNumbers.push_back(number.get<std::string>());
    return model;
}
