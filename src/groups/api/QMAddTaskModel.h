#pragma once
// The sources a new group task's materials are picked from, as "search_category_list" gives
// them: the server's course and album categories. The chooser puts its two fixed rows (my
// collection, my textbooks) before them.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

// One source row of the chooser.
class QMAddTaskDetailDataModel : public QMBaseModel {
public:
    static constexpr const char* kTypeAlbum = "album";
    static constexpr const char* kTypeCourse = "course";
    static constexpr const char* kTypeMyCollection = "my_collection";
    static constexpr const char* kTypeMyTextbooks = "my_album";

    long long class_id = 0;   // "id": the category
    std::string title;        // "title"
    std::string type;         // "type": album, course, or one of the fixed rows' types
    std::string pic_url;      // "pic": the icon's address; a bundle image name for the fixed rows

    QM_MODEL(QMAddTaskDetailDataModel)
};

// The whole reply of "search_category_list".
class QMAddTaskModel : public QMBaseModel {
public:
    long long status = 0;   // "status"
    std::string msg;        // "msg"
    std::vector<std::shared_ptr<QMAddTaskDetailDataModel>> detailData;   // "data"

    QM_MODEL(QMAddTaskModel)
};
