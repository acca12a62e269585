#pragma once
// One member of a group in the completion lists of a task material: finished ("finish") or
// not ("unfinish") as the server decides.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

class QMTaskCompleteModel : public QMBaseModel {
public:
    std::string userId;        // "id": opens the personal page
    std::string avatar;        // "avatar": not shown here
    std::string nickname;      // "nickname"
    std::string image;         // "image": the picture of the grid item
    std::string showId;        // "show_id": the member's work for the material
    std::string dubbingRank;   // "rank": not shown
    long talentStatus = 0;     // "is_talent": 2 marks a certified talent
    std::string dav;           // "dav": non-empty shows the authentication badge
    QM_MODEL(QMTaskCompleteModel)
};

// The whole reply of a material's completion: the members who have not finished it and those
// who have, each list empty unless every member of it reads as one.
class QMTaskCompletionModel : public QMBaseModel {
public:
    std::vector<std::shared_ptr<QMTaskCompleteModel>> unfinished;   // "data.unfinish"
    std::vector<std::shared_ptr<QMTaskCompleteModel>> finished;     // "data.finish"
    QM_MODEL(QMTaskCompletionModel)
};
