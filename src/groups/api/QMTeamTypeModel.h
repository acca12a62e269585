#pragma once
// The server's group classification as "group_tag" gives it: categories in display order, each
// with its tags. A tag's `isSelected` is the selection the tag grids read and write, so a
// choice survives reloads and row reuse; `textSize` is the size of its name in the H3 font,
// measured whenever the name is set.
#include "platform/core/Types.h"
#include "platform/graphics/Geometry.h"
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

class QMTeamTagModel : public QMBaseModel {
public:
    std::string identifier;   // "id"
    std::string parentId;     // "parent_id": the category's id
    std::string name;         // "name"; see setName
    CGSize textSize{};        // never read from JSON
    bool isSelected = false;  // never read from JSON

    // Stores the name and measures it in the style sheet's H3 font, unbounded, unrounded.
    void setName(const std::string& value);
    QM_MODEL(QMTeamTagModel)
};

class QMTeamTypeModel : public QMBaseModel {
public:
    std::string identifier;       // "id"
    std::string parentId;         // "parent_id"
    std::string name;             // "name"
    std::string imageUrlString;   // "path_img"
    std::vector<std::shared_ptr<QMTeamTagModel>> tagArray;   // "tag"

    QM_MODEL(QMTeamTypeModel)
};
