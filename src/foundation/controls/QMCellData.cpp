#include "src/foundation/controls/QMCellData.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"

namespace {

// A key that is absent or null leaves the property as it was, as a key-value assignment of a
// dictionary without it would.
void assign(std::string& property, const Json& dic, const char* key) {
    if (!dic.is_object()) return;
    auto it = dic.find(key);
    if (it == dic.end() || it->is_null()) return;
    property = stringValue(*it);
}

}  // namespace

QMCellData::QMCellData(const Json& dic) {
    assign(iconName, dic, "iconName");
    assign(titleName, dic, "titleName");
    assign(number, dic, "number");
}

std::shared_ptr<QMCellData> QMCellData::cellDataWithDic(const Json& dic) { return std::make_shared<QMCellData>(dic); }

QMCellDataGroups::QMCellDataGroups(const Json& dic) {
    if (!dic.is_object()) return;
    auto it = dic.find("cellInfos");
    if (it == dic.end() || !it->is_array()) return;
    for (const auto& row : *it) cellInfos.push_back(QMCellData::cellDataWithDic(row));
}

std::shared_ptr<QMCellDataGroups> QMCellDataGroups::cellDataGroupWithDic(const Json& dic) {
    return std::make_shared<QMCellDataGroups>(dic);
}
