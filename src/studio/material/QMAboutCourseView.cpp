#include "src/studio/material/QMAboutCourseView.h"

#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/model/QMHomeCourseModel.h"

namespace {
const char* const kAboutCourseCell = "cell";
}

std::shared_ptr<QMAboutCourseCollectionViewCell> QMAboutCourseCollectionViewCell::create() {
    auto cell = std::make_shared<QMAboutCourseCollectionViewCell>();
    auto css = QMStyleSheet::currentStyleSheet();
    cell->courseTitleImageView = std::make_shared<UIImageView>();
    cell->courseTitleImageView->setClipsToBounds(true);
    cell->contentView()->addSubview(cell->courseTitleImageView);
    cell->courseNameLabel = std::make_shared<UILabel>();
    cell->courseNameLabel->setNumberOfLines(1);
    cell->courseNameLabel->setTextAlignment(NSTextAlignment::Left);
    cell->courseNameLabel->setTextColor(css->color_4);
    cell->courseNameLabel->setFont(css->fontOfH4);
    cell->contentView()->addSubview(cell->courseNameLabel);
    return cell;
}

void QMAboutCourseCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    courseTitleImageView->setFrame({0, 0, 125, 80});
    courseNameLabel->setFrame({0, 87, 125, 20});
}

std::shared_ptr<QMAboutCourseView> QMAboutCourseView::create() {
    auto view = std::make_shared<QMAboutCourseView>();
    view->css = QMStyleSheet::currentStyleSheet();
    view->setBackgroundColor(UIColor::whiteColor());
    view->titleLabel = std::make_shared<UILabel>(CGRect{15, 15, 80, 20});
    view->titleLabel->setTextColor(view->css->color_3);
    view->titleLabel->setFont(view->css->fontOfH2);
    view->titleLabel->setText("猜你喜欢");
    view->addSubview(view->titleLabel);

    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->scrollDirection = UICollectionViewScrollDirection::Horizontal;
    layout->itemSize = {125, 107};
    layout->sectionInset = {15, 15, 15, 15};
    layout->minimumLineSpacing = 5;
    layout->minimumInteritemSpacing = 5;
    view->collectionView = std::make_shared<UICollectionView>(CGRect{0, 35, double(QMUtils::GetScreeWidth()), 137}, layout);
    markView(*view->collectionView, QMAboutCourseIds::courses);
    view->collectionView->setBackgroundColor(UIColor::whiteColor());
    view->collectionView->registerClass(kAboutCourseCell, [](const std::string&) {
        return std::static_pointer_cast<UICollectionViewCell>(QMAboutCourseCollectionViewCell::create());
    });
    view->collectionView->setDataSourceAndDelegate(view);
    view->addSubview(view->collectionView);

    view->emptyLabel = std::make_shared<UILabel>();
    view->emptyLabel->setTextAlignment(NSTextAlignment::Center);
    view->emptyLabel->setTextColor(view->css->color_5);
    view->emptyLabel->setFont(view->css->fontOfH3);
    view->emptyLabel->setText("没有相关视频推荐，去首页逛逛吧！");
    view->emptyLabel->setHidden(true);
    view->addSubview(view->emptyLabel);
    return view;
}

void QMAboutCourseView::layoutSubviews() {
    UIView::layoutSubviews();
    const double w = bounds().size.width, h = bounds().size.height;
    emptyLabel->setFrame({0, 0, w, 25});
    emptyLabel->setCenter({w / 2, h / 2 + 20});
}

void QMAboutCourseView::reloadAboutCourseView() {
    emptyLabel->setHidden(!aboutCourseDataArray.empty());
    if (aboutCourseDataArray.empty()) bringSubviewToFront(emptyLabel);
    collectionView->reloadData();
}

NSInteger QMAboutCourseView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return NSInteger(aboutCourseDataArray.size());
}

std::shared_ptr<UICollectionViewCell> QMAboutCourseView::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                              const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMAboutCourseCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kAboutCourseCell, ip));
    if (!cell || std::size_t(ip.item()) >= aboutCourseDataArray.size()) return cell;
    const auto& course = aboutCourseDataArray[std::size_t(ip.item())];
    const auto placeholder = UIImage::imageNamed("mainPageDefaultImg");
    // A cover held on the device is named by its path.
    if (!course->pic.empty() && course->pic.front() == '/') {
        auto local = UIImage::imageWithContentsOfFile(course->pic);
        cell->courseTitleImageView->setImage(local ? local : placeholder);
    } else {
        UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(cell->courseTitleImageView, course->pic, placeholder, {});
    }
    cell->courseNameLabel->setText(course->title);
    return cell;
}

void QMAboutCourseView::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    MobClick::event("Video_detail", {{"tap", "relateclick"}});
    if (std::size_t(ip.item()) >= aboutCourseDataArray.size() || !selectCousrseBlock) return;
    selectCousrseBlock(aboutCourseDataArray[std::size_t(ip.item())]->identifier);
}
