#pragma once
// One bill of the bill lists ("funds_myBill", "funds_billRecord") and one month of them.
#include "platform/core/Types.h"
#include "src/foundation/model/QMBaseModel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMBillRecordModel : public QMBaseModel {
public:
    std::string identifier;      // "id"
    long billOrigin = 0;         // "from"
    std::string orderId;         // "out_order_id"
    long type = 0;               // "trade_type": 1, 7 from a user; 2 recharge; 3 withdrawal; 4-6 rewards; else purchases
    std::string amountString;    // "amount", yuan
    std::string desc;            // "description", the bill's title
    long long createTime = 0;    // "create_time", seconds since 1970
    std::string userId;          // "avatar_uid"
    std::string userAvatar;      // "avatar_url"
    long state = 0;              // "status"
    std::string remark;          // "status_str", the status as shown
    long from = 0;               // "from": the application the bill came from (1, 2, 3)
    std::string failInfo;        // "remark": why a withdrawal failed
    // Filled on the device by the list screens.
    std::string createTimeString;
    double titleHeight = 0;
    QM_MODEL(QMBillRecordModel)
};

class QMBillSectionModel : public Object {
public:
    // Appends the bills of one reply, in order, to the month sections: a bill of the last
    // section's month joins it, any other month (even one seen before) starts a new section
    // titled like "2017年3月". Each bill's time text is written with `timePattern`, in the
    // device's time zone.
    static void appendBillsByMonth(std::vector<std::shared_ptr<QMBillSectionModel>>& sections,
                                   const std::vector<std::shared_ptr<QMBillRecordModel>>& bills,
                                   const std::string& timePattern);
    // The same with each bill's time text written by `cellString`.
    static void appendBillsByMonth(std::vector<std::shared_ptr<QMBillSectionModel>>& sections,
                                   const std::vector<std::shared_ptr<QMBillRecordModel>>& bills,
                                   const std::function<std::string(Date)>& cellString);
    // The bill at (section, row), or nothing outside the sections.
    static std::shared_ptr<QMBillRecordModel> billAt(const std::vector<std::shared_ptr<QMBillSectionModel>>& sections,
                                                     long section, long row);
    long year = 0;
    long month = 0;
    std::string sectionTitle;
    std::vector<std::shared_ptr<QMBillRecordModel>> billArray;
};
