#include "src/teachers/foreign/QMTeacherIntroDuctionTableViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/NSString+plus.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/teachers/api/QMTeacherDetailModel.h"

#include <algorithm>

QMTeacherIntroDuctionTableViewCell::QMTeacherIntroDuctionTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    auto content = contentView();
    nameLabel = std::make_shared<UILabel>();
    markView(*nameLabel, QMTeacherIntroductionCellIds::name);
    nameLabel->setFont(UIFont::boldSystemFontOfSize(15));
    nameLabel->setTextColor(UIColor_Hex::colorWithHex(0x333333));
    content->addSubview(nameLabel);
    descriptionLabel = std::make_shared<UILabel>();
    markView(*descriptionLabel, QMTeacherIntroductionCellIds::text);
    descriptionLabel->setNumberOfLines(0);
    descriptionLabel->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    descriptionLabel->setFont(UIFont::systemFontOfSize(14));
    descriptionLabel->setTextColor(UIColor_Hex::colorWithHex(0x666666));
    content->addSubview(descriptionLabel);
    videoImage = std::make_shared<UIImageView>();
    markView(*videoImage, QMTeacherIntroductionCellIds::video);
    videoImage->setBackgroundColor(UIColor_Hex::colorWithHex(0x333333));
    videoImage->setClipsToBounds(true);
    videoImage->contentMode = UIViewContentMode::ScaleAspectFill;
    videoImage->userInteractionEnabled = true;
    content->addSubview(videoImage);
    playImage = std::make_shared<UIImageView>();
    markView(*playImage, QMTeacherIntroductionCellIds::play);
    playImage->setImage(UIImage::imageNamed("teacher_btn_play"));
    content->addSubview(playImage);
}

void QMTeacherIntroDuctionTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    nameLabel->setFrame({15, 10, b.size.width - 30, 20});
    // The text fills the row below the title: the page sizes rows by the text at width - 40.
    // Top-aligned at the width the page measured the row with, as tall as the text needs.
    const CGFloat textWidth = std::max<CGFloat>(b.size.width - 40, 0);
    descriptionLabel->setFrame({20, kTextTop, textWidth, descriptionLabel->sizeThatFits({textWidth, 10000}).height});
    videoImage->setFrame({15, kTextTop, b.size.width - 30, std::max<CGFloat>(b.size.height - kTextTop - 10, 0)});
    playImage->setFrame({videoImage->center().x - 25, videoImage->center().y - 25, 50, 50});
}

// ---- BVTeacherIntroductionView

std::shared_ptr<BVTeacherIntroductionView> BVTeacherIntroductionView::create(CGRect frame,
                                                                             const std::shared_ptr<QMTeacherDetailDataModel>& model) {
    auto view = std::make_shared<BVTeacherIntroductionView>(frame, model);
    view->createLabelView();
    return view;
}

BVTeacherIntroductionView::BVTeacherIntroductionView(CGRect frame, std::shared_ptr<QMTeacherDetailDataModel> model)
    : UIView(frame), teacherDetailDataModel(std::move(model)) {
    setClipsToBounds(true);
    setBackgroundColor(UIColor::whiteColor());
}

std::vector<std::shared_ptr<UILabel>>& BVTeacherIntroductionView::lableArray() { return lableArray_; }

std::shared_ptr<UIImageView> BVTeacherIntroductionView::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<UIImageView>(CGRect{0, 44, bounds().size.width, 200});
        imageView_->setBackgroundColor(UIColor_Hex::colorWithHex(0x333333));
    }
    return imageView_;
}

std::shared_ptr<UIButton> BVTeacherIntroductionView::videoButton() {
    if (!videoButton_) {
        videoButton_ = std::make_shared<UIButton>(CGRect{0, 44, bounds().size.width, 200});
        markView(*videoButton_, BVTeacherIntroductionViewIds::videoButton);
        videoButton_->setBackgroundColor(UIColor::clearColor());
        videoButton_->setImage(UIImage::imageNamed("teacher_btn_play"), UIControlStateNormal);
        videoButton_->titleLabel()->setFont(UIFont::systemFontOfSize(12));
        videoButton_->setTitleColor(UIColor_Hex::colorWithHex(0x439cf4), UIControlStateNormal);
        videoButton_->addTarget(self<BVTeacherIntroductionView>(), &BVTeacherIntroductionView::buttonClick,
                                UIControlEventTouchUpInside);
    }
    return videoButton_;
}

void BVTeacherIntroductionView::createLabelView() {
    for (const auto& label : lableArray_) label->removeFromSuperview();
    lableArray_.clear();
    languageArray.clear();
    const QMTeacherDetailDataModel empty;
    const auto& t = teacherDetailDataModel ? *teacherDetailDataModel : empty;
    const CGFloat W = BVUtil::screenWidth();

    auto title = std::make_shared<UILabel>(CGRect{15, 15, 100, 30});
    title->setText(QMLocalization::stringForKey("teacher_introduce"));
    title->setFont(UIFont::systemFontOfSize(18));
    addSubview(title);
    CGFloat y = title->frame().origin.y + title->frame().size.height;

    if (NSString_plus::isKindOfURL(t.video)) {
        addSubview(imageView());
        addSubview(videoButton());
        y = videoButton()->frame().origin.y + videoButton()->frame().size.height;
    }
    y += 30;

    for (const auto& lang : t.language)
        if (lang) languageArray.push_back(lang);
    struct Section { const char* key; std::string body; };
    const Section sections[] = {{"languge_ability", t.languageLines()},
                                {"teach_backgound", t.education},
                                {"teach_experience", t.teach_experience},
                                {"my_introduce", t.profile},
                                {"teacher_hobby", t.interest}};
    for (const auto& section : sections) {
        const bool present = std::string(section.key) == "languge_ability" ? !t.language.empty() : !section.body.empty();
        if (!present) continue;
        auto heading = std::make_shared<UILabel>();
        heading->setText(QMLocalization::stringForKey(section.key));
        heading->setFont(UIFont::boldSystemFontOfSize(16));
        heading->setTextColor(UIColor_Hex::colorWithHex(0x333333));
        heading->setNumberOfLines(1);
        heading->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
        const CGSize headingSize = heading->sizeThatFits({W - 30, 100});
        heading->setFrame({15, y, std::min(headingSize.width, W - 30), headingSize.height});
        addSubview(heading);
        auto body = std::make_shared<UILabel>();
        body->setText(section.body);
        body->setFont(UIFont::systemFontOfSize(14));
        body->setTextColor(UIColor_Hex::colorWithHex(0x666666));
        body->setNumberOfLines(0);
        body->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
        const CGSize bodySize = body->sizeThatFits({W - 30, 10000});
        body->setFrame({15, y + headingSize.height + 5, W - 30, bodySize.height});
        addSubview(body);
        lableArray_.push_back(body);
        y = body->frame().origin.y + body->frame().size.height;
        if (std::string(section.key) != "teacher_hobby") y += 10;
    }
    setFrame({frame().origin.x, frame().origin.y, W, y + 80});
}

double BVTeacherIntroductionView::littleHeight() {
    createLabelView();
    if (lableArray_.empty()) return videoButton()->frame().origin.y + videoButton()->frame().size.height;
    const CGRect f = lableArray_.front()->frame();
    return f.origin.y + f.size.height;
}

double BVTeacherIntroductionView::largeHeight() {
    if (lableArray_.empty()) return videoButton()->frame().origin.y + videoButton()->frame().size.height;
    const CGRect f = lableArray_.back()->frame();
    return f.origin.y + f.size.height;
}

void BVTeacherIntroductionView::buttonClick(const std::shared_ptr<Object>&) {
    if (auto d = introductionDelegate.lock()) d->didAudioIntroduce(self<BVTeacherIntroductionView>());
}
