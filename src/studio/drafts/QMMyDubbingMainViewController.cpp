#include "src/studio/drafts/QMMyDubbingMainViewController.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginUser.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/profile/api/QMPersonCenterService.h"
#include "src/studio/QMMyDubbingUnpublishedViewController.h"
#include "src/studio/drafts/QMDraftBoxViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMWorksRoutes.h"

namespace {
const char* const kMyDubbingTitleKeys[] = {"already_published", "not_publishen", "draft_box"};
const char* const kMyDubbingAnalytics[] = {"relese", "unrelese", "draft"};
constexpr const char* kReviewShareKey = "reviewShare";

// The published works' page where nobody registered the works: a blank screen.
class BlankPublishedWorks final : public QMPublishedWorksPage {
public:
    std::shared_ptr<UIViewController> screen() const override { return screen_; }
    void setNeedFresh(bool) override {}
    void setDubbingCount(long) override {}
    void startOrEndEdit(bool) override {}

private:
    std::shared_ptr<UIViewController> screen_ = std::make_shared<UIViewController>();
};
}  // namespace

QMMyDubbingMainViewController::~QMMyDubbingMainViewController() {
    NSUserDefaults::standardUserDefaults()->setObject(Json("yes"), kReviewShareKey);
}

void QMMyDubbingMainViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    personService = std::make_shared<QMPersonCenterService>();
    css = QMStyleSheet::currentStyleSheet();
    editStatus = false;

    // The tabs report their counts; each callback holds this screen weakly.
    publishedVC = QMRouter::to<QMWorksRoutes>()->publishedWorksPage(guarded(this, [](auto& screen, long count) { screen.setTabCount(0, count); }));
    if (!publishedVC) publishedVC = std::make_shared<BlankPublishedWorks>();
    unpublishedVC = std::make_shared<QMMyDubbingUnpublishedViewController>();
    unpublishedVC->setUnpublishedDubbingCountBlock(guarded(this, [](auto& screen, long count) {
        screen.setTabCount(1, count);
        screen.publishedVC->setNeedFresh(true);
        screen.queryPublishedCount();
    }));
    unpublishedVC->setCourseId(courseId);
    draftVC = std::make_shared<QMDraftBoxViewController>();
    draftVC->draftBoxCountBlock = guarded(this, [](auto& screen, long count) { screen.setTabCount(2, count); });
    viewControllerArray = {publishedVC->screen(), unpublishedVC, draftVC};

    setTitle(QMLocalization::stringForKey("my_dubbing"));
    mainViewController = std::make_shared<PagingContainerViewController>();
    mainViewController->dataSource = std::static_pointer_cast<PagingContainerDataSource>(self<QMMyDubbingMainViewController>());
    mainViewController->delegate = std::static_pointer_cast<PagingContainerDelegate>(self<QMMyDubbingMainViewController>());
    mainViewController->setSwipeEnabled(false);
    addChildViewController(mainViewController);
    view()->addSubview(mainViewController->view());
    mainViewController->didMoveToParentViewController(self<QMMyDubbingMainViewController>());

    std::vector<std::string> titles;
    for (const char* key : kMyDubbingTitleKeys) titles.push_back(QMLocalization::stringForKey(key));
    tabControl = std::make_shared<QMTabControl>(titles);
    tabControl->setSelectedSegmentIndex(0);
    markView(*tabControl, QMMyDubbingIds::tabs);
    tabControl->addAction(guarded(this, [](auto& screen) {
        screen.mainViewController->setCurrentIndex(screen.tabControl->selectedSegmentIndex());
    }), UIControlEventValueChanged);
    view()->addSubview(tabControl);

    editButton = UIButton::buttonWithType(UIButtonType::Custom);
    editButton->setFrame({0, 0, 50, 45});
    markView(*editButton, QMMyDubbingIds::editButton);
    editButton->setTitle(QMLocalization::stringForKey("edit"), UIControlStateNormal);
    editButton->setTitleColor(css->color_1, UIControlStateNormal);
    editButton->titleLabel()->setFont(css->fontOfH2);
    editButton->addAction(guarded(this, [](auto& screen) { screen.editToggle(); }), UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItems({UIBarButtonItem::fixedSpace(-10), std::make_shared<UIBarButtonItem>(editButton)});

    // Every tab reads its data and reports its count at once, shown or not.
    for (const auto& tab : viewControllerArray) tab->view();
    queryPublishedCount();
}

void QMMyDubbingMainViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGSize size = view()->bounds().size;
    tabControl->setFrame({0, 0, size.width, 40});
    mainViewController->view()->setFrame({0, 40, size.width, size.height - 40});
}

void QMMyDubbingMainViewController::queryPublishedCount() {
    personService->getUserInfoWithParams(
        QMPeopleEndpoints::MemberParams{QMLoginUser::userID().value_or("")},
        guarded(this, [](auto& screen, const QMReply<QMOtherPersonHomePagePersonModel>& reply) {
            auto person = reply.model;
            if (!reply.ok() || !person) return;
            screen.publishedVC->setDubbingCount(person->shows);
            screen.setTabCount(0, person->shows);
        }),
        [](const QMNetReply&) {});
}

void QMMyDubbingMainViewController::setTabCount(std::size_t tab, long count) {
    if (tab >= counts_.size() || !tabControl) return;
    counts_[tab] = count;
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < counts_.size(); ++i) {
        const std::string text = QMLocalization::stringForKey(kMyDubbingTitleKeys[i]);
        titles.push_back(counts_[i] ? format("%@(%ld)", text, *counts_[i]) : text);
    }
    tabControl->setSectionTitles(titles);
    tabControl->setNeedsDisplay();
}

void QMMyDubbingMainViewController::editToggle() {
    editStatus = !editStatus;
    editButton->setTitle(QMLocalization::stringForKey(editStatus ? "cancel" : "edit"), UIControlStateNormal);
    const NSInteger current = mainViewController->currentIndex();
    if (current >= 0 && current < 3) MobClick::event("me_my_dubbing_edit", {{"click", kMyDubbingAnalytics[current]}});
    switch (current) {
    case 0:
        publishedVC->startOrEndEdit(editStatus);
        break;
    case 1: unpublishedVC->startOrEndEdit(editStatus); break;
    case 2: draftVC->startOrEndEdit(editStatus); break;
    default: break;
    }
}

NSInteger QMMyDubbingMainViewController::numberOfPagesInPagingContainer(PagingContainerViewController&) {
    return NSInteger(viewControllerArray.size());
}

std::shared_ptr<UIViewController> QMMyDubbingMainViewController::pagingContainerViewControllerAtIndex(PagingContainerViewController&,
                                                                                                       NSInteger index) {
    if (index < 0 || std::size_t(index) >= viewControllerArray.size()) return std::make_shared<UIViewController>();
    return viewControllerArray[std::size_t(index)];
}

void QMMyDubbingMainViewController::pagingContainerDidChangeIndex(PagingContainerViewController&, NSInteger index, NSInteger) {
    changedIndex(index);
}

void QMMyDubbingMainViewController::changedIndex(NSInteger index) {
    if (index >= 0 && index < 3) MobClick::event("me_my_dubbing", {{"tab", kMyDubbingAnalytics[index]}});
    editStatus = false;
    editButton->setTitle(QMLocalization::stringForKey("edit"), UIControlStateNormal);
    publishedVC->startOrEndEdit(false);
    unpublishedVC->startOrEndEdit(false);
    draftVC->startOrEndEdit(false);
    tabControl->setSelectedSegmentIndex(index);
}

void QMMyDubbingMainViewController::setSwipeBack(bool enabled) {
    if (auto nav = navigationController())
        if (auto pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(enabled);
}

void QMMyDubbingMainViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::Default);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
    setNavgationbarTitleColorToDefault();
    setClearNavigationBar(false);
    if (needSetDefaultIndex && defaultPageIndex >= 0 && defaultPageIndex <= 2) {
        mainViewController->setCurrentIndex(defaultPageIndex);
        needSetDefaultIndex = false;
    }
    if (fromPage && *fromPage == kReviewShareKey) {
        setSwipeBack(false);
        NSUserDefaults::standardUserDefaults()->setObject(Json("no"), kReviewShareKey);
    }
}

void QMMyDubbingMainViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    setSwipeBack(true);
}

void QMMyDubbingMainViewController::doBack() {
    setSwipeBack(true);
    stopProgressHUD();
    auto nav = navigationController();
    if (!nav) return;
    if (isBackHome) nav->popToRootViewControllerAnimated(true);
    else nav->popViewControllerAnimated(true);
}
