#pragma once
// The brand zone's cells: the looping banner carousel, a class picture, and the contact cell
// with its shimmering picture (registered by the zone, shown by no section of it).
#include "platform/core/Json.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIScrollView.h"

#include <functional>
#include <memory>
#include <vector>

class NSTimer;
class ShimmeringView;
class UIImageView;
class UILabel;
class UIPageControl;

// The banners as pages 0 to 6: page 0 shows banner 4, pages 1 to 5 banners 0 to 4, page 6
// banner 0, so the carousel loops. It advances 5 s after it is made and then 3 s after each
// scroll ends; the timer holds the cell weakly and stops while the cell is out of a window.
class BarnerCell : public UICollectionViewCell, public UIScrollViewDelegate {
public:
    static constexpr int kPages = 7;
    static constexpr double kFirstInterval = 5, kInterval = 3;
    static std::shared_ptr<BarnerCell> create(CGRect frame);
    explicit BarnerCell(CGRect frame);
    ~BarnerCell() override;

    std::shared_ptr<UIScrollView> scrollView;
    std::shared_ptr<UIPageControl> pageControl;
    std::shared_ptr<UILabel> titlelable;
    std::vector<std::shared_ptr<UIImageView>> imageViews;
    Json barnerDataArray = nullptr;
    std::function<void(int index)> tapBlock;

    // The page shown now.
    int currentPage() const;
    bool isTimerRunning() const { return timer_ != nullptr; }
    void timerTriger();
    void tap();
    void layoutSubviews() override;
    void didMoveToWindow() override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) override;

private:
    void build();
    void normalisePage();
    void restartTimer(double interval);
    void scrollEnded();
    std::shared_ptr<NSTimer> timer_;
    double interval_ = kFirstInterval;
};

// A class picture; its tag (0 to 7) chooses the picture of the class table.
class PelmoZoneCell : public UICollectionViewCell {
public:
    static std::shared_ptr<PelmoZoneCell> create(CGRect frame);
    explicit PelmoZoneCell(CGRect frame);
    std::shared_ptr<UIImageView> backImageView;
    void setTag(NSInteger tag);
    void clearData() { setTag(1); }
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
};

class ContactUsCell : public UICollectionViewCell {
public:
    static std::shared_ptr<ContactUsCell> create(CGRect frame);
    explicit ContactUsCell(CGRect frame);
    std::shared_ptr<UIImageView> backImageView;
    std::shared_ptr<ShimmeringView> shimmeringView;
    void layoutSubviews() override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
};
