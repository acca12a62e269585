#pragma once
// One page of a user's album ("member_photo") and the reply of a photo deletion
// ("photo_delete"). A page without "lists" leaves `lists` empty: readers add no photo and
// move their paging offset by 0. Readers page by the photos they hold, never by `number`.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <vector>

class QMPhotoModel;

class QMPhotoDataModel : public QMBaseModel {
public:
    long long number = 0;                             // "num"
    std::vector<std::shared_ptr<QMPhotoModel>> lists;   // "lists", in the server's order
    QM_MODEL(QMPhotoDataModel)
};

// A whole album reply as one model (status, msg and the page under "data").
class QMPhotoRootModel : public QMBaseRootModel {
public:
    std::shared_ptr<QMPhotoDataModel> data;   // "data"
    QM_MODEL(QMPhotoRootModel)
};
