#pragma once
// Rows of a settings-style list built from configuration dictionaries: each key of the
// dictionary that names a property sets it, other keys are ignored.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <vector>

class QMCellData : public Object {
public:
    std::string iconName;
    std::string titleName;
    std::string number;

    QMCellData() = default;
    explicit QMCellData(const Json& dic);   // initWithDic:
    static std::shared_ptr<QMCellData> cellDataWithDic(const Json& dic);
};

class QMCellDataGroups : public Object {
public:
    std::vector<std::shared_ptr<QMCellData>> cellInfos;   // "cellInfos": one row per dictionary

    QMCellDataGroups() = default;
    explicit QMCellDataGroups(const Json& dic);   // initWithDic:
    static std::shared_ptr<QMCellDataGroups> cellDataGroupWithDic(const Json& dic);
};
