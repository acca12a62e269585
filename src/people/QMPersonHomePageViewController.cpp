#include "src/people/QMPersonHomePageViewController.h"

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/PopTipView.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/model/QMDubCompetitionListModel.h"
#include "src/foundation/routes/QMActivitiesRoutes.h"
#include "src/foundation/routes/QMAlbumsRoutes.h"
#include "src/model/QMStrategyModels.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/foundation/web/QMPhotosViewerModel.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/foundation/routes/QMGroupsRoutes.h"
#include "src/model/QMHotGroupModel.h"
#include "src/people/personpage/QMPersonHotGroupTableViewCell.h"
#include "src/foundation/routes/QMImRoutes.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/foundation/routes/QMLessonsRoutes.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMEndpoint.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/people/api/QMUserListService.h"
#include "src/people/QMUserListViewController.h"
#include "src/people/api/QMPhotoDataModel.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "src/people/personpage/QMMyCommonWholeViewController.h"
#include "src/people/api/QMOtherPersonHomeService.h"
#include "src/people/personpage/QMPersonHomePageHeaderView.h"
#include "src/people/api/QMPersonHomePageModuleModel.h"
#include "src/foundation/controls/QMPersonHomePageSectionHeaderView.h"
#include "src/people/QMPersonHomePageViewModel.h"
#include "src/people/personpage/QMPersonPageCells.h"
#include "src/people/api/QMPhotoModel.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMTeachersRoutes.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "src/foundation/routes/QMWorksRoutes.h"

#include <algorithm>

namespace {

constexpr long kPersonWorksRows = 30;
constexpr long kPersonAlbumRows = 30;
constexpr NSInteger kUnfollowSheetTag = 10086;
constexpr NSInteger kBlackAddTag = 10002;
constexpr NSInteger kBlackRemoveTag = 10003;
const char* const kFollowTitle = "关　注";

CGFloat personScreenWidth() { return UIScreen::mainScreen()->bounds().size.width; }


std::shared_ptr<QMDirectionButton> personBarButton(const char* image, const std::string& title) {
    auto css = QMStyleSheet::currentStyleSheet();
    auto button = std::make_shared<QMDirectionButton>();
    button->setImage(UIImage::imageNamed(image));
    button->setTitle(title);
    button->setTitleColor(css->colorOfMainTint);
    button->titleLabel()->setFont(css->fontOfH2);
    return button;
}

}  // namespace

// ---- creation

std::shared_ptr<QMPersonHomePageViewController> QMPersonHomePageViewController::create(const std::string& userID) {
    const auto own = QMLoginUser::userID();
    if (own && *own == userID) return nullptr;
    return std::make_shared<QMPersonHomePageViewController>(userID);
}

std::shared_ptr<QMPersonHomePageViewController> QMPersonHomePageViewController::create(long long userID) {
    return create(std::to_string(userID));
}

QMPersonHomePageViewController::QMPersonHomePageViewController(std::string userID) : userID_(std::move(userID)) {}

QMPersonHomePageViewController::~QMPersonHomePageViewController() {
    if (popTipView) popTipView->dismiss(false);
}

CGFloat QMPersonHomePageViewController::titleThreshold(CGFloat screenWidth) {
    return std::max<CGFloat>(screenWidth * 8 / 15, 200) - 64;
}

// ---- life cycle

void QMPersonHomePageViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    MobClick::event("potrait");
    setupData();
    setupViews();
    setupBottomView();
    setupBlackView();
    queryPersonInfo();
    setNavgationbarBackWhite();
}

void QMPersonHomePageViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    makeBarSeeThrough();
    if (tableView) applyScrollOffset(tableView->contentOffset().y);
}

// The header shows through the bar: the bar's own background goes while the page is shown,
// and only the white overlay, faded in by scrolling, stays. Done as the page appears, once the
// screen it covers has put the bar back as it found it (the home tab resets its own overlay
// then): the bar is kept as that screen left it and made see-through again on every appearance.
void QMPersonHomePageViewController::makeBarSeeThrough() {
    auto nav = navigationController();
    if (!nav) return;
    auto bar = nav->navigationBar();
    if (!savedBar_) savedBar_ = SavedBar{bar->barTintColor(), bar->backgroundColor(), bar->backgroundImageForBarMetrics()};
    // A clear tint rather than none: without a tint of its own the bar takes the app's white one.
    bar->setBarTintColor(UIColor::clearColor());
    bar->setBackgroundColor(UIColor::clearColor());
    bar->setBackgroundImage(std::make_shared<UIImage>());
    bar->backgroundOverlayColor = UIColor::colorWithWhite(1, 0);
    bar->setNeedsDisplay();
}

void QMPersonHomePageViewController::restoreBar() {
    auto nav = navigationController();
    if (!nav) return;
    auto bar = nav->navigationBar();
    if (savedBar_) {
        bar->setBarTintColor(savedBar_->tint);
        if (savedBar_->background) bar->setBackgroundColor(*savedBar_->background);
        bar->setBackgroundImage(savedBar_->image);
        savedBar_.reset();
    }
    bar->backgroundOverlayColor.reset();
    bar->shadowImage.reset();
    bar->setNeedsDisplay();
}

void QMPersonHomePageViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    restoreBar();
    setNavgationbarBackGray();
    if (tableView) {
        if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
    }
}

void QMPersonHomePageViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    bottomContentView->setFrame({0, b.size.height - 49, b.size.width, 49});
    tableView->setFrame({0, 0, b.size.width, b.size.height - 49});
    if (headerView) {
        const CGRect frame{0, 0, b.size.width, QMPersonHomePageHeaderView::heightForWidth(personScreenWidth())};
        if (headerView->frame() != frame) {
            headerView->setFrame(frame);
            tableView->setTableHeaderView(headerView);
        }
    }
    layoutBottomView();
}

void QMPersonHomePageViewController::setupData() {
    viewModel = std::make_shared<QMPersonHomePageViewModel>();
    tabType = 0;
    workStart = 0;
    albumStart = 0;
    viewModel->toMadeStrategyBlock = guarded(this, [](auto& page) { page.onShowMadeStrategyList(); });
    viewModel->toBoughtStrategyBlock = guarded(this, [](auto& page) { page.onShowBoughtStrategyList(); });
    viewModel->showGroupListBlock = guarded(this, [](auto& page) { page.onShowGroupList(); });
    viewModel->showCourseListBlock = guarded(this, [](auto& page) { page.onShowCourseList(); });
    viewModel->toHostCompetitionBlock = guarded(this, [](auto& page) { page.onShowHostCompetitionList(); });
}

void QMPersonHomePageViewController::setupViews() {
    auto css = QMStyleSheet::currentStyleSheet();
    const CGFloat w = personScreenWidth();
    edgesForExtendedLayout = UIRectEdgeAll;
    automaticallyAdjustsScrollViewInsets = false;

    titleLabel = std::make_shared<UILabel>(CGRect{60, 0, w - 120, 44});
    markView(*titleLabel, QMPersonHomeIds::titleLabel);
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    titleLabel->setTextColor(css->color_3);
    titleLabel->setFont(css->fontOfH1);
    navigationItem()->setTitleView(titleLabel);

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMPersonHomeIds::tableView);
    tableView->setBackgroundColor(css->colorOfBackground);
    tableView->sectionFooterHeight = 0.01;
    tableView->separatorColor = css->color_7;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setDataSourceAndDelegate(self<QMPersonHomePageViewController>());
    tableView->registerClass("QMMyPublishedTableViewCell", [](const std::string& id) {
        auto cell = QMRouter::to<QMWorksRoutes>()->publishedWorkCell(id);
        return cell ? cell : std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, id);
    });
    tableView->registerClass("QMPersonInfoTableViewCell", [](const std::string& id) { return QMPersonInfoTableViewCell::create(id); });
    tableView->registerClass("kQMMyDubStrategyTableViewCellIdentifier", [](const std::string& id) {
        auto cell = QMRouter::to<QMAlbumsRoutes>()->strategyRow(id);
        return cell ? cell : std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, id);
    });
    if (QMRouter::has<QMLessonsRoutes>())
        tableView->registerClass("QMTeacherCourseListsCell", [](const std::string& id) { return QMRouter::to<QMLessonsRoutes>()->lessonRow(id); });
    else tableView->registerClass<UITableViewCell>("QMTeacherCourseListsCell");
    tableView->registerClass("kQMPersonPageHostCompetitionTableViewCellIdentifier",
                             [](const std::string& id) { return QMPersonPageHostCompetitionTableViewCell::create(id); });
    tableView->registerClass("QMPersonHotGroupTableViewCell",
                             [](const std::string& id) { return QMPersonHotGroupTableViewCell::create(id); });
    tableView->registerClass("QMPersonImageGridTableViewCell",
                             [](const std::string& id) { return QMPersonImageGridTableViewCell::create(id); });
    tableView->registerClass<UITableViewCell>("Cell");
    tableView->registerHeaderFooterClass("QMPersonHomePageSectionHeaderView", [](const std::string& id) {
        return std::make_shared<QMPersonHomePageSectionHeaderView>(id);
    });
    tableView->registerHeaderFooterClass("QMPersonInfoSectionFooterView",
                                         [](const std::string& id) { return QMPersonInfoSectionFooterView::create(id); });
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& page) { page.loadMoreData(); }));
    markView(*refreshFooter, QMPersonHomeIds::loadMoreFooter);
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
    view()->addSubview(tableView);

    headerView = QMPersonHomePageHeaderView::create({0, 0, w, QMPersonHomePageHeaderView::heightForWidth(w)});
    markView(*headerView, QMPersonHomeIds::headerView);
    headerView->tabControlDidChangeSelectedIndex = guarded(this, [](auto& page, NSInteger selected, NSInteger previous) {
        page.tabControlView->setTabControlViewSelectedIndex(selected);
        page.tabControlViewDidChangeSelectedIndex(selected, previous);
    });
    headerView->touchFansListButtonBlock = guarded(this, [](auto& page, const std::shared_ptr<Object>& sender) { page.onFansListButton(sender); });
    headerView->touchFollowListButtonBlock =
        guarded(this, [](auto& page, const std::shared_ptr<Object>& sender) { page.onFollowListButton(sender); });
    headerView->touchIconImageBlock = guarded(this, [](auto& page, const std::shared_ptr<UIImage>& image) { page.showHeaderBigImage(image); });
    headerView->touchStarDescBlock = guarded(this, [](auto& page) {
        if (!QMLoginManager::sharedManager().hasLogin()) {
            QMLoginManager::sharedManager().showLoginViewSinceController(page.template self<QMPersonHomePageViewController>());
            return;
        }
        QMRouter::to<QMActivitiesRoutes>()->talentCard(page.template self<QMPersonHomePageViewController>());
    });
    tableView->setTableHeaderView(headerView);

    tabControlView = QMCMTabControlView::createWithSectionTitles({"作品", "资料", "相册"}, {0, 64, w, 45});
    markView(*tabControlView, QMPersonHomeIds::tabControlView);
    tabControlView->setHorizonEgdeSpace(w * 2 / 15);
    tabControlView->setBackgroundColor(UIColor::whiteColor());
    tabControlView->setHidden(true);
    tabControlView->tabControlDidChangeSelectedIndex = guarded(this, [](auto& page, NSInteger selected, NSInteger previous) {
        page.headerView->setTabControlViewSelectedIndex(selected);
        page.tabControlViewDidChangeSelectedIndex(selected, previous);
    });
    view()->addSubview(tabControlView);

    activeView = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    markView(*activeView, QMPersonHomeIds::activeView);
    activeView->setFrame({w / 2 - 20, 300, 40, 40});
    tableView->addSubview(activeView);
}

void QMPersonHomePageViewController::setupBottomView() {
    auto css = QMStyleSheet::currentStyleSheet();
    bottomContentView = std::make_shared<UIView>();
    bottomContentView->setBackgroundColor(css->colorOfBackground);
    auto topLine = std::make_shared<UIView>();
    topLine->setBackgroundColor(css->color_7);
    topLine->tag = 1;
    bottomContentView->addSubview(topLine);
    auto middleLine = std::make_shared<UIView>();
    middleLine->setBackgroundColor(css->color_7);
    middleLine->tag = 2;
    bottomContentView->addSubview(middleLine);

    attentionButton = personBarButton("other_icon_add", kFollowTitle);
    markView(*attentionButton, QMPersonHomeIds::attentionButton);
    attentionButton->addTarget(self<QMPersonHomePageViewController>(), &QMPersonHomePageViewController::onAddAttentionButton,
                               UIControlEventTouchDown);
    privateMessageButton = personBarButton("myprofile_btn_sms", "发私信");
    markView(*privateMessageButton, QMPersonHomeIds::privateMessageButton);
    privateMessageButton->addTarget(self<QMPersonHomePageViewController>(), &QMPersonHomePageViewController::onPrivateMessageButton,
                                    UIControlEventTouchUpInside);
    teacherHomeButton = std::make_shared<UIButton>(CGRect{0, 0, 100, 39});
    markView(*teacherHomeButton, QMPersonHomeIds::teacherHomeButton);
    teacherHomeButton->setTitle("老师主页");
    UIButton_QMGreenButton::applyEllipseGreenBackgroundColor(teacherHomeButton);
    teacherHomeButton->titleLabel()->setFont(css->fontOfH1);
    teacherHomeButton->layer().cornerRadius = 20;
    teacherHomeButton->setHidden(true);
    teacherHomeButton->addTarget(self<QMPersonHomePageViewController>(), &QMPersonHomePageViewController::onTeacherHomeButton,
                                 UIControlEventTouchUpInside);
    bottomContentView->addSubview(attentionButton);
    bottomContentView->addSubview(privateMessageButton);
    bottomContentView->addSubview(teacherHomeButton);
    view()->addSubview(bottomContentView);
}

// Two halves, or three buttons with the teacher's in the middle once the profile says teacher.
void QMPersonHomePageViewController::layoutBottomView() {
    const CGFloat w = bottomContentView->bounds().size.width, h = bottomContentView->bounds().size.height;
    for (const auto& line : bottomContentView->subviews()) {
        if (line->tag == 1) line->setFrame({0, 0, w, 0.5});
        if (line->tag == 2) line->setFrame({(w - 0.5) / 2, 15, 0.5, std::max<CGFloat>(h - 30, 0)});
    }
    const auto& person = viewModel->personModel();
    if (person && person->teacherId > 0) {
        teacherHomeButton->setHidden(false);
        attentionButton->setFrame({10, 1, 90, h - 1});
        privateMessageButton->setFrame({w - 100, 1, 90, h - 1});
        teacherHomeButton->setFrame({105, 5, std::max<CGFloat>(w - 210, 0), h - 10});
    } else {
        teacherHomeButton->setHidden(true);
        attentionButton->setFrame({0, 1, w / 2 - 2, h - 1});
        privateMessageButton->setFrame({w - (w / 2 - 2), 1, w / 2 - 2, h - 1});
    }
}

void QMPersonHomePageViewController::setupBlackView() {
    blackContentView = std::make_shared<UIView>(CGRect{0, 0, 148, 88});
    auto css = QMStyleSheet::currentStyleSheet();
    addBlackListButton = personBarButton("other_icon_blacklist", "加入黑名单");
    markView(*addBlackListButton, QMPersonHomeIds::addBlackListButton);
    reportButton = personBarButton("other_icon_report", "举            报");
    markView(*reportButton, QMPersonHomeIds::reportButton);
    for (const auto& button : {addBlackListButton, reportButton}) {
        button->setTitleColor(UIColor::whiteColor());
        button->titleLabel()->setFont(css->fontOfH2);
        blackContentView->addSubview(button);
    }
    addBlackListButton->setFrame({0, 0, 148, 44});
    reportButton->setFrame({0, 44, 148, 44});
    addBlackListButton->addTarget(self<QMPersonHomePageViewController>(), &QMPersonHomePageViewController::onAddBlackListButton,
                                  UIControlEventTouchUpInside);
    reportButton->addTarget(self<QMPersonHomePageViewController>(), &QMPersonHomePageViewController::onReportButton,
                            UIControlEventTouchUpInside);
    popTipView = std::make_shared<PopTipView>(blackContentView);
    popTipView->bubbleColor = UIColor_Hex::colorWithHex(0x404548);
    popTipView->cornerRadius = 4;
    popTipView->pointerSize = 5;
    popTipView->horizontalPadding = 0;
    popTipView->verticalPadding = 0;
    popTipView->sideMargin = 15;
    popTipView->dismissTapAnywhere = true;

    rightButton = std::make_shared<UIButton>(CGRect{0, 0, 50, 45});
    markView(*rightButton, QMPersonHomeIds::rightButton);
    rightButton->setImage(UIImage::imageNamed("my_icon_more"));
    rightButton->addAction(guarded(this, [](auto& page) { page.showBlackView(); }), UIControlEventTouchUpInside);
    rightBarItem = std::make_shared<UIBarButtonItem>(rightButton);
    navigationItem()->setRightBarButtonItems({UIBarButtonItem::fixedSpace(-10), rightBarItem});
}

// ---- loading

void QMPersonHomePageViewController::queryPersonInfo() {
    showLoadingViewWithCompletedBlock(nullptr);
    QMPeopleEndpoints::memberIndex.send(
        QMPeopleEndpoints::MemberParams{userID_},
        guarded(this, [](auto& page, const QMReply<QMOtherPersonHomePagePersonModel>& reply) {
            auto person = reply.model;
            if (reply.ok() && person) {
                page.hideLoadingView();
                page.viewModel->setPersonModel(person);
                page.viewModel->totalDubbingNum = person->shows;
                page.viewModel->normalDubbingNum = person->shows;
                page.headerView->updateHeaderInfo(person);
                page.layoutBottomView();
                page.updateAttentionButtonStatusWithFollowing(person->is_following, person->is_follow);
                page.queryTopWorks();
            } else {
                page.failedLoadingViewWithTitle(reply.msg.value_or(""));
            }
            page.activeView->startAnimating();
            page.refreshFooter->setHidden(true);
        }),
        guarded(this, [](auto& page, const QMNetReply&) {
            page.failedLoadingViewWithTitle(std::nullopt);
        }));
}

// Pinned works, then (whatever their outcome) a page of normal works.
void QMPersonHomePageViewController::queryTopWorks() {
    QMWorksEndpoints::personTopWorks.sending<QMPeopleEndpoints::MemberParams>().send(
        QMPeopleEndpoints::MemberParams{userID_},
        guarded(this, [](auto& page, const QMReply<QMList<QMHomeShowRecommendModel>>& reply) {
            if (reply.ok() && reply.list) {
                auto works = *reply.list;
                page.viewModel->setTopWorkItems(&works);
            }
            page.queryWorks();
        }),
        guarded(this, [](auto& page, const QMNetReply&) { page.queryWorks(); }));
}

void QMPersonHomePageViewController::endFooter(bool noMoreData) {
    if (noMoreData) refreshFooter->endRefreshingWithNoMoreData();
    else refreshFooter->endRefreshing();
}

void QMPersonHomePageViewController::queryWorks() {
    QMWorksEndpoints::personWorks.sending<QMPeopleEndpoints::MemberPageParams>().send(
        QMPeopleEndpoints::MemberPageParams{userID_, workStart, kPersonWorksRows},
        guarded(this, [](auto& page, const QMReply<QMList<QMHomeShowRecommendModel>>& reply) {
            page.activeView->stopAnimating();
            const bool selected = page.tabType == QMPersonHomePageViewModel::kTabWorks;
            if (reply.ok() && !reply.dataMissing) {
                page.refreshFooter->setHidden(false);
                if (reply.list) {
                    auto works = *reply.list;
                    page.viewModel->addWorkItems(works);
                    page.workStart += static_cast<long>(works.size());
                    if (selected) page.endFooter(static_cast<long>(works.size()) < kPersonWorksRows);
                } else {
                    page.refreshFooter->endRefreshing();
                }
            } else {
                page.refreshFooter->endRefreshing();
            }
            if (selected) page.tableView->reloadData();
        }),
        guarded(this, [](auto& page, const QMNetReply&) {
            if (page.tabType != QMPersonHomePageViewModel::kTabWorks) return;
            page.activeView->stopAnimating();
            page.refreshFooter->endRefreshing();
            page.tableView->reloadData();
        }));
}

void QMPersonHomePageViewController::queryAlbum() {
    QMOtherPersonHomeService::queryPhotosWithMemberId(
        userID_, albumStart, kPersonAlbumRows,
        guarded(this, [](auto& page, const QMReply<QMPhotoDataModel>& reply) {
            page.activeView->stopAnimating();
            const bool selected = page.tabType == QMPersonHomePageViewModel::kTabAlbum;
            auto album = reply.model;
            if (reply.ok() && album) {
                // A page without "lists" maps to an empty list: it ends the album like a short page.
                const long n = static_cast<long>(album->lists.size());
                page.albumStart += n;
                page.viewModel->addAlbumItems(album->lists);
                page.refreshFooter->setHidden(false);
                if (selected) {
                    page.endFooter(n < kPersonAlbumRows);
                    page.tableView->reloadData();
                }
            } else {
                page.refreshFooter->endRefreshing();
            }
        }),
        guarded(this, [](auto& page, const QMNetReply&) {
            if (page.tabType != QMPersonHomePageViewModel::kTabAlbum) return;
            page.activeView->stopAnimating();
            page.refreshFooter->endRefreshing();
            page.tableView->reloadData();
        }));
}

void QMPersonHomePageViewController::queryModules() {
    auto finish = [](QMPersonHomePageViewController& page) {
        if (page.tabType != QMPersonHomePageViewModel::kTabInfo) return;
        page.refreshFooter->endRefreshingWithNoMoreData();
        page.tableView->reloadData();
    };
    QMOtherPersonHomeService::queryUserModuleWithMemberID(
        userID_, 0, 10,
        guarded(this, [finish](auto& page, const QMReply<QMRawData>& reply) {
            const Json& array = reply.json();
            if (reply.ok() && array.is_array()) {
                auto modules = QMPersonHomePageModuleModel::parseArrayToModel(array);
                auto& model = *page.viewModel;
                model.courseNum = modules->boughtCoursesCount;
                model.coursesArray = modules->boughtCourses;
                model.groupNum = modules->joinedGroupsCount;
                model.groupsArray = modules->joinedGroups;
                model.boughtStrategyNum = modules->boughtStrategyCount;
                model.boughtStrategyArray = modules->boughtStategy;
                model.madeStrategyNum = modules->madeStrategyCount;
                model.madeStrategyArray = modules->madeStrategy;
                model.hostCompetitionsNum = modules->hostCompetitionCount;
                model.hostCompetitionArray = modules->hostCompetitions;
                page.tableView->reloadData();
            }
            finish(page);
        }),
        guarded(this, [finish](auto& page, const QMNetReply&) { finish(page); }));
}

void QMPersonHomePageViewController::loadMoreData() {
    if (tabType == QMPersonHomePageViewModel::kTabWorks) queryWorks();
    else if (tabType == QMPersonHomePageViewModel::kTabAlbum) queryAlbum();
}

void QMPersonHomePageViewController::tabControlViewDidChangeSelectedIndex(NSInteger selectedIndex, NSInteger prevSelectedIndex) {
    if (selectedIndex == prevSelectedIndex) return;
    tabType = selectedIndex;
    viewModel->tabType = selectedIndex;
    refreshFooter->endRefreshing();
    refreshFooter->resetNoMoreData();
    switch (selectedIndex) {
    case QMPersonHomePageViewModel::kTabAlbum:
        MobClick::event("potrait_picture");
        tableView->allowsSelection = false;
        tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
        refreshFooter->setHidden(false);
        tableView->reloadData();
        if (!viewModel->hasExistData(QMPersonHomePageViewModel::kTabAlbum)) {
            refreshFooter->setHidden(true);
            activeView->startAnimating();
            RunLoop::main().postAfter(1.0, guarded(this, [](auto& page) { page.queryAlbum(); }));
        }
        break;
    case QMPersonHomePageViewModel::kTabWorks:
        tableView->allowsSelection = true;
        tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
        refreshFooter->setHidden(false);
        tableView->reloadData();
        if (!viewModel->hasExistData(QMPersonHomePageViewModel::kTabWorks)) {
            refreshFooter->setHidden(true);
            activeView->startAnimating();
            RunLoop::main().postAfter(1.0, guarded(this, [](auto& page) { page.queryTopWorks(); }));
        }
        break;
    case QMPersonHomePageViewModel::kTabInfo:
        MobClick::event("potrait_info");
        tableView->allowsSelection = true;
        tableView->separatorStyle = UITableViewCellSeparatorStyle::SingleLine;
        tableView->separatorInset = {0, 85, 0, 0};
        refreshFooter->setHidden(true);
        activeView->stopAnimating();
        if (!viewModel->hasExistData(QMPersonHomePageViewModel::kTabInfo) && QMPersonHomePageViewModel::reviewSwitchOn())
            queryModules();
        tableView->reloadData();
        break;
    default: break;
    }
}

// ---- scrolling

void QMPersonHomePageViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    if (&scrollView == tableView.get()) applyScrollOffset(scrollView.contentOffset().y);
}

void QMPersonHomePageViewController::applyScrollOffset(CGFloat y) {
    auto nav = navigationController();
    if (!nav) return;
    auto bar = nav->navigationBar();
    const CGFloat alpha = y <= 40 ? 0 : std::min<CGFloat>((y - 40) / 64, 1);
    bar->backgroundOverlayColor = UIColor::colorWithWhite(1, alpha);
    bar->setNeedsDisplay();
    if (y >= titleThreshold(personScreenWidth())) {
        titleLabel->setText(viewModel->personModel() ? viewModel->personModel()->nickname : std::string());
        tabControlView->setHidden(false);
        setNavgationbarBackGray();
        rightButton->setImage(UIImage::imageNamed("my_btn_more_gray"));
        bar->shadowImage = UIImage_Color::imageWithColor(QMStyleSheet::currentStyleSheet()->colorOfSeperatorOnLightBackground);
    } else {
        titleLabel->setText("");
        tabControlView->setHidden(true);
        setNavgationbarBackWhite();
        rightButton->setImage(UIImage::imageNamed("my_icon_more"));
        bar->shadowImage = UIImage_Color::imageWithColor(UIColor::clearColor());
    }
}

// ---- table

NSInteger QMPersonHomePageViewController::numberOfSectionsInTableView(UITableView&) {
    return viewModel->numberOfSectionsTabType(tabType);
}

NSInteger QMPersonHomePageViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    return viewModel->numberOfRowsForSection(section, tabType);
}

std::shared_ptr<UITableViewCell> QMPersonHomePageViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                               const NSIndexPath& indexPath) {
    auto item = viewModel->itemForIndexPath(indexPath, tabType);
    if (tabType == QMPersonHomePageViewModel::kTabWorks) {
        auto cell = table.dequeueReusableCellWithIdentifier("QMMyPublishedTableViewCell", indexPath);
        QMRouter::to<QMWorksRoutes>()->showPublishedWork(cell, std::dynamic_pointer_cast<QMHomeShowRecommendModel>(item));
        return cell;
    }
    if (tabType == QMPersonHomePageViewModel::kTabInfo) {
        switch (indexPath.section) {
        case 0: {
            auto cell = std::dynamic_pointer_cast<QMPersonInfoTableViewCell>(
                table.dequeueReusableCellWithIdentifier("QMPersonInfoTableViewCell", indexPath));
            cell->updateDataInfo(viewModel->personModel());
            return cell;
        }
        case 1:
        case 2: {
            auto cell = table.dequeueReusableCellWithIdentifier("kQMMyDubStrategyTableViewCellIdentifier", indexPath);
            QMRouter::to<QMAlbumsRoutes>()->showStrategyInRow(*cell, std::dynamic_pointer_cast<QMStrategyBaseModel>(item));
            return cell;
        }
        case 3: {
            auto cell = table.dequeueReusableCellWithIdentifier("QMTeacherCourseListsCell", indexPath);
            QMRouter::to<QMLessonsRoutes>()->showLessonInRow(*cell, std::dynamic_pointer_cast<QMTeacherCourseListModel>(item),
                   QMLessonRowLook{.separator = false, .boughtMark = false});
            return cell;
        }
        case 4: {
            auto cell = std::dynamic_pointer_cast<QMPersonPageHostCompetitionTableViewCell>(
                table.dequeueReusableCellWithIdentifier("kQMPersonPageHostCompetitionTableViewCellIdentifier", indexPath));
            auto contest = std::dynamic_pointer_cast<QMOriginalDubCompetitionListModel>(item);
            cell->setCellWithModel(contest);
            cell->setJoinCompetitionBlock(guarded(this, [contest](auto& page) {
                if (auto match = QMRouter::to<QMActivitiesRoutes>()->contest(contest ? contest->identifierText() : std::string())) page.pushScreen(match);
            }));
            return cell;
        }
        case 5: {
            auto cell = std::dynamic_pointer_cast<QMPersonHotGroupTableViewCell>(
                table.dequeueReusableCellWithIdentifier("QMPersonHotGroupTableViewCell", indexPath));
            cell->setHideCustomSeperator(true);
            cell->setModel(std::dynamic_pointer_cast<QMHotGroupModel>(item));
            return cell;
        }
        default: return table.dequeueReusableCellWithIdentifier("QMPersonHotGroupTableViewCell", indexPath);
        }
    }
    if (tabType == QMPersonHomePageViewModel::kTabAlbum) {
        auto cell = std::dynamic_pointer_cast<QMPersonImageGridTableViewCell>(
            table.dequeueReusableCellWithIdentifier("QMPersonImageGridTableViewCell", indexPath));
        cell->selectionStyle = UITableViewCellSelectionStyle::None;
        cell->setIndexPath(indexPath);
        if (auto row = std::dynamic_pointer_cast<QMPersonAlbumRow>(item)) cell->updateCellInfo(row->photos);
        cell->setTouchImageBlock(guarded(this, [](auto& page, NSInteger index) { page.showAlbumVCWithStartIndex(index); }));
        return cell;
    }
    return table.dequeueReusableCellWithIdentifier("Cell", indexPath);
}

std::optional<CGFloat> QMPersonHomePageViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    return viewModel->heightForRowAtIndexPath(indexPath, tabType);
}

std::optional<CGFloat> QMPersonHomePageViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    return viewModel->heightOfHeaderViewForSection(section, tabType);
}

std::optional<CGFloat> QMPersonHomePageViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger section) {
    return viewModel->heightOfFooterViewForSection(section, tabType);
}

std::shared_ptr<UIView> QMPersonHomePageViewController::tableViewViewForHeaderInSection(UITableView& table, NSInteger section) {
    return viewModel->headerViewForSection(table, section, tabType);
}

std::shared_ptr<UIView> QMPersonHomePageViewController::tableViewViewForFooterInSection(UITableView& table, NSInteger section) {
    return viewModel->footerViewForSection(table, section, tabType);
}

void QMPersonHomePageViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    auto item = viewModel->itemForIndexPath(indexPath, tabType);
    if (tabType == QMPersonHomePageViewModel::kTabWorks) {
        if (auto work = std::dynamic_pointer_cast<QMHomeShowRecommendModel>(item))
            pushScreen(QMRouter::to<QMWorksRoutes>()->workDetail(integerValue(work->identifier), 0, false));
        return;
    }
    if (tabType != QMPersonHomePageViewModel::kTabInfo) return;
    switch (indexPath.section) {
    case 1:
    case 2:
        if (auto strategy = std::dynamic_pointer_cast<QMStrategyBaseModel>(item)) {
            MobClick::event(indexPath.section == 1 ? "potrait_info_create_dubbing_tips" : "potrait_info_purchased_dubbing_tips");
            if (auto album = QMRouter::to<QMAlbumsRoutes>()->dubbingStrategy(strategy->albumIDText())) pushScreen(album);
        }
        break;
    case 3:
        if (auto lesson = std::dynamic_pointer_cast<QMTeacherCourseListModel>(item)) {
            MobClick::event("potrait_info_course");
            if (auto detail = QMRouter::to<QMLessonsRoutes>()->lesson(QMLessonOpening{.lessonId = lesson->courseid, .purchaseId = lesson->ID,
                                                                                          .showTeacher = true, .fromPersonHomePage = true}))
                pushScreen(detail);
        }
        break;
    case 4:
        if (auto contest = std::dynamic_pointer_cast<QMOriginalDubCompetitionListModel>(item)) {
            MobClick::event("potrait_info_created_competition");
            if (auto match = QMRouter::to<QMActivitiesRoutes>()->contest(contest->identifierText())) pushScreen(match);
        }
        break;
    case 5:
        if (auto group = std::dynamic_pointer_cast<QMHotGroupModel>(item)) {
            MobClick::event("potrait_info_group");
            if (auto profile = QMRouter::to<QMGroupsRoutes>()->groupProfile(group, true)) pushScreen(profile);
        }
        break;
    default: break;
    }
}

void QMPersonHomePageViewController::pushScreen(const std::shared_ptr<UIViewController>& screen) {
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

// ---- follow

void QMPersonHomePageViewController::onAddAttentionButton(const std::shared_ptr<Object>&) {
    MobClick::event("Personalpage2", std::map<std::string, std::string>{{"Tap", "follow"}});
    if (!QMLoginManager::sharedManager().hasLogin()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<QMPersonHomePageViewController>());
        return;
    }
    if (attentionButton->currentTitle() == kFollowTitle) {
        addFansWithUid(userID_);
        return;
    }
    auto sheet = std::make_shared<UIActionSheet>("用户操作", self<QMPersonHomePageViewController>(), "取消", std::nullopt,
                                                 std::vector<std::string>{"取消关注"});
    sheet->tag = kUnfollowSheetTag;
    sheet->showInView(view());
}

void QMPersonHomePageViewController::actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger buttonIndex) {
    if (sheet.tag == kUnfollowSheetTag && buttonIndex == 0) deleteFansWithUid(userID_);
}

void QMPersonHomePageViewController::addFansWithUid(const std::string& uid) {
    QMUserListService::addFansWithFansUid(
        uid,
        guarded(this, [](auto& page, const QMReply<QMRawData>& reply) {
            if (auto person = page.viewModel->personModel()) {
                if (reply.ok()) page.followingChanged(*person, 1);
                else page.showHUDHintWithText(reply.msg.value_or(""));
                page.updateAttentionButtonStatusWithFollowing(person->is_following, person->is_follow);
            }
        }),
        guarded(this, [](auto& page, const QMNetReply&) {
            page.showHUDError();
            if (auto person = page.viewModel->personModel()) page.updateAttentionButtonStatusWithFollowing(person->is_following, person->is_follow);
        }));
}

void QMPersonHomePageViewController::deleteFansWithUid(const std::string& uid) {
    QMUserListService::deleteFansWithFansUid(
        uid,
        guarded(this, [](auto& page, const QMReply<QMRawData>& reply) {
            if (auto person = page.viewModel->personModel()) {
                if (reply.ok()) page.followingChanged(*person, 0);
                page.updateAttentionButtonStatusWithFollowing(person->is_following, person->is_follow);
            }
        }),
        guarded(this, [](auto& page, const QMNetReply&) {
            page.showHUDError();
            if (auto person = page.viewModel->personModel()) page.updateAttentionButtonStatusWithFollowing(person->is_following, person->is_follow);
        }));
}

// The viewer is now one fan more (or less) of this person: the header's fan count says so
// rather than the count the page was opened with.
void QMPersonHomePageViewController::followingChanged(QMOtherPersonHomePagePersonModel& person, long following) {
    const bool was = person.is_following != 0;
    person.is_following = following;
    if (was == (following != 0)) return;
    person.fans = std::max(0L, person.fans + (following ? 1 : -1));
    if (headerView) headerView->updateHeaderInfo(viewModel->personModel());
}

void QMPersonHomePageViewController::showAttention() {
    auto css = QMStyleSheet::currentStyleSheet();
    attentionButton->setImage(UIImage::imageNamed("followed.png"));
    attentionButton->setTitle("已关注");
    attentionButton->setTitleColor(css->colorOfListSubtitle);
}

void QMPersonHomePageViewController::showNoAttention() {
    auto css = QMStyleSheet::currentStyleSheet();
    attentionButton->setImage(UIImage::imageNamed("following.png"));
    attentionButton->setTitle(kFollowTitle);
    attentionButton->titleLabel()->setFont(css->fontOfH2);
    attentionButton->setTitleColor(css->colorOfMainTint);
}

void QMPersonHomePageViewController::updateAttentionButtonStatusWithFollowing(long following, long) {
    if (following != 0) showAttention();
    else showNoAttention();
}

// ---- private message and teacher page

void QMPersonHomePageViewController::onPrivateMessageButton(const std::shared_ptr<Object>&) {
    MobClick::event("Personalpage2", std::map<std::string, std::string>{{"Tap", "message"}});
    if (!QMLoginManager::sharedManager().hasLogin()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<QMPersonHomePageViewController>());
        return;
    }
    pushToChatViewController();
}

void QMPersonHomePageViewController::pushToChatViewController() {
    auto person = viewModel->personModel();
    auto target = std::make_shared<QMIMTargetInfo>(userID_, person ? person->nickname : std::string(), 1);
    if (person) {
        target->targetdubbingRank = person->dubbingRank;
        target->targetPic = person->avatar;
    }
    pushScreen(QMRouter::to<QMImRoutes>()->personChat(target));
}

void QMPersonHomePageViewController::onTeacherHomeButton(const std::shared_ptr<Object>&) {
    if (isForeignCenterEntrance) {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    pushScreen(QMRouter::to<QMTeachersRoutes>()->foreignTeacher(viewModel->personModel() ? viewModel->personModel()->teacherId : 0, true));
}

// ---- "more" menu: blacklist and report

void QMPersonHomePageViewController::showBlackView() {
    MobClick::event("potrait_more");
    auto person = viewModel->personModel();
    addBlackListButton->setTitle(person && person->is_black != 0 ? "移除黑名单" : "加入黑名单");
    auto nav = navigationController();
    auto container = nav ? nav->view() : view();
    popTipView->presentPointingAtView(rightButton, container, true);
}

void QMPersonHomePageViewController::hideBlackView() { popTipView->dismiss(false); }

void QMPersonHomePageViewController::onAddBlackListButton(const std::shared_ptr<Object>&) {
    MobClick::event("potrait_more_blacklist");
    hideBlackView();
    if (!QMLoginManager::sharedManager().hasLogin()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<QMPersonHomePageViewController>());
        return;
    }
    if (Reachability::sharedManager()->networkReachabilityStatus() == NetworkReachabilityStatus::NotReachable) {
        showHUDHintWithText("请检查你的网络");
        return;
    }
    auto person = viewModel->personModel();
    const bool listed = person && person->is_black == 1;
    auto alert = std::make_shared<UIAlertView>(listed ? "是否将此人移除黑名单?" : "是否将此人加入黑名单?",
                                               listed ? "对方将恢复评论、私信、呼叫权限" : "对方将无法对您进行评论、私信、呼叫",
                                               self<QMPersonHomePageViewController>(), "取消", std::vector<std::string>{"确认"});
    alert->tag = listed ? kBlackRemoveTag : kBlackAddTag;
    alert->show();
}

void QMPersonHomePageViewController::alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) {
    if (buttonIndex != 1) return;
    if (alertView.tag == kBlackAddTag) addToBlackList();
    else if (alertView.tag == kBlackRemoveTag) removeFromBlackList();
}

void QMPersonHomePageViewController::addToBlackList() { sendBlackRequest(true); }
void QMPersonHomePageViewController::removeFromBlackList() { sendBlackRequest(false); }

// The flag changes at once and goes back when the request fails or the server refuses it; a
// refusal also shows the server's message.
void QMPersonHomePageViewController::sendBlackRequest(bool add) {
    auto person = viewModel->personModel();
    if (!person) return;
    person->is_black = add ? 1 : 0;
    const long previous = add ? 0 : 1;
    std::weak_ptr<QMOtherPersonHomePagePersonModel> weakPerson = person;
    (add ? QMPeopleEndpoints::blackAdd : QMPeopleEndpoints::blackCancel).send(
        QMPeopleEndpoints::BlackParams{userID_, QMLoginUser::userID().value_or("")},
        guarded(this, [weakPerson, previous](auto& page, const QMReply<QMRawData>& reply) {
            if (reply.ok()) return;
            if (auto p = weakPerson.lock()) p->is_black = previous;
            if (reply.msg && !reply.msg->empty()) page.showHUDHintWithText(*reply.msg);
        }),
        [weakPerson, previous](const QMNetReply&) {
            if (auto p = weakPerson.lock()) p->is_black = previous;
        });
}

void QMPersonHomePageViewController::onReportButton(const std::shared_ptr<Object>&) {
    MobClick::event("potrait_more_report");
    hideBlackView();
    auto web = std::make_shared<QMCommonWebViewController>();
    web->titleStr = "举报";
    web->urlString = viewModel->personModel() ? viewModel->personModel()->reportUrl : std::string();
    pushScreen(web);
}

// ---- lists and pages

void QMPersonHomePageViewController::onFansListButton(const std::shared_ptr<Object>&) {
    MobClick::event("Personalpage2", std::map<std::string, std::string>{{"Tap", "fans"}});
    auto list = std::make_shared<QMUserListViewController>(10002, std::to_string(longLongValue(userID_)));
    list->setTitle("粉丝");
    pushScreen(list);
}

void QMPersonHomePageViewController::onFollowListButton(const std::shared_ptr<Object>&) {
    MobClick::event("Personalpage2", std::map<std::string, std::string>{{"Tap", "befollowed"}});
    auto list = std::make_shared<QMUserListViewController>(10001, std::to_string(longLongValue(userID_)));
    list->setTitle("关注");
    pushScreen(list);
}

void QMPersonHomePageViewController::onShowMadeStrategyList() {
    const std::string title = (viewModel->personModel() ? viewModel->personModel()->nickname : std::string()) + "制作的攻略";
    if (auto list = QMRouter::to<QMAlbumsRoutes>()->strategies(QMStrategyListType::kMade, userID_, title)) pushScreen(list);
}

void QMPersonHomePageViewController::onShowBoughtStrategyList() {
    const std::string title = (viewModel->personModel() ? viewModel->personModel()->nickname : std::string()) + "购买的攻略";
    if (auto list = QMRouter::to<QMAlbumsRoutes>()->strategies(QMStrategyListType::kBought, userID_, title)) pushScreen(list);
}

void QMPersonHomePageViewController::onShowGroupList() {
    auto list = std::make_shared<QMMyCommonWholeViewController>();
    list->userID = userID_;
    list->myType = 0;
    pushScreen(list);
}

void QMPersonHomePageViewController::onShowCourseList() {
    auto list = std::make_shared<QMMyCommonWholeViewController>();
    list->userID = userID_;
    list->myType = 1;
    pushScreen(list);
}

void QMPersonHomePageViewController::onShowHostCompetitionList() {
    if (auto list = QMRouter::to<QMActivitiesRoutes>()->hostedContests(userID_)) pushScreen(list);
}

// ---- full-screen pictures

std::string QMPersonHomePageViewController::bigImageUrlFromIconUrl(const std::string& iconUrl) {
    const auto slash = iconUrl.rfind('/');
    const std::size_t segmentStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string segment = iconUrl.substr(segmentStart);
    const auto dash = segment.rfind('-');
    if (dash == std::string::npos) return iconUrl;
    const std::string last = segment.substr(dash + 1);
    if (last.find('w') == std::string::npos) return iconUrl;
    return iconUrl.substr(0, segmentStart) + segment.substr(0, dash);
}

void QMPersonHomePageViewController::showHeaderBigImage(const std::shared_ptr<UIImage>& image) {
    auto photo = std::make_shared<QMPhotosViewerModel>();
    photo->image = image;
    photo->icon = bigImageUrlFromIconUrl(viewModel->personModel() ? viewModel->personModel()->avatar : std::string());
    pushScreen(std::make_shared<QMPhotosViewerViewController>(std::vector<std::shared_ptr<QMPhotosViewerModel>>{photo}, 0));
}

void QMPersonHomePageViewController::showAlbumVCWithStartIndex(NSInteger index) {
    std::vector<std::shared_ptr<QMPhotosViewerModel>> photos;
    for (const auto& item : viewModel->albumsArray) {
        auto photo = std::make_shared<QMPhotosViewerModel>();
        photo->icon = !item->big_photo.empty() ? item->big_photo : item->photo;
        photos.push_back(photo);
    }
    pushScreen(std::make_shared<QMPhotosViewerViewController>(std::move(photos), static_cast<unsigned long>(std::max<NSInteger>(index, 0))));
}
