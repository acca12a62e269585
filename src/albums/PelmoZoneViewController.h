#pragma once
// The brand zone: a looping banner carousel over a grid of the eight fixed classes, a contact
// bar at the bottom that calls the hotline, and the title switch "Pelmo课程" / "Pelmo榜单" that
// leads to the zone's ranking. A class opens its course list, or, when the class is locked,
// an alert that takes the class code and checks it. The hotline, the rights notice and the
// brand's web site are deployment settings.
#include "platform/core/JsonFwd.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UICollectionView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <cstdint>
#include <memory>
#include <string>

class UIButton;
class UILabel;
class UISegmentedControl;
class UITextField;
class UIWebView;

class PelmoZoneViewController : public QMCommonViewController,
                                public UICollectionViewDataSource,
                                public UICollectionViewDelegateFlowLayout,
                                public UIAlertViewDelegate {
public:
    struct ZoneClass {
        const char* image;
        int classID;
        const char* name;
    };
    static constexpr int kClassCount = 8;
    static const ZoneClass kClasses[kClassCount];
    // Settings: the hotline as shown (with dashes), the notice, the web site.
    static std::string hotline();
    static std::string hotlineDigits();
    static std::string rightsNotice();
    static std::string webSite();

    PelmoZoneViewController();
    ~PelmoZoneViewController() override;

    std::shared_ptr<UICollectionView> _collectionView;
    std::shared_ptr<UICollectionViewFlowLayout> flowLayout;
    Json& _slidersArray();
    Json& _classesArray();
    int curentClassID = 1000;
    std::shared_ptr<UITextField> verifyCodeFeild;
    std::shared_ptr<UISegmentedControl> segmentControl_;
    std::shared_ptr<UIView> callBar;
    std::shared_ptr<UIButton> callButton;
    std::shared_ptr<UILabel> hotlineLabel, noticeLabel;
    std::shared_ptr<UIWebView> callWebView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void get_pelmoZonePageData();
    void initCallView();
    void callBtnTapped();
    void segmentChangedValue();
    void barnerDidSelectItemAtIndex(int index);
    void getPelmoCourseListByClassID(int classID, const std::string& className);
    void verifyCheckCode(const std::string& code, int classID);
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) override;

    NSInteger numberOfSectionsInCollectionView(UICollectionView& cv) override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    std::shared_ptr<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(UICollectionView& cv, const std::string& kind,
                                                                                             const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                     const NSIndexPath& ip) override;

private:
    std::unique_ptr<Json> sliders_, classes_;
};
