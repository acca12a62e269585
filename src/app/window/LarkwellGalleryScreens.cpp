// The gallery's registry: every view controller class of the app, made as the app makes it with
// the demo server's sample content (its ids: users 1001-1006, courses 1-3, albums 1, 2 and 101,
// works 1-, groups 50001-50005, foreign teachers 2001-, lessons 1-5), or listed with the reason
// it is not opened on its own.
#include "platform/core/Value.h"
#include "src/app/window/LarkwellGallery.h"
#include "src/app/window/LarkwellLearnerVoice.h"
#include "src/app/window/LarkwellRoad.h"

#include "src/activities/QMActivityListViewController.h"
#include "src/activities/QMDCVideoListViewController.h"
#include "src/activities/QMDubMatchInfoViewController.h"
#include "src/activities/QMMemberActivitiesViewController.h"
#include "src/activities/QMPersonPageUserCompetitionViewController.h"
#include "platform/store/NSUserDefaults.h"
#include "src/activities/api/QMActivityService.h"
#include "src/activities/QMPopActivityViewController.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/activities/clockin/QMClockInUsersViewController.h"
#include "src/activities/clockin/QMClockInViewController.h"
#include "src/activities/clockin/QMMyTreasureBoxViewController.h"
#include "src/activities/contests/QMAlreadyJoinListViewController.h"
#include "src/activities/contests/QMCreateUserDCViewController.h"
#include "src/activities/contests/QMDubCompetitionListViewController.h"
#include "src/activities/contests/QMDubCompetitionMainViewController.h"
#include "src/activities/contests/QMMatchDetailViewController.h"
#include "src/activities/api/QMMatchInfoModel.h"
#include "src/activities/talent/QMTalentInfoScreens.h"
#include "src/ads/QMFullScreenAdvertViewController.h"
#include "src/albums/QMAlreadyBuyViewController.h"
#include "src/albums/QMBuyGuideListViewController.h"
#include "src/albums/QMDubbingStrategyViewController.h"
#include "src/albums/QMMyTeachingMaterialsViewController.h"
#include "src/albums/QMPayAlbumViewController.h"
#include "src/albums/QMPayStrategyViewController.h"
#include "src/albums/api/QMSpecialDetailDataModel.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/albums/QMStrategyViewController.h"
#include "src/app/QMIntroduceViewController.h"
#include "src/app/QMTabBarController.h"
#include "src/app/messages/QMCommonMessageViewController.h"
#include "src/app/messages/QMMessageCenterViewController.h"
#include "src/app/messages/QMMipoChatViewController.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/controls/QMTextInputViewController.h"
#include "src/foundation/controls/TitleSegmentedControl.h"
#include "src/foundation/picker/QMAlbumTableViewController.h"
#include "src/foundation/picker/QMImagePickerController.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/groups/discovery/QMAllRecommondedGroupsViewController.h"
#include "src/groups/discovery/QMCreateGroupViewController.h"
#include "src/groups/discovery/QMDiscoverGroupViewController.h"
#include "src/groups/discovery/QMEditGroupInfoViewController.h"
#include "src/groups/discovery/QMEnterGroupSettingViewController.h"
#include "src/groups/discovery/QMGroupByTagMainViewController.h"
#include "src/groups/discovery/QMGroupEditTagViewController.h"
#include "src/groups/discovery/QMGroupJoinApplyViewController.h"
#include "src/groups/discovery/QMGroupJoinViewController.h"
#include "src/groups/discovery/QMGroupMainViewController.h"
#include "src/groups/discovery/QMGroupsByTagViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMHotGroupsViewController.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/discovery/QMJoinGroupVerifyViewController.h"
#include "src/groups/discovery/QMMyGroupsSelectViewController.h"
#include "src/groups/discovery/QMTeamCreateCommitViewController.h"
#include "src/groups/discovery/QMTeamCreateViewController.h"
#include "src/groups/discovery/QMTeamSelectTypeViewController.h"
#include "src/groups/members/QMGroupChatMainViewController.h"
#include "src/groups/members/QMGroupDetailViewController.h"
#include "src/groups/members/QMGroupMemberListViewController.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/im/api/QMIMManager.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/api/BVUserVideoTalkServer.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMLoginUser.h"
#include "src/groups/members/QMGroupMemberViewController.h"
#include "src/groups/members/QMGroupUnprocessedViewController.h"
#include "src/groups/tasks/QMAddTaskCommitViewController.h"
#include "src/groups/tasks/QMAddTaskTableViewController.h"
#include "src/groups/api/QMContributionModel.h"
#include "src/groups/tasks/QMHistoryTeamTaskViewController.h"
#include "src/groups/api/QMPersonContributionModel.h"
#include "src/groups/tasks/QMProductionViewController.h"
#include "src/groups/api/QMSpecialTaskTools.h"
#include "src/groups/tasks/QMTaskCompleteViewController.h"
#include "src/groups/tasks/QMTeamContributionViewController.h"
#include "src/groups/tasks/QMTeamTaskListCell.h"
#include "src/groups/tasks/QMTeamTaskViewController.h"
#include "src/groups/tasks/QMWeekTeamContributionViewController.h"
#include "src/home/QMHomeMainViewController.h"
#include "src/home/QMHomeMoreCourseListViewController.h"
#include "src/home/QMHomeMainViewController.h"
#include "src/home/QMHomePageViewController.h"
#include "src/home/QMVIPAreaHomeViewController.h"
#include "src/home/courses/QMHomeMoreFilterViewController.h"
#include "src/home/filter/QMHomeFilterViewController.h"
#include "src/home/hot/QMHomeHotDubbingViewController.h"
#include "platform/ui/kit/GrowingTextView.h"
#include "src/im/LCChatToolView.h"
#include "src/im/QMChatListViewController.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/QMPersonalMessageViewController.h"
#include "src/im/QMPrivateMessageViewController.h"
#include "src/lessons/QMCommonCourseListViewController.h"
#include "src/lessons/api/QMCoursewareDetailModel.h"
#include "src/lessons/api/QMCoursewareDetailServer.h"
#include "src/lessons/QMCoursewareDetailViewController.h"
#include "src/lessons/QMCoursewareJoinMembersViewController.h"
#include "src/lessons/QMCoursewarePPTViewController.h"
#include "src/lessons/QMMainCourseEntranceViewController.h"
#include "src/lessons/QMMyCourseListViewController.h"
#include "src/lessons/QMTeacherCourseViewController.h"
#include "src/lessons/api/QMLessonEndpoints.h"
#include "src/media/QMLocalVideoPreviewViewController.h"
#include "src/net/account/QMAgreementDeclareViewController.h"
#include "src/net/account/QMLoginViewController.h"
#include "src/net/account/QMRegisterViewController.h"
#include "src/people/QMFindFriendViewController.h"
#include "src/people/QMNewAddFriendsViewController.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/people/QMUserListViewController.h"
#include "src/foundation/screens/UIViewController+ActionSheet.h"
#include "src/ranks/QMTalentFeedWebViewController.h"
#include "platform/ui/UISearchBar.h"
#include "src/people/album/QMFollowerRow.h"
#include "src/people/album/QMPhotoCollectionViewController.h"
#include "src/people/api/QMAddressBookManager.h"
#include "src/people/friends/QMAddressListViewController.h"
#include "src/people/friends/QMCommonFriendsListViewController.h"
#include "src/people/friends/QMFriendGroupsViewController.h"
#include "src/people/personpage/QMMyCommonWholeViewController.h"
#include "src/people/QMPersonHomePageViewModel.h"
#include "src/profile/centre/QMTextInviteCodeViewController.h"
#include "src/profile/edit/NewUserInfoEditViewController.h"
#include "src/profile/collection/QMMyCollectViewController.h"
#include "src/profile/places/QMChooseIdenViewController.h"
#include "src/profile/places/QMChooseSchoolController.h"
#include "src/profile/places/QMSearchChooseSchoolViewController.h"
#include "src/profile/places/QMSwitchLocationViewController.h"
#include "src/profile/settings/QMAboutDubbingRecommondViewController.h"
#include "src/profile/settings/QMBlackListViewController.h"
#include "src/profile/settings/QMPushNotificationSwitchViewController.h"
#include "src/profile/settings/QMUserHelpViewController.h"
#include "src/profile/settings/QMUserSettingViewController.h"
#include "src/publish/QMReviewAndShareController.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/publish/QMShareViewController.h"
#include "src/works/api/QMShowUploadModel.h"
#include "src/ranks/QMBestShowViewController.h"
#include "src/ranks/QMHomeConcernListViewController.h"
#include "src/ranks/QMLatestDubbingContentViewController.h"
#include "src/ranks/QMLatestFeedViewController.h"
#include "src/ranks/QMMainRankViewController.h"
#include "src/ranks/QMRankListViewController.h"
#include "src/ranks/QMRankPageViewController.h"
#include "src/ranks/QMUserRankListViewController.h"
#include "src/teachers/search/QMDubbingSearchBarController.h"
#include "src/search/QMGroupSearchViewController.h"
#include "src/search/QMMyWordBookViewController.h"
#include "src/search/QMMyWordsViewController.h"
#include "src/search/QMNewSearchAlbumListViewController.h"
#include "src/search/QMNewSearchViewController.h"
#include "src/search/QMSearchUserViewController.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/studio/QMMyDubbingUnpublishedViewController.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/QMMyDubbingViewController.h"
#include "src/studio/drafts/QMDraftBoxViewController.h"
#include "src/studio/drafts/QMMyDubbingMainViewController.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/teacherchat/BVChatListViewController.h"
#include "src/teacherchat/BVStuChatListViewController.h"
#include "src/teacherchat/BVTextChatViewController.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"
#include "src/teachers/foreign/QMCommonTeacherViewController.h"
#include "src/teachers/foreign/QMForeignersTeacherViewController.h"
#include "src/teachers/lessons/QMForeignTeacherMessageViewController.h"
#include "src/publish/QMCommentTeacherShareViewController.h"
#include "src/teachers/rating/QMCommentTeacherViewController.h"
#include "src/teachers/records/QMChatRecordTotalViewController.h"
#include "src/teachers/api/QMChattingRecordModel.h"
#include "src/teachers/api/QMChattingRecordService.h"
#include "src/teachers/records/QMChattingRecordViewController.h"
#include "src/teachers/records/QMForeignChatRecordViewController.h"
#include "src/teachers/screenshots/QMTeacherShareController.h"
#include "src/teachers/voice/QMApplyForTeacherViewController.h"
#include "src/teachers/voice/QMDubTeacherInfoViewController.h"
#include "src/wallet/QMAlipayBindingViewController.h"
#include "src/wallet/QMChangePriceViewController.h"
#include "src/wallet/QMCodeExchangeViewController.h"
#include "src/wallet/QMModifyAlipayViewController.h"
#include "src/wallet/QMMyBillViewController.h"
#include "src/wallet/QMMyWalletNewViewController.h"
#include "src/wallet/QMMyWalletViewController.h"
#include "src/wallet/QMRechargeViewController.h"
#include "src/wallet/QMRewardViewController.h"
#include "src/wallet/api/QMThirdPartPayService.h"
#include "src/wallet/QMWithdrawFailInfoViewController.h"
#include "src/wallet/QMWithdrawViewController.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/QMMyDubbingPublishedViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/albums/NewMoreCourseViewController.h"
#include "src/albums/PelmoZoneTopsViewController.h"
#include "src/albums/PelmoZoneViewController.h"
#include "src/groups/discovery/SearchGroupViewController.h"
#include "src/groups/members/AddManViewController.h"
#include "src/groups/members/EditNameViewController.h"
#include "src/groups/members/GroupMangerViewController.h"
#include "src/groups/members/InviteDetailViewController.h"
#include "src/groups/members/MemberListViewController.h"
#include "src/groups/members/ModifyNameViewController.h"
#include "src/groups/members/SelectMemberViewController.h"
#include "src/net/account/AccountManageViewController.h"
#include "src/net/account/CellPhoneViewController.h"
#include "src/net/account/ChangeBindPhoneViewController.h"
#include "src/net/account/ChangePSWViewController.h"
#include "src/net/account/PhoneDisbindingViewController.h"
#include "src/profile/edit/ChangeSignViewController.h"
#include "src/profile/edit/ChangeUsernameViewController.h"
#include "src/profile/edit/GenderSelectViewController.h"
#include "src/profile/settings/ModalViewController.h"
#include "src/search/SearchResultViewController.h"

#include <algorithm>
#include <cmath>

namespace {

using LarkwellGallery::Screen;

// A screen of class T made fresh, then given its sample content by `set`.
template <class T, class Set>
Screen made(const char* name, Set set) {
    return Screen{name, [set] {
                      auto screen = std::make_shared<T>();
                      set(*screen);
                      return std::static_pointer_cast<UIViewController>(screen);
                  },
                  {}, -1, {}};
}

// A screen of class T made by `make` with its sample content.
template <class T, class Make>
Screen built(const char* name, Make make) {
    return Screen{name, [make] { return std::static_pointer_cast<UIViewController>(make()); }, {}, -1, {}};
}

// The first sample group's contribution ranking as the group opens it, once its first page and
// the viewer's standing have come (at most 10 s): the screens it opens take their rows from it.
std::shared_ptr<QMTeamContributionViewController> sampleContributionPage() {
    auto page = std::make_shared<QMTeamContributionViewController>();
    page->teamId = "50001";
    page->view();
    page->queryTeamContribution(true);
    page->queryPersonageContribution();
    RunLoop::main().runUntil(
        [&] { return !page->contributionArray.empty() && page->personContributionModel && !page->personContributionModel->nickname.empty(); },
        10);
    return page;
}

// The first sample contest as its page has it once loaded (at most 10 s): the pages its header
// opens take it from there.
std::shared_ptr<QMMatchInfoModel> sampleContest() {
    auto page = std::make_shared<QMDubMatchInfoViewController>();
    page->matchId = "1";
    page->view();
    page->queryData();
    RunLoop::main().runUntil([&] { return page->matchInfoModel != nullptr; }, 10);
    return page->matchInfoModel;
}

// Lucy's row of the first sample group's ranking, as a tap on it hands it to her works.
std::shared_ptr<QMContributionModel> sampleMember() {
    const auto page = sampleContributionPage();
    for (const auto& row : page->contributionArray)
        if (row && row->uid == "1002") return row;
    auto member = std::make_shared<QMContributionModel>();
    member->uid = "1002";
    member->nickname = "Lucy";
    return member;
}

// A group of the sample content as a list hands it to the screen it opens: the whole record
// ("group_detail", at most 10 s), with the viewer's standing in it; its id, leader and name
// alone when the server does not answer.
std::shared_ptr<QMHotGroupModel> sampleGroup(const char* id, const char* leader, const char* name) {
    auto group = std::make_shared<QMHotGroupModel>();
    group->identifier = id;
    group->adminId = leader;
    group->groupName = name;
    struct Answer {
        std::shared_ptr<QMHotGroupModel> group;
        bool done = false;
    };
    auto answer = std::make_shared<Answer>();
    auto service = std::make_shared<QMTeamTaskService>();
    service->getGroupDetailWithParams(
        {id},
        [answer](const QMReply<QMHotGroupModel>& reply) {
            if (reply.ok()) answer->group = reply.model;
            answer->done = true;
        },
        [answer](const QMNetReply&) { answer->done = true; });
    RunLoop::main().runUntil([&] { return answer->done; }, 10);
    return answer->group && answer->group->identifier == id ? answer->group : group;
}

// A person's record as his page has it once loaded (at most 10 s).
std::shared_ptr<QMOtherPersonHomePagePersonModel> samplePerson(const char* uid) {
    auto page = QMPersonHomePageViewController::create(std::string(uid));
    page->view();
    RunLoop::main().runUntil([&] { return page->viewModel && page->viewModel->personModel(); }, 10);
    return page->viewModel ? page->viewModel->personModel() : nullptr;
}

// The page of class `name` among the pages `root` holds (and theirs).
std::shared_ptr<UIViewController> pageOf(const UIViewController& root, const std::string& name) {
    for (const auto& child : root.childViewControllers()) {
        if (child->className() == name) return child;
        if (auto inner = pageOf(*child, name)) return inner;
    }
    return nullptr;
}

// The tab strip on screen that has a tab titled `title` (or `title` with its count in brackets),
// and that tab's index.
std::pair<std::shared_ptr<TitleSegmentedControl>, NSInteger> stripWithTab(UIDriver& driver, const std::string& title) {
    for (const auto& strip : driver.findAllOf<TitleSegmentedControl>()) {
        const auto& titles = strip->sectionTitles();
        const auto found = std::find_if(titles.begin(), titles.end(), [&](const std::string& shown) {
            return shown == title || (shown.size() > title.size() && shown.compare(0, title.size() + 1, title + "(") == 0);
        });
        if (found != titles.end() && driver.isVisible(strip)) return {strip, NSInteger(found - titles.begin())};
    }
    return {nullptr, 0};
}

// A tap on the tab titled `title` of a screen of pages, then up to 10 s for its page of class
// `name` to fill the screen's width.
void showPage(UIViewController& root, UIDriver& driver, const std::string& title, const std::string& name) {
    RunLoop::main().runUntil([&] { UIWindow::layoutAllWindows(); return stripWithTab(driver, title).first != nullptr; }, 10);
    if (auto [strip, index] = stripWithTab(driver, title); strip) {
        const CGRect tab = strip->frameForSegment(index);
        driver.tapAt(strip->convertPoint({CGRectGetMidX(tab), CGRectGetMidY(tab)}, nullptr));
    }
    RunLoop::main().runUntil(
        [&] {
            auto page = pageOf(root, name);
            if (!page || !page->isViewLoaded() || !driver.isVisible(page->view())) return false;
            return std::abs(page->view()->convertRect(page->view()->bounds(), nullptr).origin.x) < 1;
        },
        10);
}

// The view of `root`'s that shows the words `text` on screen (a control before its title).
std::shared_ptr<UIView> textOnScreen(UIDriver& driver, const std::shared_ptr<UIView>& root, const std::string& text) {
    std::shared_ptr<UIView> found;
    std::function<void(const std::shared_ptr<UIView>&)> look = [&](const std::shared_ptr<UIView>& view) {
        if (!view || view->isHidden() || (found && dynamic_cast<UIControl*>(found.get()))) return;
        if (UIDriver::textOf(*view) == text && driver.isVisible(view) && (!found || dynamic_cast<UIControl*>(view.get()))) found = view;
        for (const auto& child : view->subviews()) look(child);
    };
    look(root);
    return found;
}

// A tap on the words `text` of the screen `screen` once they show (at most 10 s), as a person
// taps a row or button.
void tapOnceShown(UIViewController& screen, UIDriver& driver, const std::string& text) {
    std::shared_ptr<UIView> target;
    RunLoop::main().runUntil(
        [&] {
            UIWindow::layoutAllWindows();
            target = textOnScreen(driver, screen.view(), text);
            return target != nullptr;
        },
        10);
    // The finger lands on the words; whatever takes the touch there (a button under a caption)
    // answers it.
    if (!target) return;
    const CGRect frame = target->convertRect(target->bounds(), nullptr);
    driver.tapAt({CGRectGetMidX(frame), CGRectGetMidY(frame)});
}

// The first list of the screen of `root` (the view itself, or the first of its views that scrolls).
std::shared_ptr<UIScrollView> firstList(const std::shared_ptr<UIView>& root) {
    if (!root) return nullptr;
    if (auto list = std::dynamic_pointer_cast<UIScrollView>(root)) return list;
    for (const auto& child : root->subviews())
        if (auto list = firstList(child)) return list;
    return nullptr;
}

// A tap on the row showing `text` in the list of `screen`, as a person finds a row below the fold:
// the list dragged up until the row stands clear of the tab bar (at most 10 s for it to show).
void tapRow(UIViewController& screen, UIDriver& driver, const std::string& text) {
    RunLoop::main().runUntil([&] { UIWindow::layoutAllWindows(); return textOnScreen(driver, screen.view(), text) != nullptr; }, 10);
    auto list = firstList(screen.view());
    auto window = screen.view()->window();
    for (int drag = 0; list && window && drag < 8; ++drag) {
        CGFloat bottom = window->bounds().size.height;
        for (const auto& bar : driver.findAllOf<UITabBar>())
            if (driver.isVisible(bar)) bottom = std::min(bottom, bar->convertRect(bar->bounds(), nullptr).origin.y);
        UIWindow::layoutAllWindows();
        auto row = textOnScreen(driver, screen.view(), text);
        if (row && CGRectGetMaxY(row->convertRect(row->bounds(), nullptr)) <= bottom) break;
        driver.dragScrollView(list, {0, -list->bounds().size.height / 3}, 0.3, true);
    }
    tapOnceShown(screen, driver, text);
}

// The screen of class T that a tap on `from` pushed on its stack, once it is on top (at most 10 s).
template <class T>
std::shared_ptr<T> pushedFrom(UIViewController& from) {
    auto nav = from.navigationController();
    std::shared_ptr<T> pushed;
    RunLoop::main().runUntil(
        [&] {
            pushed = nav ? std::dynamic_pointer_cast<T>(nav->viewControllers().back()) : nullptr;
            return pushed && pushed.get() != &from && !nav->isTransitioning();
        },
        10);
    if (pushed.get() == &from) return nullptr;
    return pushed;
}

// The first sample group's conversation, as my groups open its chat: once its messages have come
// over the IM connection the log-in opened (at most 10 s), as they have when a person opens it.
std::shared_ptr<QMIMTargetInfo> sampleGroupChat() {
    auto chat = std::make_shared<QMIMTargetInfo>("50001", "云雀配音社", 3);
    RunLoop::main().runUntil(
        [&] { return !QMIMManager::shareManager()->getLatestMessages(chat->conversationType, chat->targetId, 1).empty(); }, 10);
    return chat;
}

// The members of the first sample group but the viewer (with `withViewer`, all of them), as its
// chat has them from the members request by the time "@" is typed and the picker opens, and as
// the group's profile hands them to its member grid.
std::vector<std::shared_ptr<QMGroupMemberModel>> sampleGroupMembers(bool withViewer = false) {
    struct Answer {
        std::vector<std::shared_ptr<QMGroupMemberModel>> members;
        bool done = false;
    };
    auto answer = std::make_shared<Answer>();
    auto service = std::make_shared<QMGroupMemberService>();
    service->queryGroupMemberWithParams(
        {"50001", "all"},
        [answer, withViewer](const QMReply<QMList<QMGroupMemberModel>>& reply) {
            const std::string me = QMLoginUser::userID().value_or("");
            for (auto& member : reply.rows())
                if (reply.ok() && (withViewer || member->identifier != me)) answer->members.push_back(member);
            answer->done = true;
        },
        [answer](const QMNetReply&) { answer->done = true; });
    RunLoop::main().runUntil([&] { return answer->done; }, 10);
    return answer->members;
}

Screen listed(const char* name, const char* reason) { return Screen{name, {}, reason, -1, {}}; }

// A screen reached from a screen of class P made by `make`, once that one has loaded: `open`
// does on it what a person's tap does.
template <class P, class Make, class Open>
Screen reached(const char* name, Make make, Open open) {
    Screen screen{name, [make] { return std::static_pointer_cast<UIViewController>(make()); }, {}, -1, {}};
    screen.open = [open](UIViewController& from, UIDriver& driver) {
        if (auto parent = dynamic_cast<P*>(&from)) open(*parent, driver);
    };
    return screen;
}

// A screen of class T made fresh and given its sample content by `set`, for `reached`.
template <class T, class Set>
std::function<std::shared_ptr<T>()> with(Set set) {
    return [set] {
        auto screen = std::make_shared<T>();
        set(*screen);
        return screen;
    };
}

// The slides of the first sample lesson, as its detail page hands them over once loaded.
void sampleSlides(QMCoursewarePPTViewController& slides) {
    auto lesson = std::make_shared<QMCoursewareDetailViewController>();
    lesson->lessonID = "1";
    lesson->view();
    RunLoop::main().runUntil([&] { return lesson->detailData != nullptr; }, 10);
    slides.setDownloadPath(lesson->detailData ? lesson->detailData->filePath : std::string());
}

// A group being made as its first screen hands it on: its name.
std::shared_ptr<QMTeamRegisterInfo> sampleNewGroup() {
    auto info = std::make_shared<QMTeamRegisterInfo>();
    info->groupName = "周末英语角";
    return info;
}

// A search as a person makes it: the words typed into the search field, then Return.
void search(UIDriver& driver, const std::shared_ptr<UITextField>& field, const std::string& words) {
    if (!field) return;
    driver.type(field, words);
    driver.pressReturnInFocused();
}

// The end of the sample user's latest call with a foreign teacher as the server reports it when
// the call ends (the rating screen's and its share page's content): his call records give the
// call.
std::shared_ptr<BVCallEndInfoModel> sampleCallEnd() {
    struct Answer {
        long cid = 0;
        std::shared_ptr<BVCallEndInfoModel> end;
        bool listed = false, reported = false;
    };
    auto answer = std::make_shared<Answer>();
    auto records = std::make_shared<QMChattingRecordService>();
    records->queryForeignChattingRecordWithStart(
        0, 1,
        [answer](const QMReply<QMList<QMForeignChatRecordModel>>& reply) {
            if (!reply.rows().empty()) answer->cid = reply.rows().front()->cid;
            answer->listed = true;
        },
        [answer](const QMNetReply&) { answer->listed = true; });
    RunLoop::main().runUntil([&] { return answer->listed; }, 10);
    if (answer->cid == 0) return std::make_shared<BVCallEndInfoModel>();
    auto calls = std::make_shared<BVUserVideoTalkServer>();
    calls->requestChattingEndWithCid(std::to_string(answer->cid), [answer](std::shared_ptr<BVCallEndInfoModel> end, const std::optional<NSError>&) {
        answer->end = std::move(end);
        answer->reported = true;
    });
    RunLoop::main().runUntil([&] { return answer->reported; }, 10);
    return answer->end ? answer->end : std::make_shared<BVCallEndInfoModel>();
}

// A tap on a person's follow button once the page knows whether the viewer follows him (at most
// 10 s); a person already followed is left so.
void followFromPage(QMPersonHomePageViewController& page, UIDriver& driver) {
    auto button = [&] { return std::dynamic_pointer_cast<UIButton>(driver.findIdentifier("personHome.attentionButton")); };
    RunLoop::main().runUntil(
        [&] {
            UIWindow::layoutAllWindows();
            return page.viewModel && page.viewModel->personModel() && button() && driver.isVisible(button());
        },
        10);
    auto follow = button();
    if (!follow || follow->currentTitle() != "关　注") return;
    driver.tap(follow);
    RunLoop::main().runUntil([&] { return follow->currentTitle() != "关　注"; }, 10);
}

// The phonetics lesson bought as a person buys it: from the balance, recharged first through
// Alipay when it is short (each answer at most 10 s). A lesson bought already stays bought.
void buySampleLesson() {
    struct Answer {
        bool done = false;
        long refusal = -1;
    };
    auto buy = [] {
        auto answer = std::make_shared<Answer>();
        QMCoursewareDetailServer::buyCoursewareWithParamters(
            QMLessonJoinParams{.lessonId = "4", .teacherId = 2003},
            [answer](const QMReply<QMRawData>& reply) {
                if (reply.ok() && integerValue(jsonAt(reply.json(), "is_buy")) != 1)
                    answer->refusal = integerValue(jsonAt(reply.json(), "error_type"));
                answer->done = true;
            },
            [answer](const QMNetReply&) { answer->done = true; });
        RunLoop::main().runUntil([&] { return answer->done; }, 10);
        return answer->refusal;
    };
    if (buy() != 1) return;
    auto paid = std::make_shared<bool>(false);
    auto pay = std::make_shared<QMThirdPartPayService>();
    pay->rechargeWithAmount(
        50, std::nullopt, [paid](long status, const QMNetMessage&, const std::shared_ptr<QMRechargeOrderModel>&) { if (status != 1) *paid = true; },
        [paid](const QMNetReply&) { *paid = true; }, [paid](long) { *paid = true; },
        [paid] { *paid = true; });
    RunLoop::main().runUntil([&] { return *paid; }, 10);
    buy();
}

// A word to a person typed into the chat his page's message button opens, then back on his page
// (at most 10 s for each step).
void sayHelloFromPage(QMPersonHomePageViewController& page, UIDriver& driver, const std::string& words) {
    auto nav = page.navigationController();
    RunLoop::main().runUntil(
        [&] {
            UIWindow::layoutAllWindows();
            return page.viewModel && page.viewModel->personModel() && page.privateMessageButton && driver.isVisible(page.privateMessageButton);
        },
        10);
    if (!nav || !page.privateMessageButton || !driver.tap(page.privateMessageButton)) return;
    std::shared_ptr<QMChatListViewController> chat;
    RunLoop::main().runUntil(
        [&] {
            chat = std::dynamic_pointer_cast<QMChatListViewController>(nav->viewControllers().back());
            return chat && chat->toolView() && chat->toolView()->textView();
        },
        10);
    if (!chat || !chat->toolView() || !chat->toolView()->textView()) return;
    auto input = chat->toolView()->textView()->internalTextView();
    driver.type(input, words);
    driver.pressReturn(input);
    // The word sent, then the answer (a sample user answers at once).
    auto shows = [&](unsigned long direction, const std::string& text) {
        for (const auto& row : chat->items)
            if (row->imMessage && row->imMessage->messageDirection == direction && (text.empty() || row->imMessage->content == text))
                return true;
        return false;
    };
    RunLoop::main().runUntil([&] { return shows(1, words); }, 10);
    RunLoop::main().runUntil([&] { return shows(2, ""); }, 10);
    driver.dismissKeyboard();
    nav->popViewControllerAnimated(false);
}

// The root of a tab, drawn on its own tab as the tab bar shows it.
Screen tabRoot(const char* name, int tab) { return Screen{name, {}, {}, tab, {}}; }

// A page of the home tab's pager (or the home tab itself on its page `index`), drawn inside the
// home screen as the app shows it, under the home screen's bar: the page's title is tapped.
Screen homeTabPage(const char* name, int index) {
    Screen screen{name, {}, {}, 0, {}};
    screen.open = [index](UIViewController& root, UIDriver& driver) {
        auto main = dynamic_cast<QMHomeMainViewController*>(&root);
        if (!main || !main->tabControlView) return;
        auto control = main->tabControlView;
        const CGRect frame = control->convertRect(control->bounds(), nullptr);
        const CGFloat width = frame.size.width / 3;
        // A pop-up activity over the home tab takes the first tap, which closes it.
        for (int attempt = 0; attempt < 2 && main->selectedIndex() != index; ++attempt) {
            driver.tapAt({frame.origin.x + width * (index + 0.5), frame.origin.y + frame.size.height / 2});
            RunLoop::main().runUntil([&] { return main->selectedIndex() == index; }, 3);
        }
    };
    return screen;
}

// A screen a person reaches from the root of tab `tab`: the tab opens with a tap on its item,
// then `open` does on its root what the person's taps do.
Screen fromTab(const char* name, int tab, std::function<void(UIViewController&, UIDriver&)> open) {
    Screen screen{name, {}, {}, tab, {}};
    screen.open = std::move(open);
    return screen;
}

// A row of the personal centre tapped, as a person opens his word book or his call records.
Screen fromPersonalCentre(const char* name, const char* row) {
    return fromTab(name, 3, [row](UIViewController& centre, UIDriver& driver) {
        tapRow(centre, driver, row);
        pushedFrom<UIViewController>(centre);
    });
}

// A page of the private letters (the messages tab's row), as a person turns to it.
Screen privateLettersPage(const char* name, const char* title) {
    return fromTab(name, 2, [name, title](UIViewController& messages, UIDriver& driver) {
        tapRow(messages, driver, "私信");
        if (auto letters = pushedFrom<QMPersonalMessageViewController>(messages)) showPage(*letters, driver, title, name);
    });
}

// The teacher search laid over the teachers tab as a person opens it: the tab, its search
// button, then `words` typed and searched, until the results come (at most 10 s).
Screen teacherSearch(const char* name, const char* words) {
    Screen screen{name, {}, {}, 1, {}};
    screen.open = [words](UIViewController& root, UIDriver& driver) {
        auto tab = dynamic_cast<QMCommonTeacherViewController*>(&root);
        if (!tab || !tab->searchButton) return;
        // The tab's pop-up activity, which may come while the tab loads, is closed first.
        const bool tapped = RunLoop::main().runUntil(
            [&] {
                LarkwellGallery::closePopUpActivity(driver);
                return driver.tap(tab->searchButton);
            },
            8);
        if (!tapped) return;
        auto teachers = tab->foreignerViewController;
        auto search = teachers ? teachers->searchController : nullptr;
        if (!search || !search->searchBar) return;
        driver.type(search->searchBar->searchTextField, words);
        driver.pressReturnInFocused();
        RunLoop::main().runUntil([&] { return !teachers->searchResultDataList.empty(); }, 10);
    };
    return screen;
}

}  // namespace

namespace LarkwellGallery {

void firstSteps(UIDriver& driver) {
    auto nav = QMRouter::to<QMAppRoutes>()->selectedTabNavigationController();
    if (!nav) return;
    // A person's page opens as every row and avatar opens it: over the tab bar, which would
    // otherwise cover its follow and message buttons.
    auto openPage = [&](long long userId) {
        auto page = QMPersonHomePageViewController::create(userId);
        page->hidesBottomBarWhenPushed = true;
        nav->pushViewController(page, false);
        return page;
    };
    // 配音达人 followed from his page.
    auto star = openPage(1003);
    followFromPage(*star, driver);
    nav->popToRootViewControllerAnimated(false);
    // A word to Lucy from her page, unless the phone has a conversation with her already.
    if (QMIMManager::shareManager()->getLatestMessages(1, "1002", 1).empty()) {
        auto lucy = openPage(1002);
        sayHelloFromPage(*lucy, driver, "Hi Lucy, shall we dub a clip together?");
        nav->popToRootViewControllerAnimated(false);
    }
    buySampleLesson();
}

std::string teacherSteps(const std::string& folder) {
    // The phone keeps the conversation: once is enough.
    if (!BVChatCache::chatWindows().empty()) return {};
    LarkwellRoad road("gallery", folder, false);
    std::string failed;
    try {
        road.openTeacher("Emma Wilson");
        road.dialTeacher();
        road.writeDuringCall("Hello Emma, can we practise tomorrow?");
        road.hangUp();
        road.backToTabRoot();
    } catch (const LarkwellRoad::Failure& failure) {
        failed = failure.reason;
    }
    return failed;
}

std::string studioSteps(const std::string& folder) {
    LarkwellLearnerVoice::speakEveryTake(folder);
    LarkwellRoad road("gallery", folder, false);
    std::string failed;
    try {
        auto recordEveryLine = [&] {
            road.openRecording();
            for (std::size_t row = 0, lines = road.lineCount(); row < lines; ++row) road.recordLine(row);
            road.compose();
        };
        road.backToTabRoot();
        road.openCourseMaterial("1");
        recordEveryLine();
        road.publish();
        road.backToTabRoot();
        road.openCourseMaterial("1");
        recordEveryLine();
        road.keepOnPhone();
        road.backToTabRoot();
        road.openCourseMaterial("3");
        road.openRecording();
        road.recordLine(0);
        road.leaveAsDraft();
        road.backToTabRoot();
    } catch (const LarkwellRoad::Failure& failure) {
        failed = failure.reason;
    }
    LarkwellLearnerVoice::stop();
    return failed;
}

bool showsTeacherChat(const std::string& className) {
    return className == "BVChatListViewController" || className == "BVStuChatListViewController" || className == "BVTextChatViewController";
}

bool showsStudioWork(const std::string& className) {
    return className == "QMDraftBoxViewController" || className == "QMMyDubbingMainViewController" ||
           className == "QMMyDubbingPublishedViewController" || className == "QMMyDubbingUnpublishedViewController";
}

const std::vector<Screen>& registry() {
    static const std::vector<Screen> screens = {
        // The screens below are opened as the screens before them open them, with what those hand
        // over: the account's, the profile editor's, a group's administration and the brand zone's.
        made<AccountManageViewController>("AccountManageViewController", [](auto& s) { s.setTitle("账号管理"); }),
        made<AddManViewController>("AddManViewController", [](auto& s) { s.groupid = "50001"; s.setTitle("添加管理员"); }),
        listed("BVTextChatDetailManager", "the conversation inside the teacher chat screen and over a call, which hold it; seen in BVTextChatViewController"),
        listed("CallErrorViewController", "the strip of a call's error in its own 30-point window, shown only during a call; drawn by the call screen tests"),
        listed("CallingViewController", "the call screen, opened only by a call being dialled or received; drawn by the call screen tests"),
        made<CellPhoneViewController>("CellPhoneViewController", [](auto& s) { s.setTitle("绑定手机号码"); s.setHideCustomNavigationView(true); }),
        made<ChangeBindPhoneViewController>("ChangeBindPhoneViewController", [](auto&) {}),
        made<ChangePSWViewController>("ChangePSWViewController", [](auto& s) { s.setTitle("修改密码"); }),
        made<ChangeSignViewController>("ChangeSignViewController", [](auto& s) { s.setTitle("签名"); }),
        made<ChangeUsernameViewController>("ChangeUsernameViewController", [](auto&) {}),
        listed("CommonViewController", "the base of the older search screens; seen through the group search built on it"),
        listed("DoodleViewController", "a page of the doodle board over a call, shown only during a call; drawn by the whiteboard tests"),
        made<EditNameViewController>("EditNameViewController", [](auto& s) { s.name = "云雀配音社"; s.groupId = "50001"; s.setTitle("我在小组的昵称"); }),
        made<GenderSelectViewController>("GenderSelectViewController", [](auto&) {}),
        made<GroupMangerViewController>("GroupMangerViewController", [](auto& s) { s.setTitle("小组管理员"); s.level = "1"; s.groupid = "50001"; }),
        listed("HintTextViewController", "the hint in its own small window over a call, shown only during a call; drawn by the call view tests"),
        listed("IMChatViewController", "the call library's chat input, which the app presents nowhere (chat over a call is the teacher chat); drawn by the in-call view tests"),
        made<InviteDetailViewController>("InviteDetailViewController", [](auto& s) {
            auto invitation = std::make_shared<QMUnprocessMatterModel>();
            invitation->groupId = "50001";
            s.model = invitation;
        }),
        made<MemberListViewController>("MemberListViewController", [](auto& s) {
            const auto& fans = SelectMemberViewController::sources().front();
            s.groupid = "50001";
            s.type = fans.type;
            s.setTitle(fans.title);
        }),
        made<ModalViewController>("ModalViewController", [](auto& s) { s.setTitle(ModalViewController::kVideoRequestTitle); }),
        made<ModifyNameViewController>("ModifyNameViewController", [](auto& s) { s.setTitle("修改头衔"); s.groupid = "50001"; s.groupUid = "1002"; }),
        made<NewMoreCourseViewController>("NewMoreCourseViewController", [](auto& s) { s.setTitle("精选课程"); s.pelmo_id = "1"; }),
        made<NewUserInfoEditViewController>("NewUserInfoEditViewController", [](auto&) {}),
        made<PelmoZoneTopsViewController>("PelmoZoneTopsViewController", [](auto&) {}),
        made<PelmoZoneViewController>("PelmoZoneViewController", [](auto&) {}),
        made<PhoneDisbindingViewController>("PhoneDisbindingViewController", [](auto& s) { s.setTitle("手机号绑定"); }),
        listed("QMCallRecordListViewController", "the base of the call record lists; seen through them"),
        listed("QMPhotoBrowser", "the full-size view of picked pictures, opened from a picture of the picker's grid; seen there"),
        made<SearchGroupViewController>("SearchGroupViewController", [](auto& s) { s.setTitle("搜索小组"); }),
        made<SearchInviteViewController>("SearchInviteViewController", [](auto& s) { s.setTitle("邀请组成员"); s.groupid = "50001"; }),
        made<SearchResultViewController>("SearchResultViewController", [](auto&) {}),
        listed("SearchUserViewController", "the list inside the user search, which fills it; seen there"),
        made<SelectMemberViewController>("SelectMemberViewController", [](auto& s) { s.ids = "50001"; s.setTitle("选择成员"); }),
        privateLettersPage("BVChatListViewController", "外教消息"),
        made<BVForeignTeacherInfoViewController>("BVForeignTeacherInfoViewController", [](auto& s) { (void)s; s.teacherId = 2001; }),
        privateLettersPage("BVStuChatListViewController", "外教消息"),
        // The conversation with Emma Wilson, from her row of the teachers' messages.
        fromTab("BVTextChatViewController", 2,
                [](UIViewController& messages, UIDriver& d) {
                    tapRow(messages, d, "私信");
                    auto letters = pushedFrom<QMPersonalMessageViewController>(messages);
                    if (!letters) return;
                    showPage(*letters, d, "外教消息", "BVStuChatListViewController");
                    if (auto teachers = pageOf(*letters, "BVStuChatListViewController")) tapRow(*teachers, d, "Emma Wilson");
                    if (auto chat = pushedFrom<BVTextChatViewController>(*letters))
                        RunLoop::main().runUntil([&] { return chat->textChatDetailManager() && chat->textChatDetailManager()->messages().size() >= 2; }, 10);
                }),
        made<QMAboutDubbingRecommondViewController>("QMAboutDubbingRecommondViewController", [](auto& s) { (void)s;  }),
        made<QMActivityListViewController>("QMActivityListViewController", [](auto& s) { (void)s;  }),
        reached<QMHomeMoreCourseListViewController>("QMAddTaskCommitViewController", [] {
                // The course picker of a new task of the first sample group, as its task screen opens it.
                auto picker = std::make_shared<QMHomeMoreCourseListViewController>(0);
                picker->allowMultiSelectItem = true;
                picker->groupID = "50001";
                picker->setTitle("日常");
                return picker;
            },
            [](auto& s, UIDriver&) {
                // Two courses checked, then the next step.
                RunLoop::main().runUntil([&] { return s.items.size() >= 2; }, 10);
                QMSpecialTaskTools::clearSpecialTask();
                for (std::size_t i = 0; i < std::min<std::size_t>(2, s.items.size()); ++i) QMSpecialTaskTools::addSpecialTask(s.items[i], s.groupID);
                s.onNextButton();
            }),
        made<QMAddTaskTableViewController>("QMAddTaskTableViewController", [](auto& s) { s.groupId = "50001"; }),
        reached<QMFindFriendViewController>("QMAddressListViewController", [] { return std::make_shared<QMFindFriendViewController>(); },
                                            [](auto& s, UIDriver&) {
                                                // Finding friends reads the phone's address book and has it matched.
                                                RunLoop::main().runUntil([] { return !QMAddressBookManager::sharedManager()->unFollows().empty(); }, 10);
                                                s.showAddressFriendList();
                                            }),
        made<QMAgreementDeclareViewController>("QMAgreementDeclareViewController", [](auto& s) { (void)s;  }),
        made<QMAlbumTableViewController>("QMAlbumTableViewController", [](auto& s) { (void)s;  }),
        made<QMAlipayBindingViewController>("QMAlipayBindingViewController", [](auto& s) { (void)s;  }),
        made<QMAllRecommondedGroupsViewController>("QMAllRecommondedGroupsViewController", [](auto& s) { s.type = 3; s.categoryID = "0"; s.setTitle("官方推荐"); }),
        made<QMAlreadyBuyViewController>("QMAlreadyBuyViewController", [](auto& s) { (void)s;  }),
        made<QMAlreadyJoinListViewController>("QMAlreadyJoinListViewController", [](auto& s) { s.detailModel = sampleContest(); }),
        made<QMApplyForTeacherViewController>("QMApplyForTeacherViewController", [](auto& s) { (void)s;  }),
        listed("QMAudioController", "not a screen: the player of a chat's voice messages"),
        listed("QMBaseTableViewController", "a base class of screens; seen through the screens built on it"),
        listed("QMBaseViewController", "a base class of screens; seen through the screens built on it"),
        made<QMBestShowViewController>("QMBestShowViewController", [](auto& s) { (void)s;  }),
        made<QMBlackListViewController>("QMBlackListViewController", [](auto& s) { s.setTitle("黑名单"); }),
        made<QMBuyGuideListViewController>("QMBuyGuideListViewController", [](auto& s) { (void)s;  }),
        made<QMChangePriceViewController>("QMChangePriceViewController", [](auto& s) { (void)s;  }),
        // The private chat with Lucy, opened from her row of the private letters (the group's
        // chat is seen inside the group's screen).
        reached<QMPersonalMessageViewController>("QMChatListViewController", with<QMPersonalMessageViewController>([](auto&) {}),
                                                  [](auto& s, UIDriver& d) {
                                                      d.tapText("Lucy");
                                                      // Until the conversation's messages are in the chat.
                                                      auto nav = s.navigationController();
                                                      RunLoop::main().runUntil(
                                                          [&] {
                                                              auto chat = nav ? std::dynamic_pointer_cast<QMChatListViewController>(nav->viewControllers().back()) : nullptr;
                                                              return chat && chat->items.size() >= 2;
                                                          },
                                                          10);
                                                  }),
        made<QMChatRecordTotalViewController>("QMChatRecordTotalViewController", [](auto& s) { (void)s;  }),
        reached<QMChatRecordTotalViewController>("QMChattingRecordViewController", with<QMChatRecordTotalViewController>([](auto&) {}),
                                                  [](auto& s, UIDriver& d) { showPage(s, d, "中教", "QMChattingRecordViewController"); }),
        made<QMCheckTalentInfoViewController>("QMCheckTalentInfoViewController", [](auto& s) { (void)s;  }),
        reached<NewUserInfoEditViewController>("QMChooseIdenViewController", with<NewUserInfoEditViewController>([](auto&) {}),
                                                [](auto& s, UIDriver& d) { tapOnceShown(s, d, "身份"); }),   // the profile's identity row
        made<QMChooseSchoolController>("QMChooseSchoolController", [](auto& s) { (void)s;  }),
        made<QMClockInUsersViewController>("QMClockInUsersViewController", [](auto& s) { (void)s;  }),
        made<QMClockInViewController>("QMClockInViewController", [](auto& s) { (void)s;  }),
        made<QMCodeExchangeViewController>("QMCodeExchangeViewController", [](auto& s) { (void)s;  }),
        reached<QMCommentTeacherViewController>("QMCommentTeacherShareViewController", with<QMCommentTeacherViewController>([](auto& s) { s.endInfoModel = sampleCallEnd(); }),
                                                 [](auto& s, UIDriver&) { s.gotoShareViewControll(false); }),
        made<QMCommentTeacherViewController>("QMCommentTeacherViewController", [](auto& s) { s.endInfoModel = sampleCallEnd(); }),
        listed("QMCommitAuthDataTableViewController", "the form inside the talent application, which fills it; seen there"),
        made<QMCommitMyAuthDataViewController>("QMCommitMyAuthDataViewController", [](auto& s) { (void)s;  }),
        reached<QMMainCourseEntranceViewController>("QMCommonCourseListViewController", with<QMMainCourseEntranceViewController>([](auto&) {}),
                                                     [](auto& s, UIDriver& d) {
                                                         if (auto table = d.find(QMLessonEntranceIds::list)) s.tableViewDidSelectRowAtIndexPath(*table, NSIndexPath::indexPathForRow(0, 0));
                                                     }),
        reached<QMFindFriendViewController>("QMCommonFriendsListViewController", with<QMFindFriendViewController>([](auto&) {}),
                                            [](auto& s, UIDriver& d) { tapRow(s, d, "查看全部"); }),   // a section's whole list
        reached<QMMessageCenterViewController>("QMCommonMessageViewController", with<QMMessageCenterViewController>([](auto&) {}),
                                                [](auto&, UIDriver& d) { d.tapText("新增粉丝"); }),   // the sample user's new fans
        tabRoot("QMCommonTeacherViewController", 1),
        listed("QMCommonViewController", "a base class of screens; seen through the screens built on it"),
        made<QMCommonWebViewController>("QMCommonWebViewController", [](auto& s) { s.urlString = LarkwellGallery::sampleAddress("/web/advert/2"); }),
        fromPersonalCentre("QMCommonWordViewController", "生词本"),
        made<QMCoursewareDetailViewController>("QMCoursewareDetailViewController", [](auto& s) { s.lessonID = "1"; }),
        made<QMCoursewareJoinMembersViewController>("QMCoursewareJoinMembersViewController", [](auto& s) { s.lessonID = "1"; }),
        made<QMCoursewarePPTViewController>("QMCoursewarePPTViewController", sampleSlides),
        made<QMCreateGroupViewController>("QMCreateGroupViewController", [](auto& s) { (void)s;  }),
        made<QMCreateUserDCViewController>("QMCreateUserDCViewController", [](auto& s) { (void)s;  }),
        made<QMDCVideoListViewController>("QMDCVideoListViewController", [](auto& s) {
            s.setTitle("选择比赛视频");
            s.contestId = "1";
            if (auto contest = sampleContest()) s.dataItems = contest->courseList;
        }),
        made<QMDiscoverGroupViewController>("QMDiscoverGroupViewController", [](auto& s) { (void)s;  }),
        made<QMDraftBoxViewController>("QMDraftBoxViewController", [](auto& s) { (void)s;  }),
        reached<QMMemberActivitiesViewController>("QMDubCompetitionListViewController", with<QMMemberActivitiesViewController>([](auto&) {}),
                                                   [](auto& s, UIDriver& d) { showPage(s, d, "我的大赛", "QMDubCompetitionListViewController"); }),
        made<QMDubCompetitionMainViewController>("QMDubCompetitionMainViewController", [](auto& s) { (void)s;  }),
        made<QMDubMatchInfoViewController>("QMDubMatchInfoViewController", [](auto& s) { s.matchId = "1"; }),
        made<QMDubTeacherInfoViewController>("QMDubTeacherInfoViewController", [](auto& s) { (void)s;  }),
        built<QMDubbingCommentViewController>("QMDubbingCommentViewController", [] { return std::make_shared<QMDubbingCommentViewController>(1); }),
        made<QMDubbingPublicViewController>("QMDubbingPublicViewController", [](auto& s) { (void)s; s.setCourseId("1"); }),
        teacherSearch("QMDubbingSearchBarController", "Emma"),
        made<QMDubbingStrategyViewController>("QMDubbingStrategyViewController", [](auto& s) { (void)s; s.albumID = "1"; }),
        made<QMEditGroupInfoViewController>("QMEditGroupInfoViewController", [](auto& s) { s.model = sampleGroup("50001", "1001", "云雀配音社"); s.setTitle("编辑资料"); }),
        made<QMEnterGroupSettingViewController>("QMEnterGroupSettingViewController", [](auto& s) { s.groupModel = sampleGroup("50001", "1001", "云雀配音社"); }),
        made<QMFindFriendViewController>("QMFindFriendViewController", [](auto& s) { (void)s;  }),
        fromPersonalCentre("QMForeignChatRecordViewController", "通话记录"),
        made<QMForeignTeacherMessageViewController>("QMForeignTeacherMessageViewController", [](auto& s) { (void)s;  }),
        made<QMForeignersTeacherViewController>("QMForeignersTeacherViewController", [](auto& s) { (void)s;  }),
        listed("QMFriendGroupsViewController", "the base of the find-friends and new-friends screens; seen through them"),
        made<QMFullScreenAdvertViewController>("QMFullScreenAdvertViewController", [](auto& s) { (void)s;  }),
        reached<QMDiscoverGroupViewController>("QMGroupByTagMainViewController", with<QMDiscoverGroupViewController>([](auto&) {}),
                                               [](auto& s, UIDriver& d) { tapOnceShown(s, d, "配音社团"); }),
        made<QMGroupChatMainViewController>("QMGroupChatMainViewController", [](auto& s) { s.groupModel = sampleGroup("50001", "1001", "云雀配音社"); s.targetInfo = sampleGroupChat(); }),
        made<QMGroupDetailViewController>("QMGroupDetailViewController", [](auto& s) { (void)s; s.model = std::make_shared<QMHotGroupModel>(); s.model->identifier = "50001"; s.model->adminId = "1001"; }),
        reached<QMEditGroupInfoViewController>("QMGroupEditTagViewController",
                                                with<QMEditGroupInfoViewController>([](auto& s) { s.model = sampleGroup("50001", "1001", "云雀配音社"); s.setTitle("编辑资料"); }),
                                                [](auto& s, UIDriver& d) { tapOnceShown(s, d, "标签"); }),
        made<QMGroupJoinApplyViewController>("QMGroupJoinApplyViewController", [](auto& s) { s.model = sampleGroup("50002", "1002", "美剧台词研究所"); }),
        made<QMGroupJoinViewController>("QMGroupJoinViewController", [](auto& s) { s.model = sampleGroup("50002", "1002", "美剧台词研究所"); }),
        made<QMGroupMainViewController>("QMGroupMainViewController", [](auto& s) { (void)s;  }),
        made<QMGroupMemberListViewController>("QMGroupMemberListViewController", [](auto& s) { s.group_id = "50001"; s.usersArray = sampleGroupMembers(); }),
        made<QMGroupMemberViewController>("QMGroupMemberViewController", [](auto& s) {
            s.groupId = "50001";
            s.level = "1";
            s.memberArray = sampleGroupMembers(true);
            s.setTitle("小组成员(" + std::to_string(s.memberArray.size()) + ")");
        }),
        reached<QMGroupSearchViewController>("QMGroupSearchViewController", with<QMGroupSearchViewController>([](auto&) {}),
                                             [](auto& s, UIDriver& d) { search(d, s.searchTextField, "配音"); }),
        made<QMGroupUnprocessedViewController>("QMGroupUnprocessedViewController", [](auto& s) { (void)s;  }),
        reached<QMDiscoverGroupViewController>("QMGroupsByTagViewController", with<QMDiscoverGroupViewController>([](auto&) {}),
                                               [](auto& s, UIDriver& d) { tapOnceShown(s, d, "配音社团"); }),   // a type's recommended groups
        made<QMHistoryTeamTaskViewController>("QMHistoryTeamTaskViewController", [](auto& s) { (void)s; s.groupId = "50001"; }),
        homeTabPage("QMHomeConcernListViewController", 2),
        made<QMHomeFilterViewController>("QMHomeFilterViewController", [](auto& s) { (void)s;  }),
        homeTabPage("QMHomeHotDubbingViewController", 1),
        homeTabPage("QMHomeMainViewController", 0),
        reached<QMVIPAreaHomeViewController>("QMHomeMoreCourseListViewController", with<QMVIPAreaHomeViewController>([](auto&) {}),
                                             [](auto& s, UIDriver& d) { tapOnceShown(s, d, "查看更多"); }),   // a section's whole list
        made<QMHomeMoreFilterViewController>("QMHomeMoreFilterViewController", [](auto& s) {
            // The course list's categories, as its filter button hands them to the sheet.
            auto list = std::make_shared<QMHomeMoreCourseListViewController>();
            list->view();
            RunLoop::main().runUntil([&] { return !list->categoryItems.empty(); }, 10);
            s.modalTransitionStyle = UIModalTransitionStyle::CrossDissolve;
            s.modalPresentationStyle = UIModalPresentationStyle::OverFullScreen;
            s.items = list->categoryItems;
        }),
        homeTabPage("QMHomePageViewController", 0),
        made<QMHotGroupsViewController>("QMHotGroupsViewController", [](auto& s) { (void)s;  }),
        // The camera roll's photos, as the picker's album row opens them.
        reached<QMImagePickerController>("QMImageFlowViewController", with<QMImagePickerController>([](auto&) {}),
                                         [](auto&, UIDriver& d) {
                                             // The album's row names it with its count.
                                             std::shared_ptr<UIView> roll;
                                             RunLoop::main().runUntil(
                                                 [&] {
                                                     roll = d.find([](const UIView& v) { return UIDriver::textOf(v).rfind("相机胶卷", 0) == 0; });
                                                     return roll != nullptr;
                                                 },
                                                 10);
                                             d.tap(roll);
                                         }),
        made<QMImagePickerController>("QMImagePickerController", [](auto& s) { (void)s;  }),
        made<QMIntroduceViewController>("QMIntroduceViewController", [](auto& s) { (void)s;  }),
        made<QMJoinGroupVerifyViewController>("QMJoinGroupVerifyViewController", [](auto& s) { s.targetGroupId = "50002"; }),
        reached<QMLatestFeedViewController>("QMLatestDubbingContentViewController", with<QMLatestFeedViewController>([](auto&) {}),
                                             [](auto& s, UIDriver& d) { showPage(s, d, "附近", "QMLatestDubbingContentViewController"); }),
        made<QMLatestFeedViewController>("QMLatestFeedViewController", [](auto& s) { (void)s;  }),
        made<QMLocalVideoPreviewViewController>("QMLocalVideoPreviewViewController", [](auto& s) { (void)s;  }),
        made<QMLoginViewController>("QMLoginViewController", [](auto& s) { (void)s;  }),
        fromTab("QMMainCourseEntranceViewController", 1,
                [](UIViewController& teachers, UIDriver& d) {
                    // A teacher search left open over the tab is cancelled, and the tab's pop-up
                    // activity, which may come while the tab loads, closed first.
                    auto tab = dynamic_cast<QMCommonTeacherViewController*>(&teachers);
                    auto search = tab && tab->foreignerViewController ? tab->foreignerViewController->searchController : nullptr;
                    if (search && search->isViewLoaded() && d.isVisible(search->view())) {
                        d.tapText("取消");
                        RunLoop::main().runUntil([&] { return !d.isVisible(search->view()); }, 5);
                    }
                    RunLoop::main().runUntil([&] { LarkwellGallery::closePopUpActivity(d); return stripWithTab(d, "课程").first != nullptr; }, 8);
                    LarkwellGallery::closePopUpActivity(d);
                    showPage(teachers, d, "课程", "QMMainCourseEntranceViewController");
                }),
        made<QMMainRankViewController>("QMMainRankViewController", [](auto& s) { (void)s;  }),
        made<QMMatchDetailViewController>("QMMatchDetailViewController", [](auto& s) { s.setTitle("比赛详情"); s.detailModel = sampleContest(); }),
        made<QMMemberActivitiesViewController>("QMMemberActivitiesViewController", [](auto& s) { (void)s;  }),
        made<QMMessageCenterViewController>("QMMessageCenterViewController", [](auto& s) { (void)s;  }),
        made<QMMipoChatViewController>("QMMipoChatViewController", [](auto& s) { (void)s;  }),
        made<QMModifyAlipayViewController>("QMModifyAlipayViewController", [](auto& s) { s.exsitAlipayAccount = "13812345678"; }),
        made<QMMyBillViewController>("QMMyBillViewController", [](auto& s) { (void)s;  }),
        made<QMMyCollectViewController>("QMMyCollectViewController", [](auto& s) { (void)s;  }),
        made<QMMyCommonWholeViewController>("QMMyCommonWholeViewController", [](auto& s) { s.userID = "1002"; }),
        reached<QMAlreadyBuyViewController>("QMMyCourseListViewController", with<QMAlreadyBuyViewController>([](auto&) {}),
                                             [](auto& s, UIDriver& d) { showPage(s, d, "已购课程", "QMMyCourseListViewController"); }),
        made<QMMyDubbingMainViewController>("QMMyDubbingMainViewController", [](auto& s) { (void)s;  }),
        reached<QMMyDubbingMainViewController>("QMMyDubbingPublishedViewController", with<QMMyDubbingMainViewController>([](auto&) {}),
                                               [](auto& s, UIDriver& d) { showPage(s, d, "已发布", "QMMyDubbingPublishedViewController"); }),
        reached<QMMyDubbingMainViewController>("QMMyDubbingUnpublishedViewController", with<QMMyDubbingMainViewController>([](auto&) {}),
                                               [](auto& s, UIDriver& d) { showPage(s, d, "未发布", "QMMyDubbingUnpublishedViewController"); }),
        reached<QMDubbingPublicViewController>("QMMyDubbingViewController", with<QMDubbingPublicViewController>([](auto& s) { s.setCourseId("1"); }),
                                                [](auto& s, UIDriver& d) {
                                                    // The button starts once the clip's subtitles are known.
                                                    RunLoop::main().runUntil([&] { return s.session.dubbingModel && !s.session.dubbingModel->enSubtitleSrtUrl.empty(); }, 15);
                                                    d.tapText("开启配音");
                                                }),
        made<QMMyGroupsSelectViewController>("QMMyGroupsSelectViewController", [](auto& s) { (void)s;  }),
        tabRoot("QMMyGroupsViewController", 2),
        made<QMMyTeachingMaterialsViewController>("QMMyTeachingMaterialsViewController", [](auto& s) { s.categoryId = "0"; }),
        reached<QMClockInViewController>("QMMyTreasureBoxViewController", with<QMClockInViewController>([](auto&) {}),
                                         [](auto& s, UIDriver& d) {
                                             // The box with the medals and cards of the clock-in page, once loaded.
                                             RunLoop::main().runUntil([&] { return s.model && s.model->treasureBox; }, 10);
                                             if (!s.seeAllTreasureView || !d.tap(s.seeAllTreasureView)) s.seeMyTreasureAction();
                                         }),
        listed("QMMyUnpublishedListViewController", "the base of the drafts and unpublished lists; seen through them"),
        made<QMMyWalletNewViewController>("QMMyWalletNewViewController", [](auto& s) { (void)s;  }),
        made<QMMyWalletViewController>("QMMyWalletViewController", [](auto& s) { (void)s;  }),
        fromTab("QMMyWordBookViewController", 3,
                [](UIViewController& centre, UIDriver& d) {
                    tapRow(centre, d, "生词本");
                    if (auto words = pushedFrom<QMCommonWordViewController>(centre)) showPage(*words, d, "正在学习", "QMMyWordBookViewController");
                }),
        made<QMMyWordsViewController>("QMMyWordsViewController", [](auto& s) { (void)s;  }),
        listed("QMNavigationController", "the navigation stack every tab and pushed screen sits in"),
        made<QMNewAddFriendsViewController>("QMNewAddFriendsViewController", [](auto& s) { (void)s;  }),
        made<QMNewSearchAlbumListViewController>("QMNewSearchAlbumListViewController", [](auto& s) { s.keyword = "英语"; }),
        made<QMNewSearchViewController>("QMNewSearchViewController", [](auto& s) { (void)s;  }),
        made<QMPayAlbumViewController>("QMPayAlbumViewController", [](auto& s) {
            // The paid sample album, as its page hands it over once loaded.
            auto album = std::make_shared<QMSpecialViewController>();
            album->setAlbum_id("101");
            album->view();
            RunLoop::main().runUntil([&] { return album->specialDetailData && !album->specialDetailData->album_title.empty(); }, 10);
            s.albumID = album->album_id();
            s.specialDetailData = album->specialDetailData;
        }),
        made<QMPayStrategyViewController>("QMPayStrategyViewController", [](auto& s) {
            // The first sample album's strategy, as its page hands it over once loaded.
            auto strategy = std::make_shared<QMDubbingStrategyViewController>();
            strategy->albumID = "1";
            strategy->view();
            RunLoop::main().runUntil([&] { return strategy->strategyModel != nullptr; }, 10);
            s.albumID = strategy->albumID;
            s.strategyModel = strategy->strategyModel;
        }),
        tabRoot("QMPersonCenterViewController", 3),
        built<QMPersonHomePageViewController>("QMPersonHomePageViewController", [] { return std::make_shared<QMPersonHomePageViewController>("1002"); }),
        made<QMPersonPageUserCompetitionViewController>("QMPersonPageUserCompetitionViewController", [](auto& s) { s.userID = "1002"; }),
        made<QMPersonalMessageViewController>("QMPersonalMessageViewController", [](auto& s) { (void)s;  }),
        built<QMPhotoCollectionViewController>("QMPhotoCollectionViewController", [] {
            // As the personal centre opens the user's own album.
            auto album = std::make_shared<QMPhotoCollectionViewController>(QMLoginUser::userID().value_or(""));
            album->isCreateRightItem = true;
            album->setHeaderRefreshViewHidden(true);
            return album;
        }),
        made<QMPhotoViewController>("QMPhotoViewController", [](auto& s) { (void)s;  }),
        // A lesson's first slide full-screen, as a tap on it opens it.
        reached<QMCoursewarePPTViewController>("QMPhotosViewerViewController", with<QMCoursewarePPTViewController>(sampleSlides),
                                               [](auto& s, UIDriver& d) {
                                                   std::shared_ptr<UICollectionViewCell> first;
                                                   RunLoop::main().runUntil(
                                                       [&] {
                                                           auto slides = s.collectionView.lock();
                                                           first = slides ? slides->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0)) : nullptr;
                                                           return first != nullptr;
                                                       },
                                                       10);
                                                   d.tap(first);
                                               }),
        // The pop-up over a teacher's page, which brings it up once loaded, as on a phone that
        // has not shown it yet (a page shows it at most every half hour, the guide once).
        reached<QMDubTeacherInfoViewController>("QMPopActivityViewController", with<QMDubTeacherInfoViewController>([](auto& s) {
                                                    auto defaults = NSUserDefaults::standardUserDefaults();
                                                    defaults->removeObjectForKey(QMActivityService::throttleKey(s));
                                                    defaults->removeObjectForKey(kQMTeacherGuideShowed);
                                                }),
                                                [](auto&, UIDriver&) {}),
        privateLettersPage("QMPrivateMessageViewController", "个人私信"),
        built<QMProductionViewController>("QMProductionViewController", [] { return std::make_shared<QMProductionViewController>("50001", sampleMember()); }),
        listed("QMPullRefreshTableViewController", "a base class of screens; seen through the screens built on it"),
        listed("QMPurchaseViewController", "the base of the album and lesson purchase screens; seen through them"),
        made<QMPushNotificationSwitchViewController>("QMPushNotificationSwitchViewController", [](auto& s) { (void)s;  }),
        listed("QMRankListBaseViewController", "a base class of the rank lists; seen through them"),
        reached<QMMainRankViewController>("QMRankListViewController", with<QMMainRankViewController>([](auto&) {}),
                                           [](auto& s, UIDriver& d) { showPage(s, d, "高分", "QMRankListViewController"); }),
        made<QMRankPageViewController>("QMRankPageViewController", [](auto& s) { (void)s;  }),
        made<QMRechargeViewController>("QMRechargeViewController", [](auto& s) { (void)s;  }),
        made<QMRegisterViewController>("QMRegisterViewController", [](auto& s) { (void)s;  }),
        made<QMReviewAndShareController>("QMReviewAndShareController", [](auto& s) { (void)s;  }),
        reached<QMDubbingCommentViewController>("QMRewardViewController", [] { return std::make_shared<QMDubbingCommentViewController>(1); },
                                                 [](auto& s, UIDriver&) {
                                                     // The tip form over the sample work, presented as the work's reward button presents one.
                                                     auto reward = std::make_shared<QMRewardViewController>();
                                                     reward->courseID = "1";
                                                     reward->modalPresentationStyle = UIModalPresentationStyle::OverFullScreen;
                                                     s.presentViewController(reward, false);
                                                 }),
        listed("QMSearchBarTableViewController", "a base class of the search lists; seen through them"),
        reached<QMSearchChooseSchoolViewController>("QMSearchChooseSchoolViewController", with<QMSearchChooseSchoolViewController>([](auto&) {}),
                                                    [](auto& s, UIDriver& d) { search(d, s.selectedTextField, "北京"); }),
        // The search over the user's own follows, as a person searches them: the personal
        // centre's follow count, then a name typed into the list's search bar.
        [] {
            auto screen = fromTab("QMSearchDisplayController", 3, [](UIViewController& centre, UIDriver& driver) {
                tapOnceShown(centre, driver, "关注");
                auto list = pushedFrom<QMUserListViewController>(centre);
                if (!list || !list->searchBar) return;
                driver.tap(list->searchBar->searchField());
                driver.type(list->searchBar->searchField(), "配音达人");
                RunLoop::main().runUntil([&] { return !list->searchUserArray.empty(); }, 10);
            });
            screen.shownAs = "QMUserListViewController";
            return screen;
        }(),
        reached<QMSearchUserViewController>("QMSearchUserViewController", with<QMSearchUserViewController>([](auto&) {}),
                                            [](auto& s, UIDriver& d) { search(d, s.textField, "Lucy"); }),
        made<QMShareViewController>("QMShareViewController", [](auto& s) {
            // As publishing the sample work hands it over: the course, the work and the share content.
            auto course = std::make_shared<QMDubbingModel>();
            course->couserDubbingId = "1";
            course->couserTitle = "A Rainy Morning";
            auto work = std::make_shared<QMShowUploadModel>();
            work->showId = 1;
            work->shows = 1;
            work->showShareUrl = LarkwellGallery::sampleAddress("/web/show/1");
            auto content = std::make_shared<QMCommonShareContent>();
            content->dataType = 2;
            content->title = std::string("#为电影配音学英语#");
            content->desc = "我分享了" + QMLoginUser::nickname().value_or("") + "配音的《A Rainy Morning》视频";
            content->webpageUrl = work->showShareUrl;
            content->commentStr = "发布成功";
            s.dubbingModel = course;
            s.uploadModel = work;
            s.shareContent = content;
            s.isHaveGroup = true;
        }),
        made<QMSpecialViewController>("QMSpecialViewController", [](auto& s) { (void)s; s.setAlbum_id("101"); }),
        // The explanations 配音达人 wrote, as his page's list opens them.
        made<QMStrategyViewController>("QMStrategyViewController", [](auto& s) { s.type = 0; s.userID = "1003"; s.setTitle("配音达人制作的攻略"); }),
        made<QMSuccessApplyTeacherController>("QMSuccessApplyTeacherController", [](auto& s) { (void)s;  }),
        made<QMSwitchLocationViewController>("QMSwitchLocationViewController", [](auto& s) { (void)s;  }),
        {"QMTabBarController", [] { return std::shared_ptr<UIViewController>(); }, {}, -1, {}},   // the root, as the app opens it
        made<QMTalentAboutViewController>("QMTalentAboutViewController", [](auto& s) { (void)s;  }),
        built<QMTalentFeedViewController>("QMTalentFeedViewController", [] {
            // Lucy's card: her picture, name and public number as her page has them.
            auto lucy = samplePerson("1002");
            if (!lucy) return std::make_shared<QMTalentFeedViewController>("", "Lucy", "101002", "配音达人");
            return std::make_shared<QMTalentFeedViewController>(lucy->avatar, lucy->nickname, std::to_string(lucy->dubbingNumber), "配音达人");
        }),
        // The page a talent's feed picture opens: Lucy's talent page.
        built<QMTalentFeedWebViewController>("QMTalentFeedWebViewController",
                                             [] { return std::make_shared<QMTalentFeedWebViewController>(LarkwellGallery::sampleAddress("/web/talent/1002")); }),
        listed("QMTalentInfoTableViewController", "the table inside the talent review details, which fills it; seen there"),
        listed("QMTalentStaticTableViewController", "the base of the talent application's tables; seen through them"),
        reached<QMTeamTaskViewController>("QMTaskCompleteViewController", with<QMTeamTaskViewController>([](auto& s) { s.groupId = "50001"; s.gotyeGroupId = "50001"; }),
                                           [](auto&, UIDriver& d) {
                                               // Who has dubbed the first material of the first task.
                                               RunLoop::main().runUntil([&] {
                                                   auto table = d.find(QMTeamTaskIds::table);
                                                   return table && table->numberOfSections() > 0;
                                               }, 10);
                                               auto table = d.find(QMTeamTaskIds::table);
                                               auto row = table ? table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)) : nullptr;
                                               for (const auto& name : d.findAll(QMTeamTaskListCellIds::material))
                                                   if (row && name->isDescendantOfView(row)) {
                                                       d.tap(name);
                                                       break;
                                                   }
                                           }),
        made<QMTeacherCourseViewController>("QMTeacherCourseViewController", [](auto& s) { s.teacherId = "2001"; s.setTitle("Emma Wilson 的课程"); }),
        reached<QMCommentTeacherViewController>("QMTeacherShareController", with<QMCommentTeacherViewController>([](auto& s) { s.endInfoModel = sampleCallEnd(); }),
                                                 [](auto&, UIDriver& d) { d.tapText("放弃评价"); }),   // the call's share page, the rating skipped
        made<QMTeamContributionViewController>("QMTeamContributionViewController", [](auto& s) { (void)s; s.teamId = "50001"; }),
        reached<QMTeamSelectTypeViewController>("QMTeamCreateCommitViewController", with<QMTeamSelectTypeViewController>([](auto& s) { s.registerInfo = sampleNewGroup(); }),
                                                 [](auto& s, UIDriver& d) {
                                                     // A type, then two of its tags, then the next step.
                                                     d.tapText("兴趣爱好");
                                                     std::shared_ptr<QMTeamSelectTypeDetailViewController> tags;
                                                     RunLoop::main().runUntil(
                                                         [&] {
                                                             auto nav = s.navigationController();
                                                             tags = nav ? std::dynamic_pointer_cast<QMTeamSelectTypeDetailViewController>(nav->viewControllers().back()) : nullptr;
                                                             return tags && tags->collectionView && tags->collectionView->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(1, 0));
                                                         },
                                                         10);
                                                     if (!tags) return;
                                                     for (NSInteger item : {0, 1}) d.tap(tags->collectionView->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
                                                     tags->nextStep();
                                                 }),
        made<QMTeamCreateViewController>("QMTeamCreateViewController", [](auto& s) { (void)s;  }),
        reached<QMTeamSelectTypeViewController>("QMTeamSelectTypeDetailViewController", with<QMTeamSelectTypeViewController>([](auto& s) { s.registerInfo = sampleNewGroup(); }),
                                                 [](auto&, UIDriver& d) { d.tapText("兴趣爱好"); }),
        made<QMTeamSelectTypeViewController>("QMTeamSelectTypeViewController", [](auto& s) { s.registerInfo = sampleNewGroup(); }),
        reached<QMGroupChatMainViewController>("QMTeamTaskViewController",
                                                with<QMGroupChatMainViewController>([](auto& s) { s.groupModel = sampleGroup("50001", "1001", "云雀配音社"); s.targetInfo = sampleGroupChat(); }),
                                                [](auto& s, UIDriver& d) {
                                                    // The group's tasks tab, once its countdown has ticked.
                                                    showPage(s, d, "小组任务", "QMTeamTaskViewController");
                                                    RunLoop::main().runUntil([&] {
                                                        auto countdown = d.find(QMTeamTaskIds::countdown);
                                                        return countdown && !countdown->text().empty();
                                                    }, 5);
                                                }),
        reached<QMCreateUserDCViewController>("QMTextInputViewController", with<QMCreateUserDCViewController>([](auto&) {}),
                                               [](auto& s, UIDriver& d) { tapOnceShown(s, d, "大赛简介"); }),   // a new contest's introduction
        made<QMTextInviteCodeViewController>("QMTextInviteCodeViewController", [](auto& s) { (void)s;  }),
        // The app's action sheet over the home tab, as a screen asks a person how to go on.
        fromTab("QMUIAlertController", 0, [](UIViewController& home, UIDriver&) {
            UIViewController_ActionSheet::showActionSheetTitle(home.sharedAs<UIViewController>(), std::nullopt, {"取消", "拍照", "从手机相册选择"},
                                                               {[] {}, [] {}, [] {}});
        }),
        made<QMUserHelpViewController>("QMUserHelpViewController", [](auto& s) { (void)s;  }),
        reached<QMPersonHomePageViewController>("QMUserListViewController", [] { return QMPersonHomePageViewController::create(std::string("1002")); },
                                                 [](auto& s, UIDriver& d) {
                                                     // Lucy's fans, from the count on her page.
                                                     RunLoop::main().runUntil([&] { return s.viewModel && s.viewModel->personModel(); }, 10);
                                                     tapOnceShown(s, d, "粉丝");
                                                 }),
        reached<QMMainRankViewController>("QMUserRankListViewController", with<QMMainRankViewController>([](auto&) {}),
                                           [](auto& s, UIDriver& d) { showPage(s, d, "打卡", "QMUserRankListViewController"); }),
        made<QMUserSettingViewController>("QMUserSettingViewController", [](auto& s) { (void)s;  }),
        made<QMVIPAreaHomeViewController>("QMVIPAreaHomeViewController", [](auto& s) { (void)s;  }),
        built<QMWeekTeamContributionViewController>("QMWeekTeamContributionViewController", [] {
            auto standing = sampleContributionPage()->personContributionModel;
            return std::make_shared<QMWeekTeamContributionViewController>(standing ? standing : std::make_shared<QMPersonContributionModel>(), "50001");
        }),
        made<QMWithdrawFailInfoViewController>("QMWithdrawFailInfoViewController", [](auto& s) { s.setFailInfo("支付宝账户信息有误"); }),
        // As the wallet opens it: with the account the sample wallet has bound.
        made<QMWithdrawViewController>("QMWithdrawViewController", [](auto& s) { s.setAlipayAccount("13812345678"); }),
        // An alert as the app asks a person to confirm: clearing the chat with Lucy, from her
        // row of the private letters.
        reached<QMPersonalMessageViewController>("UIAlertController", with<QMPersonalMessageViewController>([](auto&) {}),
                                                  [](auto& s, UIDriver& d) {
                                                      d.tapText("Lucy");
                                                      auto chat = pushedFrom<QMChatListViewController>(s);
                                                      // The bar's "清空" button, once the chat shows.
                                                      if (chat) RunLoop::main().runUntil([&] { return d.tapText("清空"); }, 10);
                                                  }),
    };
    return screens;
}

}  // namespace LarkwellGallery
