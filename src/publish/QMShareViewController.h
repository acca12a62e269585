#pragma once
// The page that invites the user to share what just happened: a picture with a caption, a row
// of round channel buttons (Weibo, WeChat, moments, QQ, QZone and, on request, a group chat),
// a bottom bar that opens the published work or goes back home, and an advert banner. Its
// creator sets the options before pushing it; sharing goes through the share facade.
#include "src/foundation/routes/QMAdsRoutes.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/routes/QMGroupsRoutes.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>
#include <vector>

class QMCommonShareContent;
class QMDubbingModel;
class QMShowUploadModel;
class UIButton;
class UIImage;
class UIImageView;
class UILabel;
class UIScrollView;

class QMShareModel : public Object {
public:
    std::string shareTitle;
    std::shared_ptr<UIImage> shareImage;
    unsigned long shareType = 0;   // 0 moments, 1 Weibo, 2 WeChat, 3 QQ, 4 QZone, 5 group
};

struct QMSharePageIds {
    static constexpr UIViewId<UICollectionView> shareGrid{"sharePage.shareCollectionView"};
    static constexpr UIViewId<UIView> bottomBar{"sharePage.bottomView"};
    static constexpr UIViewId<UIButton> lookMyVideoButton{"sharePage.lookMyVideoButton"};
    static constexpr UIViewId<UIButton> closeButton{"sharePage.closeButton"};
    static constexpr UIViewId<UIImageView> header{"sharePage.headImageView"};
    static constexpr UIViewId<UILabel> caption{"sharePage.commentLabel"};
};

class QMShareViewController : public QMCommonViewController,
                              public QMMyGroupsSelectViewControllerDelegate,
                              public QMTopAdvertViewDelegate,
                              public UICollectionViewDataSource,
                              public UICollectionViewDelegate {
public:
    // Options, set before the page is shown.
    std::shared_ptr<QMCommonShareContent> shareContent;   // its commentStr is the caption
    std::shared_ptr<QMDubbingModel> dubbingModel;
    std::shared_ptr<QMShowUploadModel> uploadModel;
    bool isHaveGroup = false;
    bool isHideBottomView = false;
    bool isHadeCloseButton = false;
    bool needAdvert = false;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyle::Default; }
    virtual void closeButtonAction();

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;

    void groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController& picker,
                                                  const std::shared_ptr<QMHotGroupModel>& group) override;
    void topAdvertViewShowWithView(const std::shared_ptr<UIView>& view) override;
    void topAdvertViewHideWithView(const std::shared_ptr<UIView>& view) override;
    void topAdvertViewIntentUrl(const std::optional<std::string>& url, const std::string& title,
                                const std::shared_ptr<QMAdvertModel>& model) override;
    // A tapped web advert of a banner: records "share_ADbanner" and pushes the advert's page
    // (titled "英语Tovimo" without a title) with the advert's share settings.
    static void openAdvertPage(UIViewController& from, const std::optional<std::string>& url, const std::string& title,
                               const std::shared_ptr<QMAdvertModel>& model);

protected:
    // The picture, its tick and the caption, which the rating's page shows its own way.
    std::shared_ptr<UIImageView> headImageView;
    std::shared_ptr<UIImageView> checkImageView;
    std::shared_ptr<UILabel> commentLabel;

private:
    void chooseShareItem(std::size_t index);
    void lookMyVideoButtonAction();
    void backToHomeButtonAction();

    std::vector<std::shared_ptr<QMShareModel>> shareArray;
    std::string originalShareTitle;
    std::string originalShareDesc;
    std::shared_ptr<QMAdvertBanner> advert;   // the banner at the top

    std::shared_ptr<UIScrollView> backScrollView;
    std::shared_ptr<UICollectionView> shareCollectionView;
    std::shared_ptr<UIView> bottomView;
    std::shared_ptr<UIButton> lookMyVideoButton;
    std::shared_ptr<UIButton> backToHomeButton;
    std::shared_ptr<UIButton> closeButton;
    double viewTopConstraint = 90;   // room above the picture; 0 without an advert
    double intCollectionViewWidth = 0;

    void addShareItem(const std::string& title, const std::string& image, unsigned long type);
};
