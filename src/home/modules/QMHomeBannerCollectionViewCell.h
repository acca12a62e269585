#pragma once
// The banner carousel of the module pages: the slides of one "slider" section under a page
// control and a caption, turning by themselves every 3 s when there are two or more. A slide
// is an own banner picture or an advert an outside network delivered (adverts not loaded yet
// are left out); an advert's first showing is reported to its network once per item, Baidu's
// included, and to analytics. A tapped slide goes to cellSelectedBlock.
#include "src/foundation/controls/SwipeView.h"
#include "src/foundation/controls/QMHomeBaseCollectionViewCell.h"

#include <memory>
#include <vector>

class QMAdvertisementModel;
class QMPagingSwipeView;
class UIPageControl;

// An own banner slide: the picture at the top left, aspect fill, clipped.
class QMHomeBannerImageSwipeViewCell : public UIView {
public:
    static std::shared_ptr<QMHomeBannerImageSwipeViewCell> create(CGSize size, CGSize imageSize);
    std::shared_ptr<UIImageView> imageView;
    CGSize imageSize;
    void setImageURL(const std::string& url);
    // Resizes the picture to a new height, keeping its aspect ratio and horizontal centre.
    void zoomImageWithNewHeight(CGFloat height);
};

class QMHomeBannerCollectionViewCell : public QMHomeBaseCollectionViewCell,
                                       public SwipeViewDataSource,
                                       public SwipeViewDelegate {
public:
    static std::shared_ptr<QMHomeBannerCollectionViewCell> create() { return make<QMHomeBannerCollectionViewCell>(); }
    ~QMHomeBannerCollectionViewCell() override;

    std::shared_ptr<UIView> bannerView;
    std::shared_ptr<UIImageView> arcMaskImageView;
    std::shared_ptr<QMPagingSwipeView> swipeView;
    std::shared_ptr<UIPageControl> pageControl;
    std::vector<std::shared_ptr<QMAdvertisementModel>> items;
    int bannerPage = 0;

    void awakeFromNib() override;
    void setupView();
    // With a section: the slides of its "sliders"; anything else is ignored.
    void updateCellInfo(const std::shared_ptr<Object>& item) override;
    void refreshSwipeView();
    void updateTitleForIndex(long index);

    NSInteger numberOfItemsInSwipeView(SwipeView& swipeView) override;
    std::shared_ptr<UIView> swipeViewViewForItemAtIndex(SwipeView& swipeView, NSInteger index,
                                                        std::shared_ptr<UIView> reusing) override;
    void swipeViewCurrentItemIndexDidChange(SwipeView& swipeView) override;
    void didSelectItemAtIndex(long index);

protected:
    void loadLayout() override;
    void layoutCellViews() override;

private:
    void slideTapped();
    std::shared_ptr<UIView> advertSlide(const std::shared_ptr<QMAdvertisementModel>& advert, std::shared_ptr<UIView> reusing);
};
