#pragma once
// A row of my collection: cover, title, the collection time as a relative text, the album mark
// (" 专辑 ", or " 付费专辑 " for an album that must be bought), the strategy mark and, while
// videos are picked, a check button on course rows. Myalbum is the record of one reply entry.
#include "platform/core/Json.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/model/Mymodel.h"

#include <functional>
#include <memory>
#include <string>

class UIButton;
class UIImageView;
class UILabel;

struct QMCollectCellIds {
    static constexpr UIViewId<UILabel> title{"collectCell.title"};
    static constexpr UIViewId<UILabel> time{"collectCell.time"};
    // The check button of the picking modes.
    static constexpr UIViewId<UIButton> selectButton{"collectCell.selectedBtn"};
    static constexpr UIViewId<UILabel> strategyMark{"collectCell.strateMarkLabel"};
    static constexpr UIViewId<UILabel> albumMark{"collectCell.albumMarkLabel"};
};

class Myalbum : public Mymodel {
public:
    std::string Id, title, descriptions, video, video_srt, audio, pic, if_subtitle, dif_level, subtitle_en, subtitle_zh,
        category_id, shows, views, top, editor, editor_uid, subtitle_num, tag, status, create_time, album_id, isalbum,
        update_time, pelmo, check, level, nickname, avatar, school, area, school_str, course_id, course_title, uid, comments,
        supports, info, collect_id, create_times, sort;
    long is_unlock = 0;
    bool isChecked = false;
    Json dictionaryValue() const override;

protected:
    bool setValueForKey(const std::string& key, const Json& value) override;
};

class CollectTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "collectCells";
    static constexpr CGFloat kHeight = 95;
    CollectTableViewCell();

    std::shared_ptr<UIImageView> im;
    std::shared_ptr<UILabel> title;
    std::shared_ptr<UILabel> time;
    std::shared_ptr<UIButton> selectedBtn;
    std::shared_ptr<UILabel> strateMarkLabel;
    std::shared_ptr<UILabel> albumMarkLabel;

    Json dd;
    long index = 0;
    bool selectedEnable = false;
    bool reachMaxSelected = false;
    bool isSelected = false;
    std::function<void(long index, bool selected)> clickSelectBtnBlock;

    void reloadData();
    void clickSelectedBtn();
    // "%ld秒前" up to 60 s, "%ld分钟前" up to an hour, "%ld小时前" up to a day, then "MM-dd HH:mm"
    // in the device's zone; a moment in the future counts like one in the past.
    static std::string gettime(const std::string& text);
    void layoutSubviews() override;
};
