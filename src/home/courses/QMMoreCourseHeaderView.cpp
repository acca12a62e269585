#include "src/home/courses/QMMoreCourseHeaderView.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/controls/MoreButton.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMCategoryStyleModel.h"
#include "src/model/QMSectionCategoryModel.h"

#include <cmath>

std::shared_ptr<QMMoreCourseHeaderView> QMMoreCourseHeaderView::create(CGRect frame,
                                                                       std::vector<std::shared_ptr<QMSectionCategoryModel>> categories,
                                                                       bool isMainSearch) {
    auto view = std::make_shared<QMMoreCourseHeaderView>(frame);
    view->categoryArray = std::move(categories);
    view->ismainViewSearch = isMainSearch;
    return view;
}

QMMoreCourseHeaderView::QMMoreCourseHeaderView(CGRect frame) : UIScrollView(frame) {
    setBackgroundColor(UIColor::whiteColor());
    userInteractionEnabled = true;
}

void QMMoreCourseHeaderView::reloadDataView() {
    const auto style = QMStyleSheet::currentStyleSheet();
    const double W = UIScreen::mainScreen()->bounds().size.width;
    if (ismainViewSearch) {
        searchBar = std::make_shared<UISearchBar>(CGRect{20, 10, W - 40, 30});
        searchBar->setPlaceholder("搜索您感兴趣的视频");
        searchBar->delegate = self<QMMoreCourseHeaderView>();
        // The bar's own background picture goes: the first subview of its first subview that has any.
        for (const auto& sub : searchBar->subviews())
            if (!sub->subviews().empty()) {
                sub->subviews().front()->removeFromSuperview();
                break;
            }
        searchBar->layer().borderWidth = 0.5;
        searchBar->layer().borderColor = UIColor::grayColor();
        searchBar->layer().cornerRadius = 5;
        searchBar->layer().setMasksToBounds(true);
        addSubview(searchBar);
        top_ = 40;
    }
    std::vector<std::shared_ptr<MoreButton>> firstButtons;
    double blockHeight = 0;
    for (std::size_t i = 0; i < categoryArray.size(); ++i) {
        const auto& group = categoryArray[i];
        if (!group) continue;
        pieces_.push_back(group->categoryKey);
        pieces_.push_back(group->categoryValue.value_or(""));
        const long entries = static_cast<long>(group->listArray.size());
        const long rows = static_cast<long>(std::ceil(entries / 4.0));
        blockHeight = rows * 35 + 31;
        auto block = std::make_shared<UIView>(CGRect{0, top_, W, blockHeight});
        block->setBackgroundColor(UIColor::whiteColor());
        addSubview(block);
        auto caption = std::make_shared<UILabel>(CGRect{29, 10, 34, 21});
        caption->setTextColor(UIColor::lightGrayColor());
        caption->setFont(UIFont::boldSystemFontOfSize(14));
        caption->setText(group->categoryName);
        block->addSubview(caption);
        const long iw = static_cast<long>(W);
        for (long j = 0; j < entries; ++j) {
            const auto& entry = group->listArray[static_cast<std::size_t>(j)];
            auto button = std::make_shared<MoreButton>();
            button->setFrame({static_cast<double>(25 + ((iw - 25) * (j % 4)) / 4), 35.0 + 35 * (j / 4),
                              static_cast<double>((iw - 50) / 4), 30});
            button->titleLabel()->setFont(UIFont::boldSystemFontOfSize(15));
            button->titleLabel()->adjustsFontSizeToFitWidth = true;
            button->layer().cornerRadius = 15;
            button->layer().setMasksToBounds(true);
            const bool chosen = entry && group->categoryValue && entry->styleValue == *group->categoryValue;
            button->setBackgroundColor(chosen ? style->colorOfMainTint : UIColor::whiteColor());
            button->setTitleColor(chosen ? UIColor::whiteColor() : UIColor::darkGrayColor(), UIControlStateNormal);
            button->setTitle(entry ? entry->styleName : std::string());
            button->tag = static_cast<NSInteger>(10 * i + j + 10);
            button->levelString = group->categoryKey;
            button->styleModel = entry;
            button->categoryModelIndex = static_cast<int>(i);
            button->addTarget(self<QMMoreCourseHeaderView>(), &QMMoreCourseHeaderView::onCategoryButton, UIControlEventTouchUpInside);
            block->addSubview(button);
            if (j == 0) firstButtons.push_back(button);
        }
        top_ += rows * 35 + 35;
        headerHeight_ = block->frame().origin.y + blockHeight;
    }
    arrowBtn = UIButton::buttonWithType(UIButtonType::Custom);
    arrowBtn->setFrame({0, headerHeight_, bounds().size.width, 15});
    arrowBtn->setBackgroundColor(UIColor::whiteColor());
    auto arrow = std::make_shared<UIImageView>(UIImage::imageNamed("MorePage_ArrowUp"));
    arrow->setFrame({(bounds().size.width - 12) / 2, 1, 12, 8});
    arrowBtn->addSubview(arrow);
    arrowBtn->setHidden(true);
    arrowBtn->addTarget(self<QMMoreCourseHeaderView>(), &QMMoreCourseHeaderView::arrowUpBtnTap, UIControlEventTouchUpInside);
    addSubview(arrowBtn);
    headerHeight_ += 10;
    if (auto d = moredelegate.lock()) d->getCheckedWithpamaters(dataArray ? *dataArray : Json::array(), pieces_);
    if (categoryButtonBlock) categoryButtonBlock(firstButtons);
}

bool QMMoreCourseHeaderView::searchBarShouldBeginEditing(UISearchBar&) {
    if (searchBarClickedBlock) searchBarClickedBlock();
    return false;
}

void QMMoreCourseHeaderView::arrowUpBtnTap() { NSNotificationCenter::defaultCenter().post("notice_arrowUp"); }

void QMMoreCourseHeaderView::onCategoryButton(const std::shared_ptr<MoreButton>& button) {
    const auto style = QMStyleSheet::currentStyleSheet();
    if (auto block = button->superview())
        for (const auto& sibling : block->subviews())
            if (auto other = std::dynamic_pointer_cast<MoreButton>(sibling)) {
                other->setBackgroundColor(UIColor::whiteColor());
                other->setTitleColor(UIColor::darkGrayColor(), UIControlStateNormal);
            }
    button->setBackgroundColor(style->colorOfMainTint);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    if (clickCategoryButtonBlock) clickCategoryButtonBlock(button);
}
