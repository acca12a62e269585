#include "src/albums/PelmoZoneCells.h"

#include "platform/core/Format.h"
#include "platform/core/NSTimer.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/ShimmeringView.h"
#include "src/albums/PelmoZoneViewController.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"

#include <cmath>

namespace {
UIColor zoneRGB(int r, int g, int b, double a = 1) { return UIColor::colorWithRed(r / 255.0, g / 255.0, b / 255.0, a); }
CGFloat zoneScreenWidth() { return std::floor(UIScreen::mainScreen()->bounds().size.width); }
}  // namespace

// --- banner carousel ---

std::shared_ptr<BarnerCell> BarnerCell::create(CGRect frame) {
    auto cell = std::make_shared<BarnerCell>(frame);
    cell->build();
    return cell;
}

BarnerCell::BarnerCell(CGRect frame) : UICollectionViewCell(frame) {}

BarnerCell::~BarnerCell() {
    if (timer_) timer_->invalidate();
}

void BarnerCell::build() {
    const CGRect b = bounds();
    const CGFloat W = zoneScreenWidth();
    scrollView = std::make_shared<UIScrollView>(b);
    scrollView->pagingEnabled = true;
    scrollView->setBackgroundColor(zoneRGB(211, 230, 210));
    scrollView->showsHorizontalScrollIndicator = false;
    scrollView->setContentSize({b.size.width * kPages, b.size.height});
    scrollView->delegate = sharedAs<BarnerCell>();
    contentView()->addSubview(scrollView);
    for (int k = 0; k < kPages; ++k) {
        auto page = std::make_shared<UIImageView>(CGRect{k * W, 0, W, b.size.height});
        page->contentMode = UIViewContentMode::ScaleAspectFill;
        page->setClipsToBounds(true);
        scrollView->addSubview(page);
        imageViews.push_back(page);
    }
    titlelable = std::make_shared<UILabel>(CGRect{0, b.size.height - 20, W, 20});
    titlelable->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    titlelable->setTextColor(UIColor::whiteColor());
    titlelable->setFont(UIFont::boldSystemFontOfSize(12));
    contentView()->addSubview(titlelable);
    pageControl = std::make_shared<UIPageControl>(CGRect{W - 70, 0, 60, 25});
    pageControl->setNumberOfPages(5);
    pageControl->userInteractionEnabled = false;
    pageControl->pageIndicatorTintColor = UIColor::lightGrayColor();
    pageControl->currentPageIndicatorTintColor = zoneRGB(190, 240, 73, 0.7);
    titlelable->addSubview(pageControl);
    scrollView->setContentOffset({b.size.width, 0});
    auto recognizer = std::make_shared<UITapGestureRecognizer>();
    recognizer->addTarget(sharedAs<BarnerCell>(), &BarnerCell::tap);
    addGestureRecognizer(recognizer);
    restartTimer(kFirstInterval);
}

int BarnerCell::currentPage() const {
    const CGFloat w = bounds().size.width;
    return w > 0 ? static_cast<int>(std::floor(scrollView->contentOffset().x / w + 0.0001)) : 0;
}

// The timer holds the cell weakly: a zone that is popped releases its carousel.
void BarnerCell::restartTimer(double interval) {
    if (timer_) timer_->invalidate();
    interval_ = interval;
    std::weak_ptr<BarnerCell> weak = sharedAs<BarnerCell>();
    timer_ = NSTimer::scheduledTimer(interval, true, [weak](NSTimer&) {
        if (auto cell = weak.lock()) cell->timerTriger();
    });
}

void BarnerCell::didMoveToWindow() {
    UICollectionViewCell::didMoveToWindow();
    if (!window()) {
        if (timer_) timer_->invalidate();
        timer_.reset();
    } else if (!timer_) {
        restartTimer(interval_);
    }
}

void BarnerCell::timerTriger() {
    const CGFloat w = bounds().size.width;
    scrollView->setContentOffset({(std::floor(scrollView->contentOffset().x / w) + 1) * w, 0}, true);
}

void BarnerCell::normalisePage() {
    const CGFloat w = bounds().size.width;
    const int page = currentPage();
    if (page >= kPages - 1) {
        scrollView->setContentOffset({w, 0});
        pageControl->setCurrentPage(0);
    } else if (page <= 0) {
        scrollView->setContentOffset({w * (kPages - 2), 0});
        pageControl->setCurrentPage(4);
    } else {
        pageControl->setCurrentPage(page - 1);
    }
}

void BarnerCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    if (!barnerDataArray.is_array() || barnerDataArray.size() < 5) return;
    normalisePage();
    const Json& current = barnerDataArray[static_cast<std::size_t>(pageControl->currentPage())];
    if (current.is_object() && current.contains("title")) titlelable->setText(format("  %@", jsonAt(current, "title")));
    for (int k = 0; k < kPages; ++k) {
        const int banner = k == 0 ? 4 : k == kPages - 1 ? 0 : k - 1;
        UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(imageViews[static_cast<std::size_t>(k)],
                                                             stringValue(jsonAt(barnerDataArray[static_cast<std::size_t>(banner)], "pic")),
                                                             UIImage::imageNamed("mainPageDefaultImg"), nullptr);
    }
}

void BarnerCell::scrollEnded() {
    normalisePage();
    restartTimer(kInterval);
    layoutSubviews();
}

void BarnerCell::scrollViewDidEndDecelerating(UIScrollView&) { scrollEnded(); }
void BarnerCell::scrollViewDidEndScrollingAnimation(UIScrollView&) { scrollEnded(); }

void BarnerCell::tap() {
    if (tapBlock) tapBlock(static_cast<int>(pageControl->currentPage()));
}

// --- class picture ---

std::shared_ptr<PelmoZoneCell> PelmoZoneCell::create(CGRect frame) { return std::make_shared<PelmoZoneCell>(frame); }

PelmoZoneCell::PelmoZoneCell(CGRect frame) : UICollectionViewCell(frame) {
    backImageView = std::make_shared<UIImageView>(bounds());
    backImageView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    contentView()->addSubview(backImageView);
}

void PelmoZoneCell::setTag(NSInteger value) {
    tag = value;
    if (value >= 0 && value < PelmoZoneViewController::kClassCount)
        backImageView->setImage(UIImage::imageNamed(PelmoZoneViewController::kClasses[value].image));
}

void PelmoZoneCell::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    std::weak_ptr<PelmoZoneCell> weak = sharedAs<PelmoZoneCell>();
    UIView::animateWithDuration(0.03, [weak] {
        if (auto cell = weak.lock()) cell->setTransform(CGAffineTransformMakeScale(0.96, 0.96));
    }, [weak](bool) {
        UIView::animateWithDuration(0.02, [weak] {
            if (auto cell = weak.lock()) cell->setTransform(CGAffineTransformIdentity);
        });
    });
    UICollectionViewCell::touchesBegan(touches, event);
}

// --- contact ---

std::shared_ptr<ContactUsCell> ContactUsCell::create(CGRect frame) { return std::make_shared<ContactUsCell>(frame); }

ContactUsCell::ContactUsCell(CGRect frame) : UICollectionViewCell(frame) {}

void ContactUsCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    if (shimmeringView) return;
    shimmeringView = std::make_shared<ShimmeringView>(CGRect{0, 0, 320, 50});
    backImageView = std::make_shared<UIImageView>(CGRect{0, 0, 320, 50});
    backImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    backImageView->setImage(UIImage::imageNamed("Contactus.png"));
    backImageView->setBackgroundColor(UIColor::lightGrayColor());
    shimmeringView->setContentView(backImageView);
    shimmeringView->setShimmering(true);
    // The picture is then placed in the cell itself, as the zone's cell always did.
    contentView()->addSubview(backImageView);
}

void ContactUsCell::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    std::weak_ptr<ContactUsCell> weak = sharedAs<ContactUsCell>();
    UIView::animateWithDuration(0.03, [weak] {
        if (auto cell = weak.lock()) cell->setBackgroundColor(zoneRGB(104, 181, 104, 0.8));
    }, [weak](bool) {
        UIView::animateWithDuration(0.02, [weak] {
            if (auto cell = weak.lock()) cell->setBackgroundColor(UIColor::whiteColor());
        });
    });
    UICollectionViewCell::touchesBegan(touches, event);
}
