#include "src/studio/material/QMNewDubbingIntroView.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/controls/FiveStarBar.h"
#include "src/foundation/screens/NSArray+Extension.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/studio/api/QMDubbingPublicModel.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kIntroTextInset = 15;
double introTextWidth() { return UIScreen::mainScreen()->bounds().size.width - 2 * kIntroTextInset; }
}  // namespace

std::shared_ptr<QMNewDubbingIntroView> QMNewDubbingIntroView::create() {
    auto view = std::make_shared<QMNewDubbingIntroView>();
    auto css = QMStyleSheet::currentStyleSheet();
    view->setBackgroundColor(UIColor::whiteColor());
    view->setClipsToBounds(true);
    view->dubbingNameLabel = std::make_shared<UILabel>();
    view->dubbingNameLabel->setFont(css->fontOfH2);
    view->dubbingNameLabel->setTextColor(css->color_3);
    view->addSubview(view->dubbingNameLabel);
    view->difficultLabel = std::make_shared<UILabel>();
    view->difficultLabel->setFont(css->fontOfH5);
    view->difficultLabel->setTextColor(css->color_3);
    view->difficultLabel->setText("难度:");
    view->addSubview(view->difficultLabel);
    view->difficultView = std::make_shared<UIView>();
    view->addSubview(view->difficultView);
    view->starBar = FiveStarBar::create();
    view->difficultView->addSubview(view->starBar);
    view->expandButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*view->expandButton, QMMaterialIntroIds::expandButton);
    view->expandButton->setImage(UIImage::imageNamed("dubbing_icon_Open"), UIControlStateNormal);
    view->expandButton->addAction(guarded(view.get(), [](auto& intro) { intro.expandButtonClickAction(); }),
                                  UIControlEventTouchUpInside);
    view->addSubview(view->expandButton);
    view->introlLabel = std::make_shared<TapNameLabel>();
    view->introlLabel->setNumberOfLines(0);
    view->introlLabel->userInteractionEnabled = true;
    view->introlLabel->delegate = std::static_pointer_cast<TapNameLabelDelegate>(view);
    view->addSubview(view->introlLabel);
    return view;
}

void QMNewDubbingIntroView::layoutSubviews() {
    UIView::layoutSubviews();
    const double w = bounds().size.width;
    dubbingNameLabel->setFrame({kIntroTextInset, 10, w - 2 * kIntroTextInset - 40, 21});
    difficultLabel->setFrame({kIntroTextInset, 35, 28, 14});
    // The stars start 4 points after the caption and fill the area's height.
    difficultView->setFrame({kIntroTextInset + 28 + 4, 36, 70, 12});
    starBar->setFrame({0, 0, 66.67, 12});
    expandButton->setFrame({w - 40, 5, 30, 30});
    const double textHeight = std::max(0.0, fullHeight - 57);
    introlLabel->setFrame({kIntroTextInset, 55, w - 2 * kIntroTextInset, textHeight});
}

void QMNewDubbingIntroView::setCourseModel(const std::shared_ptr<QMDubbingPublicModel>& model) {
    courseModel_ = model;
    if (model) {
        dubbingNameLabel->setText(model->videoTitle);
        starBar->setCurrentValue(int(model->difLevel));
    }
    buildIntroduction();
}

void QMNewDubbingIntroView::buildIntroduction() {
    auto css = QMStyleSheet::currentStyleSheet();
    if (courseModel_) {
        const std::string text = introTextWithCredits(*courseModel_, "");
        NSParagraphStyle paragraph;
        paragraph.lineSpacing = 5;
        NSStringAttributes whole;
        whole.font = css->fontOfH3;
        whole.foregroundColor = css->color_4;
        whole.paragraphStyle = paragraph;
        attributeString_ = NSAttributedString(text, whole);
        for (const auto& editor : courseModel_->editorsArray) {
            if (!editor) continue;
            NSStringAttributes name;
            name.foregroundColor = css->color_1;
            attributeString_.addAttributes(name, NSRange{static_cast<unsigned long>(editor->location),
                                                         static_cast<unsigned long>(editor->length)});
        }
        introSetNameRanges(*introlLabel, *courseModel_);
    }
    const CGRect laidOut = attributeString_.boundingRectWithSize(
        {introTextWidth(), 1e6}, NSStringDrawingUsesLineFragmentOrigin | NSStringDrawingUsesFontLeading);
    fullHeight = std::max(kCollapsedHeight, std::ceil(laidOut.size.height) + 57);
    introlLabel->setAttributedText(attributeString_);
    setNeedsLayout();
}

void QMNewDubbingIntroView::setDubbingName(const std::string& name) { dubbingNameLabel->setText(name); }

void QMNewDubbingIntroView::setStarCount(long count) { starBar->setCurrentValue(int(count)); }

void QMNewDubbingIntroView::setDesc(const std::string& desc) {
    NSStringAttributes attributes;
    attributes.font = QMStyleSheet::currentStyleSheet()->fontOfH3;
    const CGRect laidOut = NSAttributedString(desc, attributes)
                               .boundingRectWithSize({introTextWidth(), 1e6}, NSStringDrawingUsesLineFragmentOrigin);
    fullHeight = std::ceil(laidOut.size.height) + 54;
}

void QMNewDubbingIntroView::expandButtonClickAction() {
    if (!isExpanded) {
        if (expandBlock) expandBlock(fullHeight);
        expandButton->setImage(UIImage::imageNamed("dubbing_icon_close"), UIControlStateNormal);
    } else {
        if (expandBlock) expandBlock(kCollapsedHeight);
        expandButton->setImage(UIImage::imageNamed("dubbing_icon_Open"), UIControlStateNormal);
    }
    isExpanded = !isExpanded;
}

void QMNewDubbingIntroView::tapNameLabel(TapNameLabel& label, long index, NSRange range) {
    (void)label;
    (void)range;
    introCreditTapped(courseModel_.get(), index, userNameClickBlock);
}

std::string introTextWithCredits(const QMDubbingPublicModel& model, const std::string& head) {
    std::string text = head + model.courseDescription;
    for (const auto& editor : model.editorsArray) {
        if (!editor) continue;
        text += format("\n%@:  %@", editor->editTitle, editor->editorNickname);
        // The name closes the line just written; ranges count UTF-16 units, as the label
        // locates touched characters in them.
        const auto total = Utf16::length(text);
        const auto nameLength = Utf16::length(editor->editorNickname);
        editor->location = long(total - nameLength);
        editor->length = long(nameLength);
    }
    text += format("\n%@", model.courseCopyRight);
    return text;
}

void introSetNameRanges(TapNameLabel& label, const QMDubbingPublicModel& model) {
    Json ranges = Json::array();
    for (const auto& editor : model.editorsArray)
        if (editor) ranges.push_back(Json{{"location", editor->location}, {"length", editor->length}});
    label.setNameRangesWithModel(ranges);
}

void introCreditTapped(const QMDubbingPublicModel* model, long index,
                       const std::function<void(const std::shared_ptr<QMEditorsModel>&)>& block) {
    static const char* const kRoles[] = {"editor", "upload", "dictation", "reviser"};
    if (index >= 0 && index < 4) MobClick::event("Video_detail2", {{"tap", kRoles[index]}});
    if (!model) return;
    // The credit tapped counts in the editors of the detail's reply; past them it is nothing.
    const auto editor = NSArray_Extension::mr_objectAtIndex(model->editorsArray, index);
    if (editor && block) block(editor);
}
