#include "src/model/QMTeacherCourseListModel.h"

#include "platform/core/Format.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMTeacherCourseListModel, QMBaseModel) {
    QM_FIELD(t, ID, "id");
    QM_FIELD(t, courseid, "lesson_id");
    QM_NUMBER(t, isBuy, "is_buy");
    QM_FIELD(t, courseTitle, "title");
    QM_FIELD(t, pic);
    QM_FIELD(t, totalTime, "total_time");
    QM_FIELD(t, pricetype);
    QM_FIELD(t, price);
    QM_FIELD(t, oldPrice, "old_price");
    QM_FIELD(t, teacherId, "tch_id");
    QM_FIELD(t, courseBuyers, "cur_num");
    QM_FIELD(t, cover);
}

std::string QMTeacherCourseListModel::listPrice(const std::string& price) {
    if (Utf16::length(price) <= 5) return price;
    return format("%ld", integerValue(price));
}

void QMTeacherCourseListModel::shortenPrices() {
    price = listPrice(price);
    oldPrice = listPrice(oldPrice);
}
