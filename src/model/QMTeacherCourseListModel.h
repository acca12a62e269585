#pragma once
// One paid teacher lesson as the lesson lists give it: the item id, the lesson id, whether the
// viewer bought it, and what its row shows.
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMTeacherCourseListModel : public QMBaseModel {
public:
    std::string ID;            // "id": the list item
    std::string courseid;      // "lesson_id": the lesson
    long isBuy = 0;            // "is_buy": 1 when bought
    std::string courseTitle;   // "title"
    std::string pic;           // "pic": picture URL
    std::string totalTime;     // "total_time": duration in minutes
    std::string pricetype;     // "pricetype"
    std::string price;         // "price"
    std::string oldPrice;      // "old_price"
    std::string teacherId;     // "tch_id"
    std::string courseBuyers;  // "cur_num"
    std::string cover;         // "cover": cover picture URL

    // A list price as rows show it: a price longer than five characters becomes its whole
    // yuan ("199.00" shows 199, "1999.5" shows 1999); a shorter one stays as sent ("99.5").
    static std::string listPrice(const std::string& price);
    // Applies listPrice to price and oldPrice.
    void shortenPrices();
    QM_MODEL(QMTeacherCourseListModel)
};
