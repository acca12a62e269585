#pragma once
// The course list of one class of the brand zone (and, by `module`, `ids` and a few fixed
// titles, a course category, the newest works or the album list): the category groups of the
// server in the filter panel above a two-column grid, the list asked for the chosen filters
// with 50 more rows at each load-more. A summary bar with the chosen names stands in for the
// panel once it is scrolled away; a tap on it unfolds the panel again.
//
// Filter keys and values are percent-encoded where they join the list's URL, and only the reply
// of the latest list request fills the grid, so the grid matches the filters chosen last.
#include "platform/core/JsonFwd.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "src/albums/MainMoreView.h"
#include "src/foundation/model/QMResponseData.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMScaleTransitionDelegate;
class RefreshFooter;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UILabel;

struct NewMoreCourseIds {
    static constexpr UIViewId<UICollectionView> grid{"newMoreCourse.collectionView"};
};

class NewMoreCourseViewController : public QMCommonViewController,
                                    public UICollectionViewDataSource,
                                    public UICollectionViewDelegate,
                                    public moreDelegate {
public:
    static constexpr long kRowsStep = 50;

    // Set by the opener.
    std::optional<std::string> pelmo_id, module, ids, category_id;

    // Own state.
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UICollectionViewFlowLayout> flowLayout;
    Json& courseArray();
    long curentRows = kRowsStep;
    Json& newArr();
    std::shared_ptr<MainMoreView> moreView;
    CGFloat moreView_height = 0;
    std::shared_ptr<UIView> view2;
    std::shared_ptr<UILabel> view2_l1;
    std::shared_ptr<UIImageView> arrowDown;
    std::shared_ptr<UIButton> arrowBtn2;
    std::string titles, labeltitle;
    std::vector<std::string> parameterArray;
    std::optional<std::string> paras;
    std::shared_ptr<UIActivityIndicatorView> activityIndicator;
    std::shared_ptr<RefreshFooter> refreshFooter;

    NewMoreCourseViewController();
    ~NewMoreCourseViewController() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void initData();
    void createUI();
    void getListClassify();
    void refresh();
    void createSubview();
    void getChecked(const Json& groups, const std::vector<std::string>& pamaters) override;
    void listbuttonClick(const Json& userInfo);
    void requestDatawithStr(const std::string& filters);
    void footerRereshing();
    void get_course_list_category_id(long categoryId, long start, long rows, const std::optional<std::string>& filters);
    void get_pelmo_list_course_id(long courseId, long start, long rows, long rank);
    void get_album_list_levelwithstart(long start, long rows, const std::optional<std::string>& filters);
    void pullButtonTap();
    void arrowUpBtnTap();
    void searchbutton();
    CGRect getRectwithtext(const std::string& text) const;

    // key "=" value pairs joined by "&", each key and value percent-encoded.
    static std::string filterText(const std::vector<std::string>& flat);
    // The no-more check of a reply of n items to a request of r rows.
    static bool loadBroughtNothing(long n, long rows) { return n < rows && n > kRowsStep && n <= rows - kRowsStep; }

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

private:
    // The material page grows out of the tapped course and shrinks back into it.
    std::shared_ptr<QMScaleTransitionDelegate> scaleTransition_;
    Json withFilters(Json parameters) const;
    void layoutSummary(CGFloat arrowGap);
    void handleListReply(const Json& reply, bool works, bool albums);
    std::unique_ptr<Json> courseArray_, newArr_;
    std::uint64_t latestList_ = 0;
    NSNotificationToken clickToken_, arrowToken_;
};
