#include "src/publish/QMShareViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/publish/api/QMGroupWorkShare.h"
#include "src/publish/QMShareCollectionViewCell.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/works/api/QMShowUploadModel.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMWorksRoutes.h"
#include "src/foundation/routes/QMAdsRoutes.h"
#include "src/foundation/routes/QMGroupsRoutes.h"

namespace {
const char* const kSharePageCellId = "QMShareCollectionViewCell";
constexpr double kSharePageImageHeight = 180;
}  // namespace

void QMShareViewController::addShareItem(const std::string& title, const std::string& image, unsigned long type) {
    auto item = std::make_shared<QMShareModel>();
    item->shareTitle = title;
    item->shareImage = UIImage::imageNamed(image);
    item->shareType = type;
    shareArray.push_back(item);
}

void QMShareViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    // The page lies under its clear navigation bar; its content starts below the bar.
    edgesForExtendedLayout = UIRectEdgeAll;
    shareArray.reserve(20);
    addShareItem("新浪微博", "share_btn_weibo", 1);
    addShareItem("微信", "share_btn_wechat", 2);
    addShareItem("朋友圈", "share_btn_moments", 0);
    addShareItem("QQ", "share_btn_qq", 3);
    addShareItem("QQ空间", "share_btn_qzone", 4);
    if (isHaveGroup) addShareItem("分享到小组", "share_group", 5);
    if (shareContent) {
        originalShareTitle = shareContent->title.value_or("");
        originalShareDesc = shareContent->desc.value_or("");
    }

    auto css = QMStyleSheet::currentStyleSheet();
    const CGSize screen = UIScreen::mainScreen()->bounds().size;
    view()->setBackgroundColor(UIColor::whiteColor());
    backScrollView = std::make_shared<UIScrollView>(view()->bounds());
    backScrollView->setContentSize({screen.width, view()->bounds().size.height + 40});
    view()->addSubview(backScrollView);
    headImageView = std::make_shared<UIImageView>();
    markView(*headImageView, QMSharePageIds::header);
    headImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    headImageView->setImage(UIImage::imageNamed("share_head_success"));
    backScrollView->addSubview(headImageView);
    checkImageView = std::make_shared<UIImageView>();
    checkImageView->setImage(UIImage::imageNamed("share_icon_success"));
    backScrollView->addSubview(checkImageView);
    commentLabel = std::make_shared<UILabel>();
    markView(*commentLabel, QMSharePageIds::caption);
    commentLabel->setTextAlignment(NSTextAlignment::Center);
    commentLabel->setFont(css->fontOfH1);
    commentLabel->setTextColor(css->color_3);
    commentLabel->setNumberOfLines(0);
    commentLabel->setText(shareContent ? shareContent->commentStr : std::string());
    backScrollView->addSubview(commentLabel);

    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->itemSize = {60, 85};
    layout->sectionInset = {0, 0, 0, 0};
    layout->minimumInteritemSpacing = 30;
    shareCollectionView = std::make_shared<UICollectionView>(CGRect{}, layout);
    markView(*shareCollectionView, QMSharePageIds::shareGrid);
    shareCollectionView->setBackgroundColor(UIColor::whiteColor());
    // A channel's title is wider than its button and, in the outer columns, reaches past the
    // grid's edges: the grid lets it show whole ("分享到小组" on a 320-point screen).
    shareCollectionView->setClipsToBounds(false);
    shareCollectionView->registerClass<QMShareCollectionViewCell>(kSharePageCellId);
    shareCollectionView->setDataSourceAndDelegate(self<QMShareViewController>());
    intCollectionViewWidth = screen.width - 40;
    backScrollView->addSubview(shareCollectionView);

    bottomView = std::make_shared<UIView>();
    markView(*bottomView, QMSharePageIds::bottomBar);
    bottomView->setBackgroundColor(css->color_9);
    auto bottomButton = [&](const std::string& image, const std::string& title, void (QMShareViewController::*action)()) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setImage(UIImage::imageNamed(image), UIControlStateNormal);
        button->setImageEdgeInsets({9, 7, 7, 18});
        button->setTitle(title, UIControlStateNormal);
        button->setTitleColor(css->color_3, UIControlStateNormal);
        button->titleLabel()->setFont(css->fontOfH3);
        button->addAction(guarded(this, [action](auto& page) { (page.*action)(); }), UIControlEventTouchDown);
        bottomView->addSubview(button);
        return button;
    };
    lookMyVideoButton = bottomButton("share_vedio", "查看作品", &QMShareViewController::lookMyVideoButtonAction);
    markView(*lookMyVideoButton, QMSharePageIds::lookMyVideoButton);
    backToHomeButton = bottomButton("share_home", "回到首页", &QMShareViewController::backToHomeButtonAction);
    view()->addSubview(bottomView);

    if (isHadeCloseButton) {
        auto empty = std::make_shared<UIView>(CGRect{0, 0, 22, 22});
        empty->setBackgroundColor(UIColor::clearColor());
        navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(empty));
    } else {
        closeButton = UIButton::buttonWithType(UIButtonType::Custom);
        closeButton->setFrame({0, 0, 22, 22});
        markView(*closeButton, QMSharePageIds::closeButton);
        closeButton->setBackgroundImage(UIImage::imageNamed("common_close"), UIControlStateNormal);
        closeButton->addAction(guarded(this, [](auto& page) { page.closeButtonAction(); }), UIControlEventTouchDown);
        navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(closeButton));
    }
    bottomView->setHidden(isHideBottomView);

    advert = QMRouter::to<QMAdsRoutes>()->topAdvert(self<QMShareViewController>());
    if (advert) {
        advert->view()->setFrame({0, 20, screen.width, 70});
        view()->addSubview(advert->view());
    }
    if (needAdvert) {
        dispatch_after(0.5, dispatch_get_main_queue(), guarded(this, [](auto& page) {
            if (page.advert) page.advert->loadAdvertWithType(10003L);
        }));
    } else {
        viewTopConstraint = 0;
    }
}

void QMShareViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect bounds = view()->bounds();
    const double bottomHeight = bottomView->isHidden() ? 0 : 50;
    backScrollView->setFrame({0, 0, bounds.size.width, bounds.size.height - bottomHeight});
    const double top = 64 + viewTopConstraint;
    headImageView->setFrame({(bounds.size.width - kSharePageImageHeight) / 2, top + 10, kSharePageImageHeight, kSharePageImageHeight * 0.6});
    checkImageView->setFrame({(bounds.size.width - 40) / 2, top + 10 + kSharePageImageHeight * 0.6 + 10, 40, 40});
    commentLabel->setFrame({20, CGRectGetMaxY(checkImageView->frame()) + 10, bounds.size.width - 40, 30});
    shareCollectionView->setFrame({20, CGRectGetMaxY(commentLabel->frame()) + 30, intCollectionViewWidth, 2 * 85 + 20});
    bottomView->setFrame({0, bounds.size.height - 50, bounds.size.width, 50});
    lookMyVideoButton->setFrame({0, 0, bounds.size.width / 2, 50});
    backToHomeButton->setFrame({bounds.size.width / 2, 0, bounds.size.width / 2, 50});
}

void QMShareViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    setClearNavigationBar(true);
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::Default);
    if (needAdvert)
        if (auto nav = navigationController()) nav->setNavigationBarHidden(true);
}

void QMShareViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    if (needAdvert)
        if (auto nav = navigationController()) nav->setNavigationBarHidden(false);
}

void QMShareViewController::closeButtonAction() {
    if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

NSInteger QMShareViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) { return NSInteger(shareArray.size()); }

std::shared_ptr<UICollectionViewCell> QMShareViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    auto cell = std::static_pointer_cast<QMShareCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kSharePageCellId, ip));
    const auto& item = shareArray.at(std::size_t(ip.item()));
    cell->shareImageView->setImage(item->shareImage);
    cell->layoutIfNeeded();
    cell->shareImageView->layer().cornerRadius = cell->shareImageView->frame().size.height / 2;
    cell->shareImageView->setClipsToBounds(true);
    cell->headLabel->setText(item->shareTitle);
    return cell;
}

void QMShareViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    chooseShareItem(std::size_t(ip.item()));
}

void QMShareViewController::chooseShareItem(std::size_t index) {
    if (index >= shareArray.size() || !shareContent) return;
    const unsigned long type = shareArray[index]->shareType;
    // Texts of an earlier choice never pile up: every choice starts from the creator's texts.
    shareContent->desc = originalShareDesc;
    shareContent->title = originalShareTitle;
    // Without the dubbing and its upload record (the teacher share screen) the creator's texts
    // are shared as they stand.
    const bool workTexts = dubbingModel && uploadModel;
    const std::string courseTitle = dubbingModel ? dubbingModel->couserTitle : std::string();
    const char* analytics = "";
    long channel = -1;
    switch (type) {
    case 0: analytics = "friendgroup"; channel = 4; break;
    case 1: analytics = "weibo"; channel = 5; break;
    case 4: analytics = "QQqzone"; channel = 7; break;
    case 2: analytics = "wechat"; channel = 3; break;
    case 3: analytics = "QQ"; channel = 6; break;
    case 5: analytics = "Sharetogruop"; break;
    default: return;
    }
    MobClick::event("coursedetail_previewcompose_share", {{"S", analytics}});
    if (type == 5) {
        auto picker = QMRouter::to<QMGroupsRoutes>()->groupPicker(QMGroupPickerOpening{.delegate = self<QMShareViewController>()});
        if (auto nav = navigationController(); nav && picker) nav->pushViewController(picker, true);
        return;
    }
    if (workTexts) {
        if (type == 0 || type == 1 || type == 4) {
            shareContent->desc = format("我分享了我的第%ld个配音作品《%@》,快来看看吧", long(uploadModel->shows), courseTitle);
        } else {
            shareContent->title = format("我的配音作品《%@》", courseTitle);
            shareContent->desc = std::string("通过「英语Tovimo」录制");
        }
    }
    QMCommonShare::sharedInstance()->shareContent(shareContent, channel, guarded(this, [](auto& page, long status, const std::string&) {
        if (status == 4) page.showHUDHintWithText("您的手机不支持分享到该APP");
        else if (status == 1) page.showHUDHintWithText("分享成功");
    }));
}

void QMShareViewController::groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController&,
                                                                     const std::shared_ptr<QMHotGroupModel>& group) {
    if (!group) return;
    QMGroupWorkShare::send(*group, dubbingModel.get(), uploadModel ? std::optional<std::int64_t>(uploadModel->showId) : std::nullopt,
                           false);
    showHUDHintWithText("分享成功");
}

void QMShareViewController::lookMyVideoButtonAction() {
    MobClick::event("coursedetail_previewcompose_share", {{"S", "checkworks"}});
    if (!uploadModel) return;
    auto work = QMRouter::to<QMWorksRoutes>()->workDetail(long(uploadModel->showId), 0, true);
    if (auto nav = navigationController()) nav->pushViewController(work, true);
}

void QMShareViewController::backToHomeButtonAction() {
    MobClick::event("coursedetail_previewcompose_share", {{"S", "backhome"}});
    QMRouter::to<QMAppRoutes>()->returnToFirstTab();
}

void QMShareViewController::topAdvertViewShowWithView(const std::shared_ptr<UIView>& view) {
    if (view) view->setHidden(false);
}

void QMShareViewController::topAdvertViewHideWithView(const std::shared_ptr<UIView>& view) {
    if (view) view->setHidden(true);
}

void QMShareViewController::topAdvertViewIntentUrl(const std::optional<std::string>& url, const std::string& title,
                                                   const std::shared_ptr<QMAdvertModel>& model) {
    openAdvertPage(*this, url, title, model);
}

void QMShareViewController::openAdvertPage(UIViewController& from, const std::optional<std::string>& url, const std::string& title,
                                           const std::shared_ptr<QMAdvertModel>& model) {
    MobClick::event("share_ADbanner");
    if (!url || url->empty()) return;
    auto web = std::make_shared<QMCommonWebViewController>();
    web->urlString = *url;
    web->titleStr = title.empty() ? std::string("英语Tovimo") : title;
    if (model) {
        web->needShare = model->isShare == "1";
        web->shareImageUrl = model->sharepicUrl;
        web->shareTitle = model->title;
        web->shareMessage = model->content;
    }
    if (auto nav = from.navigationController()) nav->pushViewController(web, true);
}
