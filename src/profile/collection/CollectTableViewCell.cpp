#include "src/profile/collection/CollectTableViewCell.h"

#include "platform/core/Clock.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <cmath>
#include <map>

using namespace UIImageView_QMDefaultPlaceholder;

namespace {
using AlbumField = std::string Myalbum::*;
const std::map<std::string, AlbumField>& albumTextKeys() {
    static const std::map<std::string, AlbumField> keys = {
        {"id", &Myalbum::Id}, {"title", &Myalbum::title}, {"descriptions", &Myalbum::descriptions}, {"video", &Myalbum::video},
        {"video_srt", &Myalbum::video_srt}, {"audio", &Myalbum::audio}, {"pic", &Myalbum::pic}, {"if_subtitle", &Myalbum::if_subtitle},
        {"dif_level", &Myalbum::dif_level}, {"subtitle_en", &Myalbum::subtitle_en}, {"subtitle_zh", &Myalbum::subtitle_zh},
        {"category_id", &Myalbum::category_id}, {"shows", &Myalbum::shows}, {"views", &Myalbum::views}, {"top", &Myalbum::top},
        {"editor", &Myalbum::editor}, {"editor_uid", &Myalbum::editor_uid}, {"subtitle_num", &Myalbum::subtitle_num},
        {"tag", &Myalbum::tag}, {"status", &Myalbum::status}, {"create_time", &Myalbum::create_time}, {"album_id", &Myalbum::album_id},
        {"isalbum", &Myalbum::isalbum}, {"update_time", &Myalbum::update_time}, {"pelmo", &Myalbum::pelmo}, {"check", &Myalbum::check},
        {"level", &Myalbum::level}, {"nickname", &Myalbum::nickname}, {"avatar", &Myalbum::avatar}, {"school", &Myalbum::school},
        {"area", &Myalbum::area}, {"school_str", &Myalbum::school_str}, {"course_id", &Myalbum::course_id},
        {"course_title", &Myalbum::course_title}, {"uid", &Myalbum::uid}, {"comments", &Myalbum::comments},
        {"supports", &Myalbum::supports}, {"info", &Myalbum::info}, {"collect_id", &Myalbum::collect_id},
        {"create_times", &Myalbum::create_times}, {"sort", &Myalbum::sort}};
    return keys;
}
}  // namespace

bool Myalbum::setValueForKey(const std::string& key, const Json& value) {
    const auto& keys = albumTextKeys();
    if (auto it = keys.find(key); it != keys.end()) {
        this->*(it->second) = stringValue(value);
        return true;
    }
    if (key == "is_unlock") is_unlock = integerValue(value);
    else if (key == "isChecked") isChecked = boolValue(value);
    else return false;
    return true;
}

Json Myalbum::dictionaryValue() const {
    Json out = Json::object();
    for (const auto& [key, field] : albumTextKeys()) out[key] = this->*field;
    out["is_unlock"] = is_unlock;
    out["isChecked"] = isChecked;
    return out;
}

// --- cell ---

CollectTableViewCell::CollectTableViewCell() : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier) {
    auto css = QMStyleSheet::currentStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::None;
    im = std::make_shared<UIImageView>(CGRect{15, 10, 120, 75});
    im->contentMode = UIViewContentMode::ScaleAspectFill;
    im->setClipsToBounds(true);
    contentView()->addSubview(im);
    title = std::make_shared<UILabel>(CGRect{145, 14, 180, 20});
    markView(*title, QMCollectCellIds::title);
    title->setFont(UIFont::boldSystemFontOfSize(14));
    title->adjustsFontSizeToFitWidth = true;
    title->setBackgroundColor(UIColor::clearColor());
    title->setTextColor(UIColor_Hex::colorWithHexString("555555"));
    contentView()->addSubview(title);
    time = std::make_shared<UILabel>(CGRect{145, 62, 150, 16});
    markView(*time, QMCollectCellIds::time);
    time->setFont(UIFont::boldSystemFontOfSize(12));
    time->setBackgroundColor(UIColor::clearColor());
    time->setTextColor(UIColor_Hex::colorWithHexString("999999"));
    contentView()->addSubview(time);
    selectedBtn = std::make_shared<UIButton>(CGRect{0, 32, 30, 30});
    markView(*selectedBtn, QMCollectCellIds::selectButton);
    selectedBtn->setImage(UIImage::imageNamed("common_btn_checkbox_white"), UIControlStateNormal);
    selectedBtn->setImage(UIImage::imageNamed("common_btn_checkbox_sel"), UIControlStateSelected);
    selectedBtn->addAction([this] { clickSelectedBtn(); }, UIControlEventTouchUpInside);
    contentView()->addSubview(selectedBtn);
    strateMarkLabel = std::make_shared<UILabel>(CGRect{145, 38, 30, 16});
    markView(*strateMarkLabel, QMCollectCellIds::strategyMark);
    strateMarkLabel->setText("攻略");
    strateMarkLabel->setTextAlignment(NSTextAlignment::Center);
    strateMarkLabel->setTextColor(UIColor::whiteColor());
    strateMarkLabel->setFont(css->fontOfH6);
    strateMarkLabel->setBackgroundColor(css->color_10);
    strateMarkLabel->layer().cornerRadius = 4;
    strateMarkLabel->layer().borderWidth = 0.5;
    strateMarkLabel->layer().borderColor = UIColor::whiteColor();
    strateMarkLabel->setClipsToBounds(true);
    strateMarkLabel->setHidden(true);
    contentView()->addSubview(strateMarkLabel);
    albumMarkLabel = std::make_shared<UILabel>(CGRect{});
    markView(*albumMarkLabel, QMCollectCellIds::albumMark);
    albumMarkLabel->setTextColor(UIColor::whiteColor());
    albumMarkLabel->setFont(css->fontOfH6);
    albumMarkLabel->setHidden(true);
    im->addSubview(albumMarkLabel);
}

void CollectTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat width = contentView()->bounds().size.width;
    selectedBtn->setFrame({width - 15 - 30, (kHeight - 30) / 2, 30, 30});
    CGRect t = title->frame();
    t.size.width = width - t.origin.x - 55;
    title->setFrame(t);
    // The album mark keeps to its text and sits in the cover's top trailing corner.
    const CGFloat markWidth = NSStringDrawing::sizeWithFont(albumMarkLabel->text(), albumMarkLabel->font()).width;
    albumMarkLabel->setFrame({im->bounds().size.width - markWidth, 0, markWidth, 14});
}

void CollectTableViewCell::reloadData() {
    auto css = QMStyleSheet::currentStyleSheet();
    const bool album = stringValue(jsonAt(dd, "type")) == "album";
    selectedBtn->setAlpha(!album && selectedEnable ? 1 : 0);
    if (album) {
        title->setText(stringValue(jsonAt(dd, "album_title")));
        const bool paid = integerValue(jsonAt(dd, "is_needbuy")) == 1;
        albumMarkLabel->setText(paid ? " 付费专辑 " : " 专辑 ");
        albumMarkLabel->setBackgroundColor(paid ? css->color_12 : css->color_1);
        albumMarkLabel->setHidden(false);
    } else {
        title->setText(stringValue(jsonAt(dd, "title")));
        albumMarkLabel->setHidden(true);
    }
    qm_setImageWithURL(im, stringValue(jsonAt(dd, "pic")), UIImage::imageNamed("mainPageDefaultImg"), nullptr);
    selectedBtn->setSelected(integerValue(jsonAt(dd, "selected")) == 1);
    time->setText(gettime(stringValue(jsonAt(dd, "create_times"))));
    strateMarkLabel->setHidden(integerValue(jsonAt(dd, "is_strate")) != 1);
    setNeedsLayout();
}

void CollectTableViewCell::clickSelectedBtn() {
    if (reachMaxSelected && !selectedBtn->isSelected()) return;
    selectedBtn->setSelected(!selectedBtn->isSelected());
    if (clickSelectBtnBlock) clickSelectBtnBlock(index, selectedBtn->isSelected());
}

std::string CollectTableViewCell::gettime(const std::string& text) {
    const auto moment = NSDateFormatter::parse(text, "yyyy-MM-dd HH:mm", TimeZone::named("Asia/Shanghai"));
    if (!moment) return "";
    const long d = std::labs(long(Clock::now() - *moment));
    if (d <= 60) return std::to_string(d) + "秒前";
    if (d <= 3600) return std::to_string(d / 60) + "分钟前";
    if (d <= 86400) return std::to_string(d / 3600) + "小时前";
    return NSDateFormatter::format(*moment, "MM-dd HH:mm");
}
