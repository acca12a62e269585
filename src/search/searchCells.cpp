#include "src/search/searchCells.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Json.h"
#include "platform/core/TimeZone.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/WebImage.h"
#include "src/foundation/categories/UIColor+Hex.h"

#include <cmath>
#include <cstdio>

std::shared_ptr<searchCells> searchCells::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<searchCells>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

searchCells::searchCells(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)), array(std::make_unique<Json>(Json::array())) {}

searchCells::~searchCells() = default;

void searchCells::setArray(const Json& items) { *array = items; }

void searchCells::awakeFromNib() {
    auto content = contentView();
    const CGFloat slotX[2] = {10, 178};
    Slot* slots[2] = {&slot1, &slot2};
    for (int i = 0; i < 2; ++i) {
        Slot& s = *slots[i];
        s.cover = std::make_shared<UIImageView>(CGRect{slotX[i], 5, 158, 80});
        s.title = std::make_shared<UILabel>(CGRect{slotX[i], 89, 110, 15});
        s.microphone = std::make_shared<UIImageView>(CGRect{slotX[i] + 104, 92, 6, 10});
        s.sectionTag = std::make_shared<UIImageView>(CGRect{slotX[i], 5, 30, 16});
        s.checkBox = std::make_shared<UIImageView>(CGRect{slotX[i] + 134, 9, 20, 20});
        // The views labels are made in code, left-aligned under the covers.
        s.views = std::make_shared<UILabel>(CGRect{i == 0 ? 122.0 : 290.0, 89, 30, 15});
        s.views->setFont(UIFont::systemFontOfSize(10));
        s.views->setTextColor(UIColor_Hex::colorWithHexString("969696"));
        s.views->setTextAlignment(NSTextAlignment::Left);
        for (const auto& part : std::initializer_list<std::shared_ptr<UIView>>{s.cover, s.title, s.microphone, s.sectionTag, s.checkBox, s.views})
            content->addSubview(part);
        for (const auto& part : std::initializer_list<std::shared_ptr<UIView>>{s.title, s.cover, s.views, s.microphone, s.sectionTag})
            part->setHidden(true);
    }
}

void searchCells::reloadData() {
    const UIColor titleColour = UIColor::colorWithRed(151 / 255.0, 148 / 255.0, 143 / 255.0, 1);
    auto fill = [&](Slot& s, const Json& item) {
        for (const auto& part : std::initializer_list<std::shared_ptr<UIView>>{s.title, s.cover, s.views})
            part->setHidden(false);
        UIImageView_WebCache::setImageWithURL(s.cover, stringValue(jsonAt(item, "pic")), UIImage::imageNamed("mainPageDefaultImg"));
        s.checkBox->setImage(UIImage::imageNamed("common_btn_checkbox"));
        s.title->setFont(UIFont::boldSystemFontOfSize(10));
        s.title->setTextColor(titleColour);
        s.title->setTextAlignment(NSTextAlignment::Left);
    };
    const Json first = jsonAt(*array, 0), second = jsonAt(*array, 1);
    if (first.is_object()) {
        infoDict1 = std::make_unique<Json>(first);
        fill(slot1, first);
        const std::string albumTitle = stringValue(jsonAt(first, "album_title"));
        slot1.title->setText(albumTitle);
        slot1.views->setText(stringValue(jsonAt(first, "views")));
        slot1.sectionTag->setHidden(albumTitle.empty());
    }
    if (second.is_object()) {
        infoDict2 = std::make_unique<Json>(second);
        fill(slot2, second);
        std::string title = stringValue(jsonAt(second, "title"));
        if (title.empty()) title = stringValue(jsonAt(second, "course_title"));
        slot2.title->setText(title);
        const Json views = jsonAt(second, "views");
        if (intValue(views) >= 0) {
            const bool hasSupports = second.contains("supports");
            NSAttributedString text("   " + stringValue(views),
                                    {.font = UIFont::systemFontOfSize(hasSupports ? 7 : 10), .foregroundColor = titleColour});
            slot2.views->setAttributedText(text);
        }
        slot2.sectionTag->setHidden(true);
    }
}

std::string searchCells::gettime(const std::string& text) {
    static const TimeZone shanghai = *TimeZone::named("Asia/Shanghai");
    const auto moment = NSDateFormatter::parse(text, "yyyy-MM-dd HH:mm", shanghai, std::string("Asia/Shanghai"));
    const double then = moment ? static_cast<double>(*moment) : 0;
    const long seconds = static_cast<long>(std::fabs(std::floor(Clock::now()) - then));
    char out[64];
    if (seconds <= 60) std::snprintf(out, sizeof out, "%ld秒前", seconds);
    else if (seconds <= 3600) std::snprintf(out, sizeof out, "%ld分钟前", seconds / 60);
    else if (seconds <= 86400) std::snprintf(out, sizeof out, "%ld小时前", seconds / 3600);
    else return NSDateFormatter::format(static_cast<Date>(then), "MM-dd HH:mm");
    return out;
}
