#pragma once
// The advert rows of the hot list, one advert item per page of ten works:
// - QMHomeHotADImageTableViewCell draws a native advert of an outside network (1 Baidu,
//   2 GDT, 3 the ad exchange, 4 iFlytek) with the advertiser line and a 16:9 picture, and
//   reports its show;
// - QMHomeHotADVideoTableViewCell draws a video advert, the app's own ("video") or InMobi's,
//   with a play mark; an InMobi advert fires its impression trackers each time it is drawn.
// Every fill is an impression for the network (Baidu's trackImpression, InMobi's impression and
// creative-view trackers) and records the analytics show event.
// Both share one layout: a 45-point advertiser line (badge with the first letter, name,
// detail button) above the picture area `backView`; the list gives a row
// width * 9 / 16 + 55 points.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class BaiduMobAdNativeAdView;
class QMAdvertisementModel;
class QMAdvertModel;
class QMIconImageView;
class QMInmobiResponseModel;
class UIButton;
class UIImageView;
class UILabel;
class UIViewController;

inline constexpr const char* kQMHomeHotADImageTableViewCell = "QMHomeHotADImageTableViewCell";
inline constexpr const char* kQMHomeHotADVideoTableViewCell = "QMHomeHotADVideoTableViewCell";

struct QMHomeHotADCellIds {
    // The network's first letter on the badge.
    static constexpr UIViewId<UILabel> letter{"hotAdvert.preTitleLabel"};
    static constexpr UIViewId<UILabel> advertiser{"hotAdvert.userName"};
    static constexpr UIViewId<UIImageView> picture{"hotAdvert.videoImage"};
    static constexpr UIViewId<UIButton> detailButton{"hotAdvert.detailButton"};
    static constexpr UIViewId<BaiduMobAdNativeAdView> baiduAdvert{"hotAdvert.baiduAdView"};
    // The video row's play mark over the picture.
    static constexpr UIViewId<UIImageView> playMark{"hotAdvert.videoPlayImage"};
};

// The parts both advert rows have.
class QMHomeHotADTableViewCell : public UITableViewCell {
public:
    using UITableViewCell::UITableViewCell;
    // The row height the list gives an advert row on a screen `width` points wide.
    static CGFloat rowHeight(CGFloat width);

    std::shared_ptr<UIView> backView;              // the picture area
    std::shared_ptr<QMIconImageView> headImage;    // the advertiser's round badge
    std::shared_ptr<UILabel> preTitleLabel;        // one letter on the badge
    std::shared_ptr<UILabel> userName;             // the advertiser line
    std::shared_ptr<UILabel> videoTitle;
    std::shared_ptr<UIImageView> videoImage;       // the picture
    std::shared_ptr<UIButton> expandButton;
    std::shared_ptr<UIButton> detailButton;
    std::optional<NSIndexPath> indexPath;
    std::weak_ptr<UIViewController> viewControll;
    std::function<void()> concernBlock, notInterestBlock;   // hosts may set them; never called here
    // (title, address), run by the detail button.
    std::function<void(const std::string& title, const std::string& urlString)> onTouchDetailBlock;

    void setIndexPath(const NSIndexPath& path) { indexPath = path; }
    void setOnTouchDetailBlock(std::function<void(const std::string&, const std::string&)> block) {
        onTouchDetailBlock = std::move(block);
    }
    // The advertiser line, badge letter and picture of an own advert row.
    virtual void updateAdsWithModel(const std::shared_ptr<QMAdvertModel>& model, const std::shared_ptr<UIViewController>& controller);
    virtual void onDetailButton() = 0;
    void layoutSubviews() override;

protected:
    virtual void awakeFromNib();
    void setTitle(const std::string& title);   // advertiser line and badge letter
};

class QMHomeHotADImageTableViewCell : public QMHomeHotADTableViewCell {
public:
    static std::shared_ptr<QMHomeHotADImageTableViewCell> create(const std::string& reuseIdentifier = kQMHomeHotADImageTableViewCell);
    // Registers the cell under its class name, made ready as create() makes it.
    static void registerIn(UITableView& table);
    using QMHomeHotADTableViewCell::QMHomeHotADTableViewCell;

    std::shared_ptr<Object> model;                      // the advert item drawn
    std::shared_ptr<BaiduMobAdNativeAdView> baiduAdView;
    std::weak_ptr<UITableView> superTableView;          // iFlytek attaches its advert to it
    void setSuperTableView(const std::shared_ptr<UITableView>& table) { superTableView = table; }

    // Draws the item's native advert by its network and reports its show.
    void updateCellWithThirdPartyAdsModel(const std::shared_ptr<QMAdvertisementModel>& item);
    void onDetailButton() override;
    void startAnimation() {}
    void stopAnimation() {}
    // Counts above 9999 as "%.2f万", else plain.
    static std::string showString(long count);
    void layoutSubviews() override;

protected:
    void awakeFromNib() override;
};

class QMHomeHotADVideoTableViewCell : public QMHomeHotADTableViewCell {
public:
    static std::shared_ptr<QMHomeHotADVideoTableViewCell> create(const std::string& reuseIdentifier = kQMHomeHotADVideoTableViewCell);
    static void registerIn(UITableView& table);
    using QMHomeHotADTableViewCell::QMHomeHotADTableViewCell;

    std::shared_ptr<UIImageView> videoPlayImage;         // the play mark over the picture
    std::shared_ptr<QMAdvertisementModel> adModel;
    std::shared_ptr<QMInmobiResponseModel> inmobiModel;

    // Draws an own or InMobi video advert and records the show; every fill with an InMobi
    // advert sends its impression trackers on the next turn of the main loop.
    void videoViewWithAdModel(const std::shared_ptr<QMAdvertisementModel>& item, const std::shared_ptr<UIViewController>& controller);
    void onDetailButton() override;
    // The play mark spins as "loading" (ten half-second turns) / shows the play picture again.
    void startAnimation();
    void stopAnimation();
    void uploadTrackInThread();
    static void uploadTrackWithUrlString(const std::string& urlString);
    void updateAdsWithModel(const std::shared_ptr<QMAdvertModel>& model, const std::shared_ptr<UIViewController>& controller) override;
    void layoutSubviews() override;

protected:
    void awakeFromNib() override;
};
