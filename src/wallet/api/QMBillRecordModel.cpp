#include "src/wallet/api/QMBillRecordModel.h"

#include "platform/core/DateFormat.h"
#include "platform/core/Format.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/foundation/style/QMLocalization.h"

QM_MODEL_TABLE(QMBillRecordModel, QMBaseModel) {
    QM_FIELD(t, identifier, "id");
    QM_NUMBER(t, billOrigin, "from");
    QM_FIELD(t, orderId, "out_order_id");
    QM_NUMBER(t, type, "trade_type");
    QM_FIELD(t, amountString, "amount");
    QM_FIELD(t, desc, "description");
    QM_NUMBER(t, createTime, "create_time");
    QM_FIELD(t, userId, "avatar_uid");
    QM_FIELD(t, userAvatar, "avatar_url");
    QM_NUMBER(t, state, "status");
    QM_FIELD(t, remark, "status_str");
    QM_NUMBER(t, from);
    QM_FIELD(t, failInfo, "remark");
    QM_EXCLUDED(t, createTimeString);
    QM_EXCLUDED(t, titleHeight);
}

void QMBillSectionModel::appendBillsByMonth(std::vector<std::shared_ptr<QMBillSectionModel>>& sections,
                                            const std::vector<std::shared_ptr<QMBillRecordModel>>& bills,
                                            const std::string& timePattern) {
    appendBillsByMonth(sections, bills, [&timePattern](Date date) { return NSDateFormatter::format(date, timePattern); });
}

void QMBillSectionModel::appendBillsByMonth(std::vector<std::shared_ptr<QMBillSectionModel>>& sections,
                                            const std::vector<std::shared_ptr<QMBillRecordModel>>& bills,
                                            const std::function<std::string(Date)>& cellString) {
    std::shared_ptr<QMBillSectionModel> current = sections.empty() ? nullptr : sections.back();
    for (const auto& bill : bills) {
        const Date date = static_cast<Date>(bill->createTime);
        bill->createTimeString = cellString(date);
        const long year = std::stol(NSDateFormatter::format(date, "yyyy"));
        const long month = std::stol(NSDateFormatter::format(date, "M"));
        if (!current || current->year != year || current->month != month) {
            current = std::make_shared<QMBillSectionModel>();
            current->year = year;
            current->month = month;
            current->sectionTitle = format("%ld%@%ld%@", year, QMLocalization::stringForKey("year"), month,
                                           QMLocalization::stringForKey("month"));
            sections.push_back(current);
        }
        current->billArray.push_back(bill);
    }
}

std::shared_ptr<QMBillRecordModel> QMBillSectionModel::billAt(const std::vector<std::shared_ptr<QMBillSectionModel>>& sections,
                                                              long section, long row) {
    if (section < 0 || section >= static_cast<long>(sections.size())) return nullptr;
    const auto& bills = sections[static_cast<std::size_t>(section)]->billArray;
    if (row < 0 || row >= static_cast<long>(bills.size())) return nullptr;
    return bills[static_cast<std::size_t>(row)];
}
