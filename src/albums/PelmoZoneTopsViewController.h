#pragma once
// The brand zone's ranking ("Pelmo榜单"): at most 50 top works of the zone for a period (today,
// this week, all time; the bar above the list) and an area scope (country, class, school; the
// bar below), each row with cover, avatar, name, rank badge, title and, for works with counts,
// likes, comments, relative time and "province.school". Fetched on every appearance, on
// pull-down and on each choice; only the reply of the latest request fills the list, so the
// list always matches the period and scope chosen last. A row opens the work; "Pelmo课程" in the
// title switch goes back to the zone.
#include "platform/core/JsonFwd.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/model/QMResponseData.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <cstdint>
#include <memory>
#include <string>

class GIFRefreshHeader;
class UIButton;
class UIImageView;
class UILabel;
class UISegmentedControl;

class TopShowCell : public UICollectionViewCell {
public:
    explicit TopShowCell(CGRect frame);
    static std::shared_ptr<TopShowCell> create(CGRect frame = {0, 0, 320, 96});
    Json& attachData();
    std::shared_ptr<UIImageView> coverImageView, avatar, iconViews, iconComments;
    std::shared_ptr<UILabel> titleLabel, hotLabel, descriptionLabel, authorLabel, commentNum, collegeName;
    std::shared_ptr<UILabel> namelabel, ranklabel, timeMark;
    std::shared_ptr<UIView> bottomBarView;
    std::string cellType;

    void clearContents();
    void reloadData() {}
    void layoutSubviews() override;
    // The badge colour of a rank (1 to 3 coloured, grey for the rest).
    static UIColor rankColor(long rank);

private:
    void build();
    std::shared_ptr<Json> attachData_;
};

struct PelmoZoneTopsIds {
    static constexpr UIViewId<UICollectionView> ranking{"pelmoZoneTops.collectionView"};
    // The period choices over the ranking and the reach choices below it.
    static constexpr UIViewId<UIButton> dayButton{"pelmoZoneTops.timeDayButton"};
    static constexpr UIViewId<UIButton> weekButton{"pelmoZoneTops.timeWeekButton"};
    static constexpr UIViewId<UIButton> allTimeButton{"pelmoZoneTops.timeAllButton"};
    static constexpr UIViewId<UIButton> countryButton{"pelmoZoneTops.countryButton"};
    static constexpr UIViewId<UIButton> schoolButton{"pelmoZoneTops.schoolButton"};
    static constexpr UIViewId<UIButton> classButton{"pelmoZoneTops.classButton"};
};

class PelmoZoneTopsViewController : public QMCommonViewController, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    static constexpr CGFloat kRowHeight = 96;

    std::shared_ptr<UISegmentedControl> segmentControl_;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UIView> topSegmentBar, bottomSegmentBar;
    std::shared_ptr<UIButton> timeDayButton, timeWeekButton, timeAllButton;
    std::shared_ptr<UIButton> countryButton, classButton, schoolButton;
    std::shared_ptr<UIImageView> onContentSign;
    std::shared_ptr<GIFRefreshHeader> refreshHeader;
    long curentTimeSelect = 0;
    long curentZoneSelect = 3;
    const Json& courseArray() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void getData();
    void getShowTop_uid(const std::string& uid, const std::string& pelmo, const std::string& timeType, const std::string& pelmoType);
    void timeButtonTap(const std::shared_ptr<UIButton>& button);
    void zoneButtonTap(const std::shared_ptr<UIButton>& button);
    void segmentChangedValue();

    // Period tag to "time_type" and area tag to "pelmo_type".
    static std::string timeTypeCode(long tag);
    static std::string zoneTypeCode(long tag);
    // "%ld秒前", "%ld分钟前", "%ld小时前" or "MM-dd HH:mm" for a server time "yyyy-MM-dd HH:mm"
    // (Asia/Shanghai); "" when the text does not parse.
    static std::string returnShowTime(const std::string& text);
    // The like count: as sent, or " %.2fw" from 10000 on.
    static std::string likesText(const Json& supports);
    // "province.school" (the province from the table "Unidic" by the area's first two digits).
    static std::string schoolLine(const Json& work);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;

private:
    void handleReply(const Json& reply);
    void selectIn(const std::shared_ptr<UIView>& bar, const std::shared_ptr<UIButton>& button);
    std::shared_ptr<Json> courseArray_;
    std::uint64_t latestRequest_ = 0;
};
