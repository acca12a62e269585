#include "src/foundation/controls/CVCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"
#include "src/foundation/controls/QMMoreCourseSelectButton.h"
#include "src/foundation/utils/QMUtils.h"

namespace {
UIColor cvCellTextColour() { return UIColor::colorWithRed(151 / 255.0, 148 / 255.0, 143 / 255.0, 1); }
// C: the cover's width, (W - 24) / 2 in whole points.
CGFloat cvCellCoverWidth() { return CGFloat((QMUtils::GetScreeWidth() - 24) / 2); }
}  // namespace

std::shared_ptr<CVCell> CVCell::create(CGRect frame) {
    auto cell = std::make_shared<CVCell>();
    cell->setFrame(frame);
    cell->buildViews();
    return cell;
}

void CVCell::buildViews() {
    const CGFloat w = bounds().size.width, h = bounds().size.height, F = frame().size.width;
    const CGFloat C = cvCellCoverWidth();
    setBackgroundColor(UIColor::whiteColor());
    auto content = contentView();

    coverImageView = std::make_shared<UIImageView>(CGRect{5, 0, C, C * 0.5});
    markView(*coverImageView, QMCVCellIds::cover);
    coverImageView->contentMode = UIViewContentMode::ScaleToFill;
    coverImageView->setClipsToBounds(true);
    coverImageView->userInteractionEnabled = true;
    content->addSubview(coverImageView);

    barView = std::make_shared<UIView>();
    barView->setFrame({5, C * 0.5, w, h / 6});
    barView->setBackgroundColor(UIColor::clearColor());
    content->addSubview(barView);
    titleLabel = std::make_shared<UILabel>(CGRect{coverImageView->frame().origin.x, 0, w - 40, h / 6});
    markView(*titleLabel, QMCVCellIds::title);
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    titleLabel->setClipsToBounds(true);
    titleLabel->setBackgroundColor(UIColor::clearColor());
    titleLabel->setTextColor(UIColor::whiteColor());
    barView->addSubview(titleLabel);
    hotLabel = std::make_shared<UILabel>(CGRect{F - 40, 0, 35, 25});
    markView(*hotLabel, QMCVCellIds::views);
    hotLabel->setBackgroundColor(UIColor::redColor());
    hotLabel->setTextAlignment(NSTextAlignment::Right);
    barView->addSubview(hotLabel);
    iconViews = std::make_shared<UIImageView>(CGRect{F - 44, 3, 6, 11});
    iconViews->setImage(UIImage::imageNamed("Views_50.png"));
    iconViews->contentMode = UIViewContentMode::ScaleAspectFit;
    barView->addSubview(iconViews);

    authorLabel = std::make_shared<UITextView>(CGRect{w - 50, 3 * h / 5 + 14, 60, 2 * h / 5});
    authorLabel->editable = false;
    authorLabel->setBackgroundColor(UIColor::clearColor());
    coverImageView->addSubview(authorLabel);
    descriptionLabel = std::make_shared<UITextView>(CGRect{0, 10, w, 3 * h / 5});
    descriptionLabel->editable = false;
    descriptionLabel->setBackgroundColor(UIColor::clearColor());
    descriptionLabel->setAlpha(0.8);

    albumMarkIV = std::make_shared<UIImageView>(CGRect{0, 0, 32, 32});
    markView(*albumMarkIV, QMCVCellIds::albumMark);
    albumMarkIV->setImage(UIImage::imageNamed("mainPageSectionIcon.png"));
    albumMarkIV->setAlpha(0);
    coverImageView->addSubview(albumMarkIV);
    selectedImageView = std::make_shared<UIImageView>(CGRect{C - 0.4 - 20, 10, 20, 20});
    markView(*selectedImageView, QMCVCellIds::taskMark);
    selectedImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    coverImageView->addSubview(selectedImageView);

    selectdeButton = QMMoreCourseSelectButton::create();
    markView(*selectdeButton, QMCVCellIds::checkBox);
    selectdeButton->setImage(UIImage::imageNamed("common_btn_checkbox"), UIControlStateNormal);
    selectdeButton->setImage(UIImage::imageNamed("common_btn_checkbox_sel"), UIControlStateSelected);
    selectdeButton->addTarget(self<CVCell>(), &CVCell::clickButton, UIControlEventTouchUpInside);
    content->addSubview(selectdeButton);
    layoutSubviews();
}

void CVCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    if (!coverImageView) return;
    const CGFloat w = bounds().size.width, h = bounds().size.height, F = frame().size.width;
    const CGFloat C = cvCellCoverWidth();
    coverImageView->setFrame({5, 0, C, C * 0.5});
    titleLabel->setFrame({0, 0, w - 50, h / 6});
    hotLabel->setFrame({F - 50, -2, 40, 25});
    descriptionLabel->setFrame({0, 10, w, 3 * h / 5});
    titleLabel->setTextColor(cvCellTextColour());
    hotLabel->setTextColor(cvCellTextColour());
    iconViews->setAlpha(1);
    selectdeButton->setFrame({10, 5, w, h});
    selectedImageView->setAlpha(1);
    selectedImageView->setHidden(!task);
}

void CVCell::clearContents() {
    attachData = nullptr;
    coverImageView->setImage(nullptr);
    titleLabel->setText("");
    hotLabel->setText("");
    descriptionLabel->setText("");
    cellType.reset();
    selectedImageView->setImage(nullptr);
}

void CVCell::reloadData() {
    selectedImageView->setImage(UIImage::imageNamed(isSelected ? "common_btn_checkbox_sel" : "common_btn_checkbox"));
}

void CVCell::showSelectedButton(bool show) { selectdeButton->setHidden(!show); }

void CVCell::clickButton() {
    if (selectdeButton->isSelected()) {
        selectdeButton->setSelected(false);
        if (deselectedTheMovie) deselectedTheMovie();
    } else if (!canSelectTheMovie || canSelectTheMovie()) {
        selectdeButton->setSelected(true);
        if (selectedTheMovie) selectedTheMovie();
    } else if (doNotselectedTheMovie) {
        doNotselectedTheMovie();
    }
}

void CVCell::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    std::weak_ptr<CVCell> weak = self<CVCell>();
    UIView::animateWithDuration(
        0.03, 0, UIViewAnimationOptionCurveLinear,
        guarded(this, [](CVCell& cell) {
            cell.setTransform(CGAffineTransformMakeScale(0.96, 0.96));
        }),
        [weak](bool) {
            UIView::animateWithDuration(0.02, 0, UIViewAnimationOptionCurveLinear,
                                        [weak] {
                                            if (auto cell = weak.lock()) cell->setTransform(CGAffineTransformIdentity);
                                        },
                                        {});
        });
    UICollectionViewCell::touchesBegan(touches, event);
}
