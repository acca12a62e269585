#pragma once
// What both call-record lists do once the server deleted a record: the record leaves the list
// by its id, wherever it is by then (a refresh may have replaced the rows meanwhile), and its
// row goes with the automatic animation.
#include "platform/ui/UITableView.h"

#include <algorithm>
#include <memory>
#include <vector>

inline constexpr const char* kRecordDeleteRefused = "请求删除通话记录出错";

template <class Record>
void removeRecordWithCid(std::vector<std::shared_ptr<Record>>& records, long cid, UITableView& table) {
    auto it = std::find_if(records.begin(), records.end(), [cid](const auto& r) { return r && r->cid == cid; });
    if (it == records.end()) return;
    const NSInteger row = NSInteger(it - records.begin());
    records.erase(it);
    table.deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimation::Automatic);
}
