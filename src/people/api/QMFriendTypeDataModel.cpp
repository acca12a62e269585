#include "src/people/api/QMFriendTypeDataModel.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/people/api/QMULUserModel.h"

namespace {
Json friendTypeHasList(const Json& value) { return value.is_array(); }
Json friendTypeSame(const Json& value) { return value; }
}  // namespace

QM_MODEL_TABLE(QMFriendTypeDataModel, QMBaseModel) {
    QM_NUMBER(t, type);
    QM_FIELD(t, name);
    QM_MODEL_LIST(t, lists, "list");
    // Read from the same member as `lists`; writing the group back to JSON keeps the list there.
    QM_TRANSFORMED(t, hasLists, "list", friendTypeHasList, friendTypeSame);
    QM_READ_ONLY(t, hasLists);
}
