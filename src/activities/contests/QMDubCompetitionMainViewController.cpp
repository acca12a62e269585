#include "src/activities/contests/QMDubCompetitionMainViewController.h"

#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/activities/contests/QMCreateUserDCViewController.h"
#include "src/activities/contests/QMDubCompetitionListViewController.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMBasicURLModel.h"
#include "src/net/QMLoginManager.h"

namespace {
constexpr CGFloat kTabHeight = 44;
}  // namespace

void QMDubCompetitionMainViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    auto me = self<QMDubCompetitionMainViewController>();
    setTitle("大赛专区");

    auto official = std::make_shared<QMDubCompetitionListViewController>();
    official->type = QMDubCompetitionListViewController::kOfficial;
    auto own = std::make_shared<QMDubCompetitionListViewController>();
    own->type = QMDubCompetitionListViewController::kOriginal;
    own->isFromPersonCenter = true;
    own->createBlock = guarded(this, [](auto& zone) { zone.showCreateView(); });
    viewControllers = {official, own};

    pageViewController = std::make_shared<PagingContainerViewController>();
    pageViewController->dataSource = me;
    pageViewController->delegate = me;
    pageViewController->setSwipeEnabled(true);
    addChildViewController(pageViewController);
    view()->addSubview(pageViewController->view());
    pageViewController->view()->setBackgroundColor(UIColor::whiteColor());
    pageViewController->didMoveToParentViewController(me);

    tabControlView = QMCMTabControlView::createWithSectionTitles({"官方大赛", "自建大赛"}, CGRectMake(0, 0, view()->bounds().size.width, kTabHeight));
    tabControlView->setTopSeperatorHidden(true);
    tabControlView->setBottomSeperatorHidden(false);
    tabControlView->tabControlDidChangeSelectedIndex = guarded(this, [](auto& zone, NSInteger index, NSInteger) {
        zone.pageViewController->setCurrentIndex(index, true);
    });
    view()->addSubview(tabControlView);

    auto create = UIButton::buttonWithType(UIButtonType::Custom);
    create->setFrame(CGRectMake(0, 0, 50, 30));
    create->setTitle(std::string("创建"));
    create->setTitleColor(css->color_1, UIControlStateNormal);
    create->titleLabel()->setFont(css->fontOfH2);
    create->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    create->addTarget(me, &QMDubCompetitionMainViewController::showCreateView, UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(create));

    createView = QMDubCompetitionCreateView::create(view()->bounds());
    createView->setHidden(true);
    createView->officialCreateBlock = guarded(this, [](auto& zone) { zone.openOfficialApplication(); });
    createView->originalCreateBlock = guarded(this, [](auto& zone) { zone.openOriginalCreation(); });
    view()->addSubview(createView);

    pageViewController->setCurrentIndex(0);
}

void QMDubCompetitionMainViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (!pageViewController) return;
    const CGRect b = view()->bounds();
    tabControlView->setFrame(CGRectMake(0, 0, b.size.width, kTabHeight));
    pageViewController->view()->setFrame(CGRectMake(0, kTabHeight, b.size.width, b.size.height - kTabHeight));
    createView->setFrame(b);
}

void QMDubCompetitionMainViewController::showCreateView() {
    view()->bringSubviewToFront(createView);
    createView->setHidden(false);
}

void QMDubCompetitionMainViewController::openApplication(const std::string& url) {
    auto web = std::make_shared<QMCommonWebViewController>();
    web->titleStr = "官方大赛（合作）";
    web->urlString = url;
    web->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(web, true);
}

void QMDubCompetitionMainViewController::openOfficialApplication() {
    MobClick::event("me_competition_create_offcial");
    if (auto model = QMLoginManager::sharedManager().basicURLModel(); model && !model->match_apply.empty()) {
        openApplication(model->match_apply);
        return;
    }
    startProgressHUD();
    QMLoginManager::sharedManager().queryBasicUrlWithSuccess(
        guarded(this, [](QMDubCompetitionMainViewController& zone, const QMReply<QMBasicURLModel>& reply) {
            zone.stopProgressHUD();
            if (!reply.ok()) {
                zone.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            auto model = reply.model;
            if (!model) model = QMLoginManager::sharedManager().basicURLModel();
            if (model) zone.openApplication(model->match_apply);
        }),
        guarded(this, [](QMDubCompetitionMainViewController& zone, const QMNetReply&) {
            zone.stopProgressHUD();
            zone.showHUDHintWithText(QMLocalization::stringForKey("HUDLoadFailed"));
        }));
}

void QMDubCompetitionMainViewController::openOriginalCreation() {
    MobClick::event("me_competition_create_selfestablished");
    if (auto nav = navigationController()) nav->pushViewController(std::make_shared<QMCreateUserDCViewController>(), true);
}

NSInteger QMDubCompetitionMainViewController::numberOfPagesInPagingContainer(PagingContainerViewController&) {
    return static_cast<NSInteger>(viewControllers.size());
}

std::shared_ptr<UIViewController> QMDubCompetitionMainViewController::pagingContainerViewControllerAtIndex(PagingContainerViewController&,
                                                                                                          NSInteger index) {
    if (index < 0 || index >= static_cast<NSInteger>(viewControllers.size())) return std::make_shared<QMCommonViewController>();
    return viewControllers[static_cast<std::size_t>(index)];
}

void QMDubCompetitionMainViewController::pagingContainerDidChangeIndex(PagingContainerViewController&, NSInteger index, NSInteger) {
    tabControlView->setTabControlViewSelectedIndex(index);
    MobClick::event(index == 0 ? "me_competition_official" : "me_competition_selfestablished");
}
