#pragma once
// The address-book upload before encryption: {"client_key", "type", "contacts": [{"n", "m"}]}.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

class QMAddressBookUploadUserModel : public QMBaseModel {
public:
    std::string name;                  // "n"
    std::vector<std::string> phones;   // "m"
    QM_MODEL(QMAddressBookUploadUserModel)
};

class QMAddressBookUploadModel : public QMBaseModel {
public:
    std::string clientKey;   // "client_key": the DES key of the reply
    std::string type;        // "type"
    std::vector<std::shared_ptr<QMAddressBookUploadUserModel>> contacts;   // "contacts"
    QM_MODEL(QMAddressBookUploadModel)
};
