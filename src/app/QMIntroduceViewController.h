#pragma once
// The first-launch guide: three full-screen pages swiped once after installing, floating over
// a wide background that drifts more slowly than the pages. The skip button, the enter button
// of the last page, a tap on the last page or a swipe on past it closes the guide once: the
// seen flag is stored, the guide fades out and its callback installs the tab bar.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIButton;
class UIImageView;
class UIPageControl;
class UIScrollView;

struct QMIntroduceIds {
    static constexpr UIViewId<UICollectionView> pages{"introduce.collectionView"};
    // The wide picture behind the pages, moving slower than they do.
    static constexpr UIViewId<UIScrollView> background{"introduce.backgroundScrollView"};
    static constexpr UIViewId<UIImageView> backgroundPicture{"introduce.backgroundImageView"};
};

// User-defaults flag: the guide has been seen (never cleared).
inline constexpr const char* kFirstInstalIntroduceDidShow = "kFirstInstalIntroduceDidShow";

class QMIntroduceCollectionViewCell : public UICollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QMIntroduceCollectionViewCell";
    static std::shared_ptr<QMIntroduceCollectionViewCell> create();

    std::shared_ptr<UIImageView> imageView;
    std::shared_ptr<UIButton> entranceButton;
    std::function<void()> entranceButtonBlock;

    void layoutSubviews() override;
};

class QMIntroduceViewController : public QMCommonViewController,
                                  public UICollectionViewDataSource,
                                  public UICollectionViewDelegateFlowLayout {
public:
    // Page images of the 640 x 960 phones ("iPhone3,1", "iPhone3,2", "iPhone4,1").
    static bool takesSmallPages(const std::string& machineName);

    void setDidInstroduceBlock(std::function<void()> block) { didInstroduceBlock = std::move(block); }

    std::vector<std::string> items;
    double imageOffsetRatio = 0;
    std::function<void()> didInstroduceBlock;

    std::shared_ptr<UIScrollView> backgroundScrollView;
    std::shared_ptr<UIImageView> backgroundImageView;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UICollectionViewFlowLayout> collectionViewFlowlayout;
    std::shared_ptr<UIPageControl> pageControl;
    std::shared_ptr<UIButton> skipButton;

    void viewDidLoad() override;
    void onSkipButtonAction();
    void onLoginButton();
    // Stores the flag, fades out in 0.3 s, then runs the callback. Only the first call acts.
    void hideIntroduceAnimation();
    bool isClosing() const { return closing_; }

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

private:
    void setupData();
    void setupViews();
    bool closing_ = false;
};
