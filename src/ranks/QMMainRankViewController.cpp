#include "src/ranks/QMMainRankViewController.h"

#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/store/QMLBSService.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMProfileRoutes.h"
#include "src/ranks/QMRankListViewController.h"
#include "src/ranks/api/QMRankLocating.h"
#include "src/ranks/QMRankRulePage.h"
#include "src/ranks/QMUserRankListViewController.h"

namespace {
constexpr const char* kMainRankPageName = "TwelvePage";
}  // namespace

QMMainRankViewController::QMMainRankViewController()
    : lbsService(std::make_shared<QMLBSService>()), switchLocationService(std::make_shared<QMSwitchLocationService>()) {}

void QMMainRankViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("排行榜");
    timeType = 1;
    currentCityName = "全国";
    buildTabControl();
    buildPages();
    buildPageContainer();
    buildBarButtons();
    pageViewController->view();   // the first page shows and loads, nationwide and today
    locate();
}

void QMMainRankViewController::buildTabControl() {
    const CGFloat w = UIScreen::mainScreen()->bounds().size.width;
    tabControlView = QMCMTabControlView::createWithSectionTitles({"人气", "高分", "打卡"}, {(w - (w - 140)) / 2, 0, w - 140, 44});
    markView(*tabControlView, QMMainRankIds::tabs);
    tabControlView->setHorizonEgdeSpace(5);
    tabControlView->setTopSeperatorHidden(true);
    tabControlView->setBottomSeperatorHidden(true);
    tabControlView->tabControl->selectionStyle = SegmentedControlSelectionStyle::TextWidthStripe;
    tabControlView->tabControl->selectionIndicatorEdgeInsets = {0, -10, 0, -20};
    tabControlView->tabControlDidChangeSelectedIndex = guarded(this, [](auto& screen, NSInteger index, NSInteger) {
        screen.pageViewController->setCurrentIndex(index, true);
    });
    navigationItem()->setTitleView(tabControlView);
}

void QMMainRankViewController::buildPages() {
    popularRankVC = std::make_shared<QMRankListViewController>();
    popularRankVC->setRankType(kPagePopular);
    scoreRankVC = std::make_shared<QMRankListViewController>();
    scoreRankVC->setRankType(kPageScore);
    userClockInRankVC = std::make_shared<QMUserRankListViewController>();
    userClockInRankVC->setRankType(kPageClockIn);
    viewControllers = {popularRankVC, scoreRankVC, userClockInRankVC};
    for (const auto& page : viewControllers)
        page->setTouchRuleDescBlock(guarded(this, [](auto& screen) { screen.showRuleViewController(); }));
}

void QMMainRankViewController::buildPageContainer() {
    auto self_ = self<QMMainRankViewController>();
    pageViewController = std::make_shared<PagingContainerViewController>();
    pageViewController->dataSource = self_;
    pageViewController->delegate = self_;
    addChildViewController(pageViewController);
    auto pages = pageViewController->view();
    pages->setBackgroundColor(UIColor::whiteColor());
    pages->setFrame(view()->bounds());
    pages->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    view()->addSubview(pages);
    pageViewController->didMoveToParentViewController(self_);
}

void QMMainRankViewController::buildBarButtons() {
    auto css = QMStyleSheet::currentStyleSheet();
    dateButton = std::make_shared<UIButton>(CGRect{0, 0, 44, 44});
    markView(*dateButton, QMMainRankIds::dateButton);
    dateButton->setTitle(std::string("今日"));
    dateButton->titleLabel()->setFont(css->fontOfH2);
    dateButton->setTitleColor(css->colorOfGreenButtonNormal);
    dateButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    dateButton->addAction(guarded(this, [](auto& screen) { screen.onRgihtButton(); }), UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(dateButton));

    changeAreaButton = std::make_shared<QMDirectionButton>(CGRect{0, 0, 85, 44});
    markView(*changeAreaButton, QMMainRankIds::areaButton);
    changeAreaButton->setTitle(std::string("全国"));
    changeAreaButton->titleLabel()->setFont(css->fontOfH2);
    changeAreaButton->setTitleColor(css->colorOfGreenButtonNormal);
    changeAreaButton->setImage(UIImage::imageNamed("arrow_down_highlighted"));
    changeAreaButton->setLayoutDirection(QMDirectionButton::TitleLeftOfImage);
    changeAreaButton->addAction(guarded(this, [](auto& screen) { screen.onleftChangeAreaButton(); }), UIControlEventTouchUpInside);
    setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(changeAreaButton));
}

void QMMainRankViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    MobClick::beginLogPageView(kMainRankPageName);
    // The tab bar comes back unless a screen of this stack asked to hide it when pushed.
    auto nav = navigationController();
    bool hidden = false;
    if (nav)
        for (const auto& screen : nav->viewControllers()) hidden = hidden || screen->hidesBottomBarWhenPushed;
    if (!hidden) showTabBar();
}

void QMMainRankViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    MobClick::endLogPageView(kMainRankPageName);
}

// ---------------------------------------------------------------------------------------------
// Period and city

NSInteger QMMainRankViewController::currentIndex() const { return pageViewController ? pageViewController->currentIndex() : 0; }

long QMMainRankViewController::cityID() const { return cityModel ? static_cast<long>(longLongValue(cityModel->locationId)) : 0; }

void QMMainRankViewController::locate() {
    lbsService->appleCountryCity(
        guarded(this, [](auto& screen, const std::string&, const std::optional<std::string>& city) {
            screen.currentCityName = QMRankLocating::cityNameWithoutShi(city.value_or(std::string()));
            screen.switchLocationService->queryLocationDataWithSuccessBlock(
                guarded(&screen, [](auto& container, std::shared_ptr<QMSwitchLocationModel> list) {
                    container.switchLocationModel = std::move(list);
                    if (auto listed = QMRankLocating::listedCity(container.switchLocationModel, container.currentCityName))
                        container.selectCityAction(listed);
                }),
                [] {});
        }),
        [] {});
}

void QMMainRankViewController::selectCityAction(const std::shared_ptr<QMLocationModel>& city) {
    if (!city) return;
    cityModel = city;
    changeAreaButton->setTitle(city->areaName);
    const auto index = static_cast<std::size_t>(tabControlView->selectedSegmentIndex());
    if (index >= viewControllers.size()) return;
    auto& page = *viewControllers[index];
    page.setAreaID(cityID());
    page.queryData();
}

void QMMainRankViewController::onleftChangeAreaButton() {
    auto picker = QMRouter::to<QMProfileRoutes>()->cityPicker(guarded(this, &QMMainRankViewController::selectCityAction));
    if (!picker) return;
    picker->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

void QMMainRankViewController::onRgihtButton() {
    timeType = timeType == 1 ? 2 : 1;
    dateButton->setTitle(std::string(timeType == 2 ? "本周" : "今日"));
    const auto index = static_cast<std::size_t>(currentIndex());
    if (index >= viewControllers.size()) return;
    auto& page = *viewControllers[index];
    page.setTimeType(timeType);
    page.loadingView->showAnimated(true, nullptr);
    page.queryData();
}

bool QMMainRankViewController::bringInStep(QMRankListBaseViewController& page, bool withPeriod) const {
    const bool periodDiffers = withPeriod && page.timeType != timeType;
    const bool cityDiffers = cityModel && page.areaID != cityID();
    if (!periodDiffers && !cityDiffers) return false;
    if (withPeriod) page.setTimeType(timeType);
    if (cityModel) page.setAreaID(cityID());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Pages

NSInteger QMMainRankViewController::numberOfPagesInPagingContainer(PagingContainerViewController&) {
    return static_cast<NSInteger>(viewControllers.size());
}

std::shared_ptr<UIViewController> QMMainRankViewController::pagingContainerViewControllerAtIndex(PagingContainerViewController&,
                                                                                                NSInteger index) {
    if (index < 0 || index >= static_cast<NSInteger>(viewControllers.size())) return std::make_shared<QMCommonViewController>();
    auto page = viewControllers[static_cast<std::size_t>(index)];
    // A page shown for the first time loads with the choice in force, so it asks only once.
    if (!page->isViewLoaded()) bringInStep(*page, index != kPageClockIn);
    return page;
}

void QMMainRankViewController::pagingContainerDidChangeIndex(PagingContainerViewController&, NSInteger index, NSInteger) {
    tabControlView->setTabControlViewSelectedIndex(index);
    if (index < 0 || index >= static_cast<NSInteger>(viewControllers.size())) return;
    const bool clockIn = index == kPageClockIn;
    dateButton->setHidden(clockIn);
    auto& page = *viewControllers[static_cast<std::size_t>(index)];
    if (bringInStep(page, !clockIn)) page.queryData();
}

// ---------------------------------------------------------------------------------------------
// Rules

void QMMainRankViewController::showRuleViewController() { QMRankRulePage::show(self<QMMainRankViewController>()); }

void QMMainRankViewController::showWebVCWith(const std::string& url, const std::optional<std::string>& title) {
    QMRankRulePage::pushWebPage(*this, url, title);
}
