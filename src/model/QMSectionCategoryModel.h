#pragma once
// The filter dimensions of a course or album list ("basic_cates"): one QMSectionCategoryModel per
// dimension with its options; the filter sheet edits these objects in place and the list writes
// each dimension's chosen value under its key. QMCategoryListModel is the flat row of an older
// course or album category list.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMCategoryStyleModel;

class QMSectionCategoryModel : public QMBaseModel {
public:
    std::string categoryName;                                   // "name"
    std::string categoryKey;                                    // "key": the request parameter it fills
    std::vector<std::shared_ptr<QMCategoryStyleModel>> listArray;   // "list"
    std::optional<std::string> categoryValue;                   // "checked": the chosen option's value
    std::optional<std::string> selectedName;                    // the chosen option's caption (client side)
    bool isAlbumModel = false;                                  // "isAlbumModel": not used
    QM_MODEL(QMSectionCategoryModel)
};

class QMCategoryListModel : public QMBaseModel {
public:
    std::string courseID;           // "id"
    std::string title;              // "title"
    std::string subTitle;           // "sub_title"
    std::string pic;                // "pic"
    std::string viewsPersonCount;   // "views"
    std::string createTime;         // "create_time"
    bool isAlbumModel = false;      // "isAlbumModel"
    std::string album_title;        // "album_title"
    bool isChecked = false;         // "isChecked"
    double viewCountWidth = 0;      // measured once by the cell that shows the row
    QM_MODEL(QMCategoryListModel)
};
