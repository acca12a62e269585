#pragma once
// A result row of the older video search with two slots side by side (title, cover, views,
// album tag, microphone and check box). Nothing in the app lists it.
#include "platform/core/JsonFwd.h"
#include "platform/ui/UITableView.h"

#include <memory>
#include <string>

class UIImageView;
class UILabel;

class searchCells : public UITableViewCell {
public:
    static std::shared_ptr<searchCells> create(const std::string& reuseIdentifier = "searchCells");
    searchCells(UITableViewCellStyle style, std::string reuseIdentifier);
    ~searchCells() override;

    struct Slot {
        std::shared_ptr<UILabel> title, views;
        std::shared_ptr<UIImageView> cover, sectionTag, microphone, checkBox;
    };
    Slot slot1, slot2;
    std::unique_ptr<Json> infoDict1, infoDict2;   // the items shown
    std::unique_ptr<Json> array;                  // the items to show
    std::string groupID;
    bool isSelected1 = false, isSelected2 = false;

    void setArray(const Json& items);
    void awakeFromNib();
    // Fills slot 1 and slot 2 from the first two items of `array`.
    void reloadData();
    // How long ago a server time "yyyy-MM-dd HH:mm" (Asia/Shanghai) was, either way round:
    // "%ld秒前" up to 60 s, "%ld分钟前" up to an hour, "%ld小时前" up to a day, else the date
    // "MM-dd HH:mm" in the device's zone.
    static std::string gettime(const std::string& text);
};
