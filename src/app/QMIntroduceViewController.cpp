#include "src/app/QMIntroduceViewController.h"

#include "platform/device/DeviceInfo.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIColor+Hex.h"

#include <cmath>

namespace {
constexpr double kIntroduceSwipeBeyondLastPage = 40;
constexpr CGSize kIntroduceEnterButtonSize{150, 44};
constexpr double kIntroduceEnterButtonBottom = 80;
}  // namespace

std::shared_ptr<QMIntroduceCollectionViewCell> QMIntroduceCollectionViewCell::create() {
    auto cell = std::make_shared<QMIntroduceCollectionViewCell>();
    // The cell's own layout: the page image fills it; the enter button sits centred near the
    // bottom.
    cell->imageView = std::make_shared<UIImageView>();
    cell->imageView->contentMode = UIViewContentMode::ScaleAspectFill;
    cell->imageView->setClipsToBounds(true);
    cell->contentView()->addSubview(cell->imageView);
    cell->entranceButton = UIButton::buttonWithType(UIButtonType::Custom);
    cell->entranceButton->setImage(UIImage::imageNamed("guide-page_button_entered"));
    cell->entranceButton->accessibilityLabel = "entrance";
    cell->entranceButton->addAction(guarded(cell.get(), [](QMIntroduceCollectionViewCell& c) {
                                        if (c.entranceButtonBlock) c.entranceButtonBlock();
                                    }),
                                    UIControlEventTouchUpInside);
    cell->contentView()->addSubview(cell->entranceButton);
    return cell;
}

void QMIntroduceCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    CGRect b = contentView()->bounds();
    imageView->setFrame(b);
    entranceButton->setFrame({{(b.size.width - kIntroduceEnterButtonSize.width) / 2,
                               b.size.height - kIntroduceEnterButtonBottom - kIntroduceEnterButtonSize.height},
                              kIntroduceEnterButtonSize});
}

bool QMIntroduceViewController::takesSmallPages(const std::string& machineName) {
    return machineName == "iPhone3,1" || machineName == "iPhone3,2" || machineName == "iPhone4,1";
}

void QMIntroduceViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setupData();
    setupViews();
}

void QMIntroduceViewController::setupData() {
    bool small = takesSmallPages(DeviceIdentifiers::machineName());
    items.clear();
    for (int page = 1; page <= 3; ++page)
        items.push_back("guide_page_" + std::to_string(page) + (small ? "_640" : ""));
}

void QMIntroduceViewController::setupViews() {
    auto root = view();
    root->setBackgroundColor(UIColor::whiteColor());
    CGRect screen = UIScreen::mainScreen()->bounds();
    const double W = screen.size.width, H = screen.size.height;

    // The background: the 640 picture on the small phones and on an iPad.
    std::string machine = DeviceIdentifiers::machineName();
    bool wideBackground = takesSmallPages(machine) || DeviceIdentifiers::model() == "iPad";
    auto background = UIImage::imageNamed(wideBackground ? "guide_page_BG_640" : "guide_page_BG");
    CGSize imageSize = background ? background->size() : CGSizeZero;
    double shownWidth = imageSize.height > 0 ? H * imageSize.width / imageSize.height : W;
    backgroundScrollView = std::make_shared<UIScrollView>(root->bounds());
    markView(*backgroundScrollView, QMIntroduceIds::background);
    backgroundScrollView->userInteractionEnabled = false;
    backgroundScrollView->showsHorizontalScrollIndicator = false;
    backgroundScrollView->showsVerticalScrollIndicator = false;
    backgroundScrollView->setContentSize(imageSize);
    backgroundImageView = std::make_shared<UIImageView>(CGRect{{0, 0}, {shownWidth, H}});
    markView(*backgroundImageView, QMIntroduceIds::backgroundPicture);
    backgroundImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    backgroundImageView->setImage(background);
    backgroundScrollView->addSubview(backgroundImageView);
    root->insertSubview(backgroundScrollView, 0);
    double pages = static_cast<double>(items.size());
    imageOffsetRatio = pages > 1 ? (shownWidth - W) / (W * (pages - 1)) : 0;

    // The pages, one screen each, over the background.
    collectionViewFlowlayout = std::make_shared<UICollectionViewFlowLayout>();
    collectionViewFlowlayout->scrollDirection = UICollectionViewScrollDirection::Horizontal;
    collectionViewFlowlayout->itemSize = screen.size;
    collectionViewFlowlayout->minimumLineSpacing = 0;
    collectionViewFlowlayout->minimumInteritemSpacing = 0;
    collectionView = std::make_shared<UICollectionView>(root->bounds(), collectionViewFlowlayout);
    markView(*collectionView, QMIntroduceIds::pages);
    collectionView->setBackgroundColor(UIColor::clearColor());
    collectionView->backgroundView = std::make_shared<UIView>();
    collectionView->backgroundView->setBackgroundColor(UIColor::clearColor());
    collectionView->pagingEnabled = true;
    collectionView->showsHorizontalScrollIndicator = false;
    collectionView->registerClass(QMIntroduceCollectionViewCell::kReuseIdentifier,
                                  [](const std::string&) { return QMIntroduceCollectionViewCell::create(); });
    collectionView->setDataSourceAndDelegate(self<QMIntroduceViewController>());
    root->addSubview(collectionView);

    pageControl = std::make_shared<UIPageControl>(CGRect{{0, H - 37 - 20}, {W, 37}});
    pageControl->setNumberOfPages(static_cast<NSInteger>(items.size()));
    pageControl->userInteractionEnabled = false;
    pageControl->pageIndicatorTintColor = UIColor::whiteColor();
    pageControl->currentPageIndicatorTintColor = UIColor_Hex::colorWithHex(0x10DD96);
    root->addSubview(pageControl);

    skipButton = UIButton::buttonWithType(UIButtonType::Custom);
    skipButton->setImage(UIImage::imageNamed("guide-page_button_skip"));
    skipButton->setFrame({{W - 24 - 40, 24}, {40, 40}});
    skipButton->accessibilityLabel = "skip";
    skipButton->addAction(guarded(this, [](QMIntroduceViewController& s) { s.onSkipButtonAction(); }), UIControlEventTouchUpInside);
    root->addSubview(skipButton);
    root->bringSubviewToFront(skipButton);
}

void QMIntroduceViewController::onSkipButtonAction() { hideIntroduceAnimation(); }

void QMIntroduceViewController::onLoginButton() { hideIntroduceAnimation(); }

void QMIntroduceViewController::hideIntroduceAnimation() {
    if (closing_) return;
    closing_ = true;
    NSUserDefaults::standardUserDefaults()->setBool(true, kFirstInstalIntroduceDidShow);
    auto root = view();
    UIView::animateWithDuration(
        0.3, [root] { root->setAlpha(0); },
        guarded(this, [](QMIntroduceViewController& s, bool) {
            if (s.didInstroduceBlock) s.didInstroduceBlock();
        }));
}

NSInteger QMIntroduceViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(items.size());
}

std::shared_ptr<UICollectionViewCell> QMIntroduceViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                     const NSIndexPath& ip) {
    auto cell = std::static_pointer_cast<QMIntroduceCollectionViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier(QMIntroduceCollectionViewCell::kReuseIdentifier, ip));
    auto index = static_cast<std::size_t>(ip.item());
    cell->imageView->setImage(UIImage::imageNamed(items.at(index)));
    cell->entranceButton->setHidden(index + 1 != items.size());
    cell->entranceButtonBlock = guarded(this, [](QMIntroduceViewController& s) { s.onLoginButton(); });
    return cell;
}

void QMIntroduceViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    if (static_cast<std::size_t>(ip.item()) + 1 == items.size()) hideIntroduceAnimation();
}

void QMIntroduceViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    double width = scrollView.bounds().size.width;
    if (width <= 0 || items.empty()) return;
    double x = scrollView.contentOffset().x;
    auto page = static_cast<NSInteger>(std::floor((x + 1) / width));
    auto last = static_cast<NSInteger>(items.size()) - 1;
    pageControl->setCurrentPage(page);
    pageControl->setHidden(page == last);
    if (x >= width * static_cast<double>(last) + kIntroduceSwipeBeyondLastPage) hideIntroduceAnimation();
    if (backgroundScrollView) backgroundScrollView->setContentOffset({x * imageOffsetRatio, 0});
}
