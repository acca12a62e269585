#include "src/search/api/WordModal.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"

void WordModal::setValuesForKeysWithDictionary(const Json& row) {
    if (!row.is_object()) return;
    if (row.contains("id")) ids = stringValue(jsonAt(row, "id"));
    if (row.contains("word")) word = stringValue(jsonAt(row, "word"));
    if (row.contains("meaning")) meaning = stringValue(jsonAt(row, "meaning"));
    if (row.contains("usphonetic")) usphonetic = stringValue(jsonAt(row, "usphonetic"));
    if (row.contains("uploaded")) uploaded = stringValue(jsonAt(row, "uploaded"));
}
