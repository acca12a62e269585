#include "src/people/api/QMAddressBookUploadModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMAddressBookUploadUserModel, QMBaseModel) {
    QM_FIELD(t, name, "n");
    QM_FIELD(t, phones, "m");
}

QM_MODEL_TABLE(QMAddressBookUploadModel, QMBaseModel) {
    QM_FIELD(t, clientKey, "client_key");
    QM_FIELD(t, type);
    QM_MODEL_LIST(t, contacts);
}
