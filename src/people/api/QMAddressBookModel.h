#pragma once
// One usable contact of the phone's address book: the name to show and its normalised
// mainland mobile numbers, in address-book order (duplicates kept). Archived under the keys
// "displayName" and "phoneNumbers".
#include "src/foundation/model/QMBaseModel.h"

#include "platform/core/JsonFwd.h"

#include <memory>
#include <string>
#include <vector>

class QMAddressBookModel : public QMBaseModel {
public:
    std::string displayName;
    std::vector<std::string> phoneNumbers;

    Json archiveObject() const;
    // Nothing when the archived object is not one of these.
    static std::shared_ptr<QMAddressBookModel> fromArchiveObject(const Json& object);

    QM_MODEL(QMAddressBookModel)
};
