#include "src/profile/centre/QMPersonCenterViewController.h"
#include "src/foundation/routes/QMAlbumsRoutes.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/profile/centre/QMTextInviteCodeViewController.h"
#include "src/profile/collection/QMMyCollectViewController.h"
#include "src/profile/settings/QMAboutDubbingRecommondViewController.h"
#include "src/profile/edit/NewUserInfoEditViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMWalletRoutes.h"

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/routes/QMActivitiesRoutes.h"
#include "src/app/api/QMMsgUnReadManager.h"
#include "src/app/api/QMSwitchApiModel.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/profile/api/QMMessageCenterSystemModel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMLineView.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/foundation/web/QMPhotosViewerModel.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/net/QMBasicURLModel.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/profile/api/QMPersonCenterService.h"
#include "src/profile/centre/QMPersonCenterHeaderView.h"
#include "src/profile/api/QMUserCenterModel.h"
#include "src/profile/centre/QMUserNormalTableViewCell.h"
#include "src/profile/settings/QMUserSettingViewController.h"
#include "src/foundation/routes/QMSearchRoutes.h"
#include "src/foundation/routes/QMStudioRoutes.h"
#include "src/foundation/routes/QMTeachersRoutes.h"

#include <algorithm>

using namespace UIImageView_QMDefaultPlaceholder;

namespace {
constexpr const char* kLoginDidChange = "QMUserLoginDidChangeNotification";
constexpr const char* kLogoutDidChange = "QMUserLoginoutDidChangeNotification";
constexpr const char* kAddMessageNum = "Notice_Tag_AddMessageNum";
constexpr CGFloat kCoverRatio = 0.5333333333333333;

bool loggedIn() { return QMLoginManager::sharedManager().hasLogin(); }
std::string userId() { return QMLoginUser::userID().value_or(""); }
std::string competitionSeenKey() { return userId() + "_competition_new_key"; }
const char* systemIdKey() { return loggedIn() ? "kLoginUserSystemId" : "kNoLoginUserSystemId"; }

long long integerOf(const Json& value) {
    if (value.is_number()) return value.get<long long>();
    if (value.is_string()) return std::atoll(value.get<std::string>().c_str());
    return 0;
}

void eraseRows(QMUserCenterSectionModel& section, const std::string& identifier) {
    auto& rows = section.cellModels;
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const auto& row) { return row && row->identifier == identifier; }), rows.end());
}
}  // namespace

CGFloat QMPersonCenterViewController::navigationBarThresholdForWidth(CGFloat width) { return width * kCoverRatio - 64; }

void QMPersonCenterViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    networkService = std::make_shared<QMPersonCenterService>();
    auto css = QMStyleSheet::currentStyleSheet();
    setTitle(QMLocalization::stringForKey("person_center"));
    navigationItem()->setTitleView(std::make_shared<UILabel>());
    edgesForExtendedLayout = UIRectEdgeTop | UIRectEdgeLeft | UIRectEdgeRight;
    automaticallyAdjustsScrollViewInsets = false;
    setClearNavigationBar(true);

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    markView(*tableView, QMPersonCenterIds::list);
    tableView->separatorInset = {0, 55, 0, 0};
    tableView->separatorColor = css->color_7;
    tableView->setBackgroundColor(css->color_9);
    tableView->registerClass(kQMuserNormalTableViewCellIdentifier, &QMUserNormalTableViewCell::make);
    tableView->setDataSourceAndDelegate(self<QMPersonCenterViewController>());
    view()->addSubview(tableView);
    setupHeader();
    setupTabbarDot();

    rightView = QMButtonWithRedPointView::create({0, 0, 40, 40});
    markView(*rightView, QMPersonCenterIds::messagesButton);
    rightView->setImage(UIImage::imageNamed("my_icon_information"), UIControlStateNormal);
    rightView->addTarget(TargetAction::make(self<QMPersonCenterViewController>(), &QMPersonCenterViewController::messageButtonAction),
                         UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(rightView));

    setupNavigationView();
    viewDidLayoutSubviews();
    resetHeaderViewWithLogin(loggedIn());
    getUserInfo();
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(self<QMPersonCenterViewController>(), kLoginDidChange, [this](const NSNotification&) { changeUserNotification(); });
    center.addObserver(self<QMPersonCenterViewController>(), kLogoutDidChange, [this](const NSNotification&) { userDidLogoutNotification(); });
    requestShopConfig(60);
    getMessage();
    setNeedsStatusBarAppearanceUpdate();
}

void QMPersonCenterViewController::setupHeader() {
    const CGFloat w = UIScreen::mainScreen()->bounds().size.width;
    headerView = QMPersonCenterHeaderView::create({0, 0, w, QMPersonCenterHeaderView::heightForWidth(w)});
    markView(*headerView, QMPersonCenterIds::header);
    tableView->setTableHeaderView(headerView);
    auto me = this;
    headerView->touchEditInfoButtonBlock = guarded(me, [](QMPersonCenterViewController& screen, const std::shared_ptr<Object>&) {
        MobClick::event("me_edit");
        screen.showPersonInfoEditViewController();
    });
    headerView->touchFollowsButtonBlock = guarded(me, [](QMPersonCenterViewController& screen, const std::shared_ptr<Object>&) {
        MobClick::event("me_my_following");
        loggedIn() ? screen.showMyFollowsViewController() : screen.showLogin();
    });
    headerView->touchFansButtonBlock = guarded(me, [](QMPersonCenterViewController& screen, const std::shared_ptr<Object>&) {
        MobClick::event("me_myfan");
        loggedIn() ? screen.showMyFansViewController() : screen.showLogin();
    });
    headerView->touchAlbumButtonBlock = guarded(me, [](QMPersonCenterViewController& screen, const std::shared_ptr<Object>&) {
        loggedIn() ? screen.toMyGalleryPage() : screen.showLogin();
    });
    headerView->touchDubbingButtonBlock = guarded(me, [](QMPersonCenterViewController& screen, const std::shared_ptr<Object>&) {
        screen.toMyDubbingPage();
    });
    headerView->touchDubbingStarButtonBlock = guarded(me, [](QMPersonCenterViewController& screen, const std::shared_ptr<Object>&) {
        if (loggedIn()) {
            QMRouter::to<QMActivitiesRoutes>()->talentCard(screen.self<QMPersonCenterViewController>());
        } else
            screen.showLogin();
    });
    headerView->touchIconImageBlock = guarded(me, [](QMPersonCenterViewController& screen, const std::shared_ptr<UIImage>& image) {
        loggedIn() ? screen.showHeaderBigImage(image) : screen.showLogin();
    });
    headerView->touchNicknameBlock = guarded(me, [](QMPersonCenterViewController& screen) {
        if (!loggedIn()) screen.showLogin();
    });
    headerView->coverImageCompletedBlock = guarded(me, [](QMPersonCenterViewController& screen, const std::shared_ptr<UIImage>& image) {
        if (screen.navigationImageView) screen.navigationImageView->setImage(image ? image : UIImage::imageNamed("my_img_background"));
    });
}

void QMPersonCenterViewController::setupNavigationView() {
    const CGFloat w = UIScreen::mainScreen()->bounds().size.width;
    navigationView = std::make_shared<UIView>(CGRect{0, 0, w, 64});
    markView(*navigationView, QMPersonCenterIds::scrolledBar);
    navigationView->setBackgroundColor(UIColor::clearColor());
    navigationView->setClipsToBounds(true);
    navigationView->setHidden(true);
    const CGFloat pictureHeight = QMPersonCenterHeaderView::coverHeightForWidth(w);
    navigationImageView = std::make_shared<UIImageView>(UIImage::imageNamed("my_img_background"));
    navigationImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    navigationImageView->setFrame({0, 64 - pictureHeight, w, pictureHeight});
    auto mask = std::make_shared<UIImageView>(UIImage::imageNamed("my_img_mask"));
    mask->contentMode = UIViewContentMode::ScaleAspectFill;
    mask->setFrame(navigationImageView->bounds());
    navigationImageView->addSubview(mask);
    navigationView->addSubview(navigationImageView);
    titleLabel = std::make_shared<UILabel>(CGRect{60, 20, w - 120, 44});
    markView(*titleLabel, QMPersonCenterIds::scrolledTitle);
    titleLabel->setTextColor(UIColor::whiteColor());
    titleLabel->setFont(QMStyleSheet::currentStyleSheet()->fontOfH1);
    titleLabel->shadowColor = UIColor::blackColor();
    titleLabel->shadowOffset = {0, 1};
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    navigationView->addSubview(titleLabel);
    view()->addSubview(navigationView);
}

void QMPersonCenterViewController::setupTabbarDot() {
    tabbarDot = std::make_shared<UIView>(CGRect{0, 5, 10, 10});
    tabbarDot->layer().cornerRadius = 5;
    tabbarDot->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_10);
    tabbarDot->setClipsToBounds(true);
    tabbarDot->setHidden(true);
    auto tabs = tabBarController();
    if (!tabs) return;
    auto bar = tabs->tabBar();
    const auto& items = bar->items();
    if (items.empty()) return;
    CGFloat half = 0;
    if (items.back() && items.back()->selectedImage) half = items.back()->selectedImage->size().width / 2;
    const CGFloat x = view()->bounds().size.width / (2.0 * items.size()) * 7 + half;
    tabbarDot->setFrame({x, 5, 10, 10});
    bar->addSubview(tabbarDot);
}

void QMPersonCenterViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (!tableView) return;
    tableView->setFrame(view()->bounds());
    const CGFloat w = UIScreen::mainScreen()->bounds().size.width;
    if (headerView) {
        headerView->setFrame({0, 0, w, QMPersonCenterHeaderView::heightForWidth(w)});
        tableView->setTableHeaderView(headerView);
    }
}

void QMPersonCenterViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (!messageNumToken_)
        messageNumToken_ = NSNotificationCenter::defaultCenter().addObserver(
            kAddMessageNum, guarded(this, [](QMPersonCenterViewController& screen, const NSNotification&) { screen.getMessage(); }));
    if (loggedIn())
        getPersonInfoFromNetwork();
    else
        tableViewReloadData();
    getMessage();
    requestShopConfig(60);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
    setClearNavigationBar(true);
}

void QMPersonCenterViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    auto tabs = tabBarController();
    if (tabs && tabs->tabBar()->isHidden()) tabs->tabBar()->setHidden(false);
}

void QMPersonCenterViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    setClearNavigationBar(false);
    messageNumToken_.reset();
}

// --- rows ---

void QMPersonCenterViewController::getUserInfo() {
    auto sections = QMUserCenterSectionModel::sectionsFromBundle();
    updatePersonSectionArray(std::move(sections));
}

void QMPersonCenterViewController::updatePersonSectionArray(std::vector<std::shared_ptr<QMUserCenterSectionModel>> sections) {
    const bool reviewed = NSUserDefaults::standardUserDefaults()->boolForKey("kQMAppNotReviewStatusKey");
    std::vector<std::shared_ptr<QMUserCenterSectionModel>> kept;
    for (auto& section : sections) {
        if (!section) continue;
        if (section->identifier == "my_course" && !reviewed) continue;
        if (section->identifier == "my_activity" && !section->cellModels.empty() && !reviewed) {
            eraseRows(*section, "app_recommond");
            eraseRows(*section, "activities");
        }
        if (section->identifier == "my_wallet" && !reviewed) eraseRows(*section, "my_wallet");
        if (section->identifier == "my_spread") {
            const bool hasCode = model && !model->inviteCode.empty();
            const bool mayEnter = model && model->invitale && *model->invitale == 1;
            if (hasCode) {
                eraseRows(*section, "invitable");
            } else if (mayEnter) {
                eraseRows(*section, "invite_code");
            } else {
                eraseRows(*section, "invitable");
                eraseRows(*section, "invite_code");
            }
        }
        kept.push_back(section);
    }
    personSectionsArray = std::move(kept);
}

NSInteger QMPersonCenterViewController::visibleRowCount(NSInteger index) const {
    if (index < 0 || index >= NSInteger(personSectionsArray.size())) return 0;
    const auto& section = personSectionsArray[index];
    NSInteger count = NSInteger(section->cellModels.size());
    if (section->type == "joinus" && !(switchApiModel && switchApiModel->isopen)) count = std::max<NSInteger>(count - 1, 0);
    return count;
}

void QMPersonCenterViewController::applyMark(QMUserCenterModel& row) {
    const std::string& id = row.identifier;
    if (id == "my_message") {
        row.showUnread = unreadCount > 0 ? QMUserCenterModel::MarkDot : QMUserCenterModel::MarkNone;
        row.count = unreadCount > 0 ? unreadCount : 0;
    } else if (id == "my_vistors") {
        const long seen = model && model->seeMeCount ? *model->seeMeCount : 0;
        const bool show = loggedIn() && seen > 0;
        row.showUnread = show ? QMUserCenterModel::MarkCount : QMUserCenterModel::MarkNone;
        row.count = show ? seen : 0;
    } else if (id == "invite_friends") {
        row.showUnread = QMUserCenterModel::MarkText;
        row.redLabelText = "有奖";
    } else if (id == "dubbing_competition") {
        const Json seen = NSUserDefaults::standardUserDefaults()->objectForKey(competitionSeenKey());
        if (!isNull(seen) && boolValue(seen)) {
            row.showUnread = QMUserCenterModel::MarkNone;
        } else {
            row.showUnread = QMUserCenterModel::MarkText;
            row.redLabelText = "NEW";
        }
    } else if (id == "joinus") {
        row.showUnread = QMSwitchApiModel::getShowNew(std::string(kShopKey)) ? QMUserCenterModel::MarkText : QMUserCenterModel::MarkNone;
    } else if (id == "invite_code") {
        row.desc = model ? model->inviteCode : std::string();
    }
}

NSInteger QMPersonCenterViewController::numberOfSectionsInTableView(UITableView&) { return NSInteger(personSectionsArray.size()); }
NSInteger QMPersonCenterViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) { return visibleRowCount(section); }

std::shared_ptr<UITableViewCell> QMPersonCenterViewController::tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<QMUserNormalTableViewCell>(table.dequeueReusableCellWithIdentifier(kQMuserNormalTableViewCellIdentifier, indexPath));
    const auto& row = personSectionsArray[indexPath.section]->cellModels[indexPath.row];
    applyMark(*row);
    cell->setModel(row);
    return cell;
}

std::optional<CGFloat> QMPersonCenterViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return 50; }
std::optional<CGFloat> QMPersonCenterViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 0.1; }
std::optional<CGFloat> QMPersonCenterViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 10; }

void QMPersonCenterViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) { didSelectRow(indexPath); }

void QMPersonCenterViewController::deselectRow() {
    if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
}

void QMPersonCenterViewController::didSelectRow(const NSIndexPath& indexPath) {
    if (indexPath.section >= NSInteger(personSectionsArray.size())) return;
    const auto& section = personSectionsArray[indexPath.section];
    if (indexPath.row >= NSInteger(section->cellModels.size())) return;
    const std::string id = section->cellModels[indexPath.row]->identifier;
    const std::string& sid = section->identifier;
    const bool freeTable = (sid == "my_spread" || sid == "joinus" || sid == "my_activity") && id != "invite_friends";
    if (!freeTable) {
        if (!loggedIn()) {
            showLogin();
            return;
        }
        if (id == "my_vistors") {
            MobClick::event("me_visit");
            toMyVistorsList();
        } else if (id == "my_glossary") {
            toMyGlossaryPage();
        } else if (id == "call_record") {
            toChatRecordPage();
        } else if (id == "my_message") {
            toMessagePage();
        } else if (id == "invite_friends") {
            if (inviteUrlString && !inviteUrlString->empty())
                toInviteFriendsPage();
            else
                queryInviteInfo();
        } else if (id == "my_wallet") {
            toMyWalletPage();
        } else if (id == "my_collect") {
            toMyCollectPage();
        } else if (id == "my_course") {
            toMyCoursePage();
        }
        deselectRow();
        return;
    }
    if (id == "joinus") {
        toShop();
    } else if (id == "activities") {
        toActivitiesPage();
    } else if (id == "dubbing_competition") {
        toDubbingCompetitionPage();
    } else if (id == "subtitle_group") {
        if (!loggedIn()) {
            showLogin();
            return;
        }
        toSubtitleGroupPage();
    } else if (id == "my_setting") {
        settingButtonClickAction();
    } else if (id == "usersetting_AboutUs") {
        toAboutUs();
    } else if (id == "invitable") {
        if (!loggedIn()) {
            showLogin();
            return;
        }
        toInviteCodePage();
    } else if (id == "app_recommond") {
        toAppRecommondPage();
    }
    deselectRow();
}

// --- state ---

void QMPersonCenterViewController::tableViewReloadData() {
    RunLoop::main().post(guarded(this, [](QMPersonCenterViewController& screen) {
        if (screen.tableView) screen.tableView->reloadData();
    }));
}

void QMPersonCenterViewController::resetHeaderViewWithLogin(bool login) {
    headerView->resetHeaderViewWithLogin(login);
    if (login) {
        qm_setImageWithURL(navigationImageView, QMLoginUser::cover().value_or(""), UIImage::imageNamed("my_img_background"), nullptr);
        titleLabel->setText(QMLoginUser::nickname().value_or(""));
    } else {
        navigationImageView->setImage(UIImage::imageNamed("my_img_background"));
        titleLabel->setText("");
    }
}

void QMPersonCenterViewController::getPersonInfoFromNetwork() {
    networkService->getUserInfoWithParams(
        QMPeopleEndpoints::MemberParams{userId()},
        guarded(this, [](QMPersonCenterViewController& screen, const QMReply<QMOtherPersonHomePagePersonModel>& reply) {
            auto profile = reply.model;
            if (!reply.ok() || !profile) return;
            screen.model = profile;
            screen.headerView->updateDataInfo(profile);
            screen.getUserInfo();
            screen.tableViewReloadData();
        }),
        nullptr);
}

void QMPersonCenterViewController::getMessage() {
    if (!loggedIn()) {
        unreadCount = 0;
        showOrHideTabbarDot();
        return;
    }
    networkService->getMessageCenterInfoWithSuccess(
        guarded(this, [](QMPersonCenterViewController& screen, const QMReply<QMMessageCenterMainModel>& reply) {
            if (!reply.ok()) return;
            auto summary = reply.model;
            if (!summary) summary = std::make_shared<QMMessageCenterMainModel>();
            screen.messageModel = summary;
            const long long id = summary->systemModel ? integerOf(Json(summary->systemModel->identifier.value_or(""))) : 0;
            const long long seen = integerOf(NSUserDefaults::standardUserDefaults()->objectForKey(systemIdKey()));
            if (id > 0 && id != seen) {
                screen.unreadCount += 1;
                screen.rightView->showUnreadFlag(true);
            } else {
                screen.rightView->showUnreadFlag(false);
            }
            screen.showOrHideTabbarDot();
            // The message row's mark follows the count, whichever reply came first.
            screen.tableViewReloadData();
        }),
        nullptr);
}

void QMPersonCenterViewController::showOrHideTabbarDot() {
    if (!loggedIn()) return;
    tabbarDot->setHidden(!(QMMsgUnReadManager::needTipMsgAtMeTableBar() || unreadCount > 0));
}

void QMPersonCenterViewController::requestShopConfig(long interval) {
    QMSwitchApiModel::requestSwitchApiWithKey(
        kShopKey,
        guarded(this, [](QMPersonCenterViewController& screen, const QMReply<QMSwitchApiModel>& reply) {
            if (reply.ok() && reply.model) {
                screen.switchApiModel = reply.model;
                screen.showOrHideTabbarDot();
                screen.tableViewReloadData();
            } else {
                screen.switchApiModel = nullptr;
            }
        }),
        nullptr, interval);
}

void QMPersonCenterViewController::changeUserNotification() {
    const bool login = loggedIn();
    resetHeaderViewWithLogin(login);
    if (!login) return;
    getPersonInfoFromNetwork();
    getMessage();
    inviteUrlString.reset();
}

void QMPersonCenterViewController::userDidLogoutNotification() {
    // The account is gone: nothing of its profile stays for the guest or the next user.
    model.reset();
    inviteUrlString.reset();
    resetHeaderViewWithLogin(false);
    getUserInfo();
    tableViewReloadData();
    rightView->showUnreadFlag(false);
    tabbarDot->setHidden(true);
}

void QMPersonCenterViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    const bool show = scrollView.contentOffset().y >= navigationBarThresholdForWidth(UIScreen::mainScreen()->bounds().size.width);
    if (show) view()->bringSubviewToFront(navigationView);
    navigationView->setHidden(!show);
    // The header's edit pencil stands right under the bar's message envelope: once it has
    // scrolled up to the bar it has faded, so the two never lie over each other.
    if (headerView && headerView->editInfoButton) {
        const CGFloat top = headerView->editInfoButton->frame().origin.y - scrollView.contentOffset().y;
        headerView->editInfoButton->setAlpha(std::clamp((top - 64) / 20, 0.0, 1.0));
    }
}

std::string QMPersonCenterViewController::bigImageUrlFromIconUrl(const std::string& url) {
    const auto slash = url.rfind('/');
    const std::string head = slash == std::string::npos ? std::string() : url.substr(0, slash + 1);
    const std::string last = slash == std::string::npos ? url : url.substr(slash + 1);
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        const auto dash = last.find('-', start);
        pieces.push_back(last.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    if (pieces.size() < 2 || pieces.back().find('w') == std::string::npos) return url;
    std::string joined;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) joined += (i ? "-" : "") + pieces[i];
    return head + joined;
}

// --- openings ---

void QMPersonCenterViewController::showLogin() { QMLoginManager::sharedManager().showLoginViewSinceController(self<QMPersonCenterViewController>()); }

void QMPersonCenterViewController::pushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
    if (!screen) return;
    screen->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(screen, animated);
}

void QMPersonCenterViewController::showPersonInfoEditViewController() {
    auto editor = std::make_shared<NewUserInfoEditViewController>();
    editor->delegate = std::static_pointer_cast<NewUserInfoEditViewControllerDelegate>(self<QMPersonCenterViewController>());
    pushViewController(editor, true);
}

void QMPersonCenterViewController::showMyFollowsViewController() {
    MobClick::event("Personalpage2", std::map<std::string, std::string>{{"Tap", "befollowed"}});
    pushViewController(QMRouter::to<QMPeopleRoutes>()->userList(QMUserListOptions{QMUserListType::kFollows, userId(), "关注"}), true);
}

void QMPersonCenterViewController::showMyFansViewController() {
    MobClick::event("Personalpage2", std::map<std::string, std::string>{{"Tap", "fans"}});
    pushViewController(QMRouter::to<QMPeopleRoutes>()->userList(QMUserListOptions{QMUserListType::kFans, userId(), "我的粉丝"}), true);
}

void QMPersonCenterViewController::toMyVistorsList() {
    pushViewController(QMRouter::to<QMPeopleRoutes>()->userList(QMUserListOptions{QMUserListType::kVisitors, userId(), "谁看过我", true}), true);
}

void QMPersonCenterViewController::showHeaderBigImage(const std::shared_ptr<UIImage>& image) {
    auto photo = std::make_shared<QMPhotosViewerModel>();
    photo->image = image;
    photo->icon = bigImageUrlFromIconUrl(model ? model->avatar : QMLoginUser::avatar().value_or(""));
    auto viewer = std::make_shared<QMPhotosViewerViewController>(std::vector<std::shared_ptr<QMPhotosViewerModel>>{photo}, 0);
    if (auto nav = navigationController()) nav->pushViewController(viewer, true);
}

void QMPersonCenterViewController::messageButtonAction() {
    auto chat = QMRouter::to<QMAppRoutes>()->assistantChat();
    if (!chat) return;
    unreadCount = 0;
    auto defaults = NSUserDefaults::standardUserDefaults();
    if (messageModel && messageModel->systemModel)
        defaults->setObject(Json(messageModel->systemModel->identifier.value_or("")), systemIdKey());
    else
        defaults->removeObjectForKey(systemIdKey());
    defaults->synchronize();
    pushViewController(chat, true);
}

void QMPersonCenterViewController::toMessagePage() {
    if (auto centre = QMRouter::to<QMAppRoutes>()->messageCenter()) pushViewController(centre, true);
}

void QMPersonCenterViewController::toActivitiesPage() {
    QMMsgUnReadManager::hideActivityMsg();
    if (auto activities = QMRouter::to<QMActivitiesRoutes>()->activities()) pushViewController(activities, true);
}

void QMPersonCenterViewController::toMyDubbingPage() {
    MobClick::event("me_my_dubbing", std::map<std::string, std::string>{{"click", "me_my_dubbing"}});
    if (auto dubbings = QMRouter::to<QMStudioRoutes>()->myDubbings()) pushViewController(dubbings, true);
}

void QMPersonCenterViewController::toMyGalleryPage() {
    QMPhotoAlbumOptions album;
    album.memberId = userId();
    album.createRightItem = true;
    album.headerRefreshHidden = true;
    album.avatarDidChange = guarded(this, [](QMPersonCenterViewController& screen, const std::shared_ptr<UIImage>& image,
                                                   const std::optional<std::string>& url) {
        if (image)
            screen.headerView->setAvatarImage(image);
        else
            screen.headerView->setAvatarImageUrl(url.value_or(""));
    });
    album.coverDidChange = guarded(this, [](QMPersonCenterViewController& screen, const std::shared_ptr<UIImage>& image,
                                                  const std::optional<std::string>& url) {
        if (image)
            screen.headerView->setCoverImage(image);
        else
            screen.headerView->setCoverImageUrl(url.value_or(""));
    });
    pushViewController(QMRouter::to<QMPeopleRoutes>()->photoAlbum(album), true);
}

void QMPersonCenterViewController::settingButtonClickAction() {
    MobClick::event("me_setting", std::map<std::string, std::string>{{"click", "me_setting"}});
    pushViewController(std::make_shared<QMUserSettingViewController>(), true);
}

void QMPersonCenterViewController::toMyWalletPage() {
    if (!loggedIn()) return showLogin();
    if (auto wallet = QMRouter::to<QMWalletRoutes>()->wallet()) pushViewController(wallet, true);
}

void QMPersonCenterViewController::toMyCoursePage() {
    if (!loggedIn()) return showLogin();
    if (auto purchases = QMRouter::to<QMAlbumsRoutes>()->purchases()) pushViewController(purchases, true);
}

void QMPersonCenterViewController::toMyCollectPage() {
    if (!loggedIn()) return showLogin();
    auto collection = std::make_shared<QMMyCollectViewController>();
    collection->CollectionEnterType = QMMyCollectViewController::kBrowsing;
    pushViewController(collection, true);
}

void QMPersonCenterViewController::toAppRecommondPage() {
    pushViewController(std::make_shared<QMAboutDubbingRecommondViewController>(), true);
}

void QMPersonCenterViewController::toInviteCodePage() {
    pushViewController(std::make_shared<QMTextInviteCodeViewController>(), true);
}

void QMPersonCenterViewController::toMyGlossaryPage() {
    if (auto words = QMRouter::to<QMSearchRoutes>()->wordBook()) pushViewController(words, true);
}

void QMPersonCenterViewController::toChatRecordPage() {
    pushViewController(QMRouter::to<QMTeachersRoutes>()->callRecords("通话记录"), true);
}

void QMPersonCenterViewController::toDubbingCompetitionPage() {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(true, competitionSeenKey());
    defaults->synchronize();
    MobClick::event("me_competition");
    if (!loggedIn()) {
        showLogin();
        return;
    }
    tableViewReloadData();
    if (auto contests = QMRouter::to<QMActivitiesRoutes>()->contests()) pushViewController(contests, true);
}

void QMPersonCenterViewController::toShop() {
    if (switchApiModel && switchApiModel->dataModel) {
        QMSwitchApiModel::saveShowNew(std::string(kShopKey), false);
        auto web = std::make_shared<QMCommonWebViewController>();
        web->titleStr = "神秘商店";
        web->needGoBack = true;
        web->needClose = true;
        web->urlString = switchApiModel->dataModel->url;
        pushViewController(web, true);
        return;
    }
    showHUDErrorMessage("商铺访问出错,请稍后再试!");
    requestShopConfig(0);
}

void QMPersonCenterViewController::toInviteFriendsPage() {
    auto web = std::make_shared<QMCommonWebViewController>();
    web->urlString = inviteUrlString.value_or("");
    pushViewController(web, true);
}

void QMPersonCenterViewController::queryInviteInfo() {
    startProgressHUD();
    QMPersonCenterService::getInviteInfoWithSuccess(
        guarded(this, [](QMPersonCenterViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            const Json* url = reply.data && reply.data->is_object() && reply.data->contains("url") ? &(*reply.data)["url"] : nullptr;
            if (reply.ok() && url && url->is_string()) {
                screen.inviteUrlString = url->get<std::string>();
                screen.toInviteFriendsPage();
                return;
            }
            screen.showHUDHintWithText("获取邀请信息失败");
        }),
        guarded(this, [](QMPersonCenterViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDHintWithText("获取邀请信息失败");
        }));
}

void QMPersonCenterViewController::toSubtitleGroupPage() {
    startProgressHUD();
    MobClick::event("me_fansub");
    networkService->getUGCInfoWithSuccess(
        guarded(this, [](QMPersonCenterViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok() || !reply.data || !reply.data->is_object()) {
                screen.showHUDErrorMessage(QMLocalization::stringForKey("no_subtitle_group"));
                return;
            }
            const Json& info = *reply.data;
            auto web = std::make_shared<QMCommonWebViewController>();
            web->titleStr = info.value("title", std::string());
            web->needGoBack = true;
            web->urlString = info.value("url", std::string()) + "auth_token=" + QMLoginUser::authToken().value_or("");
            screen.pushViewController(web, true);
        }),
        guarded(this, [](QMPersonCenterViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.deselectRow();
            screen.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}

void QMPersonCenterViewController::toAboutUs() {
    MobClick::event("me_setting", std::map<std::string, std::string>{{"click", "aboutus"}});
    auto& login = QMLoginManager::sharedManager();
    if (auto urls = login.basicURLModel(); urls && !urls->about_url.empty()) {
        showWebVCWith(urls->about_url, "关于我们");
        return;
    }
    startProgressHUD();
    login.queryBasicUrlWithSuccess(
        guarded(this, [](QMPersonCenterViewController& screen, const QMReply<QMBasicURLModel>& reply) {
            screen.stopProgressHUD();
            auto urls = QMLoginManager::sharedManager().basicURLModel();
            if (reply.ok() && urls) {
                screen.showWebVCWith(urls->about_url, "关于我们");
                return;
            }
            screen.showHUDErrorMessage(reply.msg.value_or(""));
        }),
        guarded(this, [](QMPersonCenterViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDError();
        }));
}

void QMPersonCenterViewController::showWebVCWith(const std::string& url, const std::string& title) {
    auto web = std::make_shared<QMCommonWebViewController>();
    web->hidesBottomBarWhenPushed = true;
    web->urlString = url;
    web->titleStr = title;
    if (auto nav = navigationController()) nav->pushViewController(web, true);
}

void QMPersonCenterViewController::userInfoEditVCBackAvatarImageUrl(NewUserInfoEditViewController*, const std::string& url) {
    headerView->setAvatarImageUrl(url);
}
void QMPersonCenterViewController::userInfoEditVCBackCoverImageUrl(NewUserInfoEditViewController*, const std::string& url) {
    headerView->setCoverImageUrl(url);
}
void QMPersonCenterViewController::userInfoEditVCUserName(NewUserInfoEditViewController*, const std::string& name) {
    headerView->setNickname(name);
    titleLabel->setText(name);
}
