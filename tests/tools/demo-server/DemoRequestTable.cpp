// The rows of the request table (DemoRequestTable.h): every request the demo server answers, with
// the parameters the app sends and the model its service maps the reply into.
#include "tests/tools/demo-server/DemoRequestTable.h"

// Some model headers below take the geometry types from what is included before them.
#include "platform/graphics/Geometry.h"
#include "platform/core/Crypto.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/net/HTTPClient.h"
#include "platform/store/FMDatabaseQueue.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "src/activities/api/QMActivityModel.h"
#include "src/model/QMDubCompetitionListModel.h"
#include "src/activities/api/QMMatchDubBModel.h"
#include "src/activities/api/QMActivityEndpoints.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/activities/api/QMMatchInfoModel.h"
#include "src/activities/api/QMPersonalAuthSever.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/api/QMAdsEndpoints.h"
#include "src/albums/api/QMAlbumStrategyModels.h"
#include "src/albums/api/QMAlbumEndpoints.h"
#include "src/albums/api/QMGuideService.h"
#include "src/albums/api/QMSpecialDetailDataModel.h"
#include "src/model/QMStrategyModels.h"
#include "src/app/api/QMSwitchApiModel.h"
#include "src/app/api/QMAppEndpoints.h"
#include "src/app/api/QMUpdateVerisonModel.h"
#include "src/app/api/QMCommonMessageModel.h"
#include "src/app/api/QMMipoChatMessageModel.h"
#include "src/profile/api/QMMessageCenterSystemModel.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/model/QMHotGroupModel.h"
#include "src/model/QMRecommondedGroupModel.h"
#include "src/groups/api/QMTaskCompleteModel.h"
#include "src/groups/api/QMTeamTaskListModel.h"
#include "src/groups/api/QMTeamTypeModel.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/groups/api/QMAddTaskModel.h"
#include "src/groups/api/QMContributionModel.h"
#include "src/groups/api/QMProductionModel.h"
#include "src/groups/api/QMMyGroupsModel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVJustalkLoginHandler.h"
#include "src/CommonLib/api/BVUserVideoTalkServer.h"
#include "src/CommonLib/api/QMCommonLibEndpoints.h"
#include "src/teachers/api/QMActionService.h"
#include "src/teachers/api/QMCallingModels.h"
#include "src/teachers/api/QMForeignerTeacherModel.h"
#include "src/teachers/api/QMTeacherDetailModel.h"
#include "src/teachers/api/QMTeacherCommentsModel.h"
#include "src/teachers/api/QMChattingRecordModel.h"
#include "src/teachers/api/QMDubTeacherModel.h"
#include "src/home/api/QMHomeDataModel.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/model/QMSectionCategoryModel.h"
#include "src/home/api/QMHomeEndpoints.h"
#include "src/home/api/QMHomeFilterModels.h"
#include "src/home/api/QMHotDubModel.h"
#include "src/home/api/QMHomeSectionModel.h"
#include "src/lessons/api/QMCoursewareDetailModel.h"
#include "src/lessons/api/QMMainCourseEntranceModel.h"
#include "src/lessons/api/QMMyCourseListModel.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/lessons/api/QMLessonEndpoints.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMBasicURLModel.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetWorkManager.h"
#include "src/net/QMRefreshTokenService.h"
#include "src/net/QMUploadFile.h"
#include "src/net/api/QMNetEndpoints.h"
#include "src/model/QMOtherPersonHomePagePersonModel.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "src/profile/api/QMChooseSchoolListService.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/api/QMPhotoDataModel.h"
#include "src/people/api/QMAddressBookManager.h"
#include "src/people/api/QMAddressBookModel.h"
#include "src/people/api/QMFriendTypeDataModel.h"
#include "src/works/api/QMShowUploadModel.h"
#include "src/ranks/api/QMConcernFeedModel.h"
#include "src/ranks/api/QMLatestFeedModel.h"
#include "src/ranks/api/QMRankModels.h"
#include "src/ranks/api/QMRankEndpoints.h"
#include "src/search/api/QMSearchEndpoints.h"
#include "src/search/api/QMCourseBaseModel.h"
#include "src/search/api/QMFanYIManger.h"
#include "src/search/api/QMNewSearchModels.h"
#include "src/search/api/QMWordModel.h"
#include "src/studio/api/QMDubbingPublicModel.h"
#include "src/studio/api/QMLatestDubberModel.h"
#include "src/studio/api/QMStudioEndpoints.h"
#include "src/teacherchat/api/QMTeacherChatEndpoints.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/works/api/QMWorksEndpoints.h"
#include "src/wallet/api/QMBillRecordModel.h"
#include "src/wallet/api/QMRewardUserModel.h"
#include "src/wallet/api/QMPayServer.h"
#include "src/model/QMRechargeOrderModel.h"
#include "src/wallet/api/QMWalletAccountModels.h"
#include "src/wallet/api/QMWalletEndpoints.h"
#include "src/works/api/QMDubbingCommentModel.h"
#include "src/works/api/QMDubbingDetailModel.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "platform/core/Crypto.h"

namespace demo_request_table {

namespace {

Road roadOf(const QMEndpointRoute& route) {
    const bool get = route.method == QMHTTPMethod::GET;
    if (route.road == QMRequestRoad::Account) return get ? Road::AccountGet : Road::Account;
    if (route.form == QMReplyForm::Whole) return get ? Road::WholeGet : Road::WholePost;
    return get ? Road::Get : Road::Post;
}

// The row of an endpoint of the app: its API, its road and the model it maps the reply into, as
// it is declared (the whole reply where the endpoint maps the whole reply).
template <class P, class M> Case sent(const QMEndpoint<P, M>& endpoint, Json params) {
    const QMEndpointRow row = QMRequest::row(endpoint);
    Case c{endpoint.route.apiName, roadOf(endpoint.route), std::move(params), row.model ? row.model() : nullptr};
    if (c.model && endpoint.route.form == QMReplyForm::Whole) c.shape = Shape::Whole;
    return c;
}

// The same with the endpoint's own parameters, written as the app writes them.
template <class P, class M>
    requires(!std::is_same_v<P, Json>)
Case sent(const QMEndpoint<P, M>& endpoint, const std::type_identity_t<P>& params) {
    return sent(endpoint, QMParams::json(params));
}

// The same, where the caller maps the data it reads into a model itself.
Case readAs(Case c, const QMModelTable& model) {
    c.model = &model;
    return c;
}

// The same for an API of the call library, as this app's host type names it.
template <class P, class M> Case sentByTheApp(const QMHostEndpoint<P, M>& endpoint, const std::type_identity_t<P>& params) {
    return sent(*endpoint.forHost(QMCommonLibEndpoints::kAppHostType), params);
}

}  // namespace

// "$code:<mobile>" stands for the text-message code the server last sent to the number (or the
// wallet code last sent to a withdrawal account), "$refresh" for the user's refresh token,
// "$video" for the file store's reply of a clip the user uploaded, "$myWork" and "$myComment"
// for the user's newest work and comment.
const std::vector<Case>& cases() {
    namespace activity = QMActivityEndpoints;
    namespace album = QMAlbumEndpoints;
    namespace ads = QMAdsEndpoints;
    namespace app = QMAppEndpoints;
    namespace home = QMHomeEndpoints;
    namespace group = QMGroupEndpoints;
    namespace people = QMPeopleEndpoints;
    namespace net = QMNetEndpoints;
    namespace profile = QMProfileEndpoints;
    namespace rank = QMRankEndpoints;
    namespace search = QMSearchEndpoints;
    namespace wallet = QMWalletEndpoints;
    namespace works = QMWorksEndpoints;
    static const std::vector<Case> rows = {
        // accounts
        sent(net::signUpCode, net::MobileCodeParams{"13900000010", 0, 1}),
        sent(net::registerUser, Json{{"mobile", "13900000010"}, {"password", Crypto::md5Hex("secret10", false)}, {"code", "$code:13900000010"}}),
        sent(net::userLogin, net::LoginParams{"13800000001", Crypto::md5Hex("larkwell1", false)}),
        sent(net::basicHtml5, QMNoParams{}),
        // the app
        sent(app::version, app::VersionParams{}),
        sent(app::actionHidden, app::SwitchParams{"teacher"}),
        sent(profile::messageCenter, QMNoParams{}),
        sent(app::messageList, app::MessageListParams{"fans", 0, 20}),
        // home
        sent(home::homeIndex, QMNoParams{}),
        sent(home::homeFilter, QMNoParams{}),
        sent(home::homeFilterSave, home::FilterSaveParams{0, Json::array({Json{{"module", "course"}}, Json{{"module", "show"}}}).dump()}),
        sent(home::categories, home::CategoriesParams{.type = "course"}),
        sent(home::courseList, Json{{"start", 0}, {"rows", 20}}),
        sent(home::hotList, Json{{"start", 0}, {"rows", 20}}),
        sent(home::albumList, Json{{"start", 0}, {"rows", 20}}),
        sent(home::hotShows, home::HotShowsParams{0, 10, 0}),
        sent(home::homeModuleRefresh, home::ModuleRefreshParams{"course", "1"}),
        sent(home::vipHome, QMNoParams{}),
        sent(home::vipModuleRefresh, home::ModuleRefreshParams{"album", "2"}),
        // adverts
        sent(ads::advertLists, ads::PositionParams{"hot_show"}),
        sent(ads::advert, ads::AdvertParams{"message", "2"}),
        sent(ads::advertViews, ads::ViewParams{"2"}),
        sent(ads::advertCancel, ads::CancelParams{"demo-device", "3"}),
        sent(ads::reportIdfa, ads::IdfaParams{"00000000-0000-0000-0000-000000000000"}),
        sent(ads::youqianCallback, Json{{"youqian_token", "00000000-0000-0000-0000-000000000000"}, {"devicetoken", "demo-device"}}),
        // the material page
        sent(QMStudioEndpoints::courseDetail, QMCourseDetailParams{.courseId = "1"}),
        sent(QMStudioEndpoints::courseShows, QMCourseShowsParams{.courseId = "1", .start = "0", .rows = "20"}),
        sent(QMStudioEndpoints::latestDubbers, QMLatestDubbersParams{.courseId = "1"}),
        sent(QMStudioEndpoints::relatedCourses, QMRelatedCoursesParams{.courseId = "1", .start = "0", .rows = "20"}),
        {"course_collect", Road::Get, QMParams::json(profile::CollectParams{.courseId = "2"})},
        {"course_check_collect", Road::Get, QMParams::json(profile::CollectParams{.courseId = "2"})},
        {"course_cancel_collect", Road::Get, QMParams::json(profile::CollectParams{.courseId = "2"})},
        // publishing and works
        sent(works::showAdd, works::ShowAddParams{.courseId = "1", .fileInfo = "$video", .score = "88,90,86,87"}),
        sent(works::showDetail, works::ShowDetailParams{.showId = "1"}),
        sent(works::showDetailWhole, works::ShowDetailParams{.showId = "1"}),
        readAs(sent(works::commentList, works::CommentPageParams{"1", "0", "10"}), QMDubbingCommentModel::table()),
        readAs(sent(works::commentAdd, works::CommentAddParams{"1", "1002", works::CommentBody::of("配得真好", std::nullopt, std::nullopt)}),
               QMDubbingCommentModel::table()),
        sent(works::commentAddWhole, Json{{"show_id", "1"}, {"show_uid", "1002"}, {"comment_text", "再听一遍"}}),
        readAs(sent(works::commentReply, works::CommentReplyParams{"1", "1002", 1, works::CommentBody::of("同意", std::nullopt, std::nullopt)}),
               QMDubbingCommentModel::table()),
        sent(works::commentDelete, works::CommentDeleteParams{"$myComment", "1"}),
        sent(net::showSupport, net::ShowSupportParams{std::nullopt, "1", "1002", "1"}),
        sent(works::checkSupport, works::ShowParams{"1"}),
        sent(works::workShareCount, Json{{"show_id", "1"}}),
        sent(works::personWorks, Json{{"start", "0"}, {"rows", "10"}}),
        sent(works::memberShows, Json{{"member_id", "1002"}, {"start", "0"}, {"rows", "10"}}),
        sent(works::placeTop, works::ShowParams{"$myWork"}),
        sent(works::personTopWorks, Json::object()),
        sent(works::cancelTop, works::ShowParams{"$myWork"}),
        // the teacher application, while the user has a work and fans
        {"voiceTeacher_add", Road::WholePost, Json::object()},
        sent(works::showDelete, works::ShowParams{"$myWork"}),
        // people
        sent(people::memberIndex, people::MemberParams{"1002"}),
        sent(people::fansAdd, people::FansParams{"1002"}),
        sent(people::fansBatchAdd, people::FansParams{"1004,1005,"}),
        sent(people::fansSetTop, people::FansTopParams{.memberId = "1004", .type = "follow"}),
        {"member_follows", Road::Get, Json{{"member_id", "1001"}, {"start", "0"}, {"rows", "20"}}, &QMULUserModel::table(), Shape::ListAt,
         "lists"},
        sent(people::fansCancelTop, people::FansTopParams{.memberId = "1004", .type = "follow"}),
        // the older pin clients: the whole reply, the token and both ids as numbers
        sent(people::fansSetTop.whole(), people::FansTopParams{.autoToken = "tok", .uid = "1001", .memberId = "1004", .type = "follow"}),
        sent(people::fansCancelTop.whole(), people::FansTopParams{.memberId = "1004", .type = "follow"}),
        {"member_fans", Road::Get, Json{{"member_id", "1001"}, {"start", "0"}, {"rows", "20"}}, &QMULUserModel::table(), Shape::ListAt,
         "lists"},
        {"member_visitor", Road::Get, Json{{"member_id", "1001"}, {"start", "0"}, {"rows", "20"}}, &QMULUserModel::table(), Shape::ListAt,
         "lists"},
        sent(people::follows, people::UserListParams{.memberId = "1001", .start = "0", .rows = "20"}),
        sent(people::fans, people::UserListParams{.memberId = "1001", .start = "0", .rows = "20"}),
        sent(people::visitors, people::UserListParams{.memberId = "1001", .start = "0", .rows = "20"}),
        sent(people::fansDelete, people::FansParams{"1005"}),
        sent(people::searchUsers, people::UserListParams{.keyword = "Lu", .start = "0", .rows = "20"}),
        sent(people::hotUsers, people::UserListParams{.start = "0", .rows = "20"}),
        sent(people::newFriends, people::FriendsParams{1}),
        sent(people::newFriendGroups, QMNoParams{}),
        sent(people::discoverGroups, QMNoParams{}),
        sent(people::friendsPage, people::FriendsParams{1, 0, 20}),
        sent(people::matchContacts, people::MatchContactsParams{"$contacts"}),
        sent(people::blackAdd, people::BlackParams{"1006", "1001"}),
        sent(people::blackList, Json{{"start", "0"}, {"rows", "20"}}),
        sent(people::blackCancel.whole(), people::BlackParams{"1006", "1001"}),
        sent(people::memberPhoto, people::MemberPageParams{"1001", 0, 20}),
        {"photo_add", Road::Upload, Json{{"file", "photo"}}},
        sent(people::changeCover, people::ImageKeyParams{"photos/1.png"}),
        sent(people::photoDelete, people::PhotoDeleteParams{"2"}),
        {"user_change_avatar", Road::Upload, Json{{"file", "avatar"}}},
        // The same through the file store: the picture uploaded first, its key sent.
        sent(people::changeAvatar, people::ImageKeyParams{"$picture"}),
        sent(people::joinedGroups, people::MemberPageParams{"1001", 0, 20}),
        sent(people::joinedLessons, people::MemberPageParams{"1001", 0, 20}),
        sent(people::modules, people::MemberPageParams{"1002", 0, 20}),
        sent(people::boughtStrategies, people::MemberPageParams{"1001", 0, 20}),
        sent(people::madeStrategies, people::MemberPageParams{"1001", 0, 20}),
        // groups
        sent(group::groupTags, group::GroupTagsParams{}),
        sent(group::groupTags, group::GroupTagsParams{"3"}),
        sent(group::hotGroupList, group::GroupListParams{.start = 0, .rows = 20}),
        sent(group::groupList, group::GroupListParams{.categoryId = "3", .start = 0, .rows = 20}),
        sent(group::recommendedSections, QMNoParams{}),
        sent(group::backstageGroups, QMPageParams{0, 20}),
        sent(group::userTagGroups, QMPageParams{0, 20}),
        sent(group::searchGroups, group::SearchGroupsParams{0, 20, "配音"}),
        sent(group::hotWords, QMNoParams{}),
        sent(group::groupDetail, group::GroupParams{"50001"}),
        sent(group::myGroups, QMPageParams{0, 50}),
        sent(group::checkCreate, QMNoParams{}),
        sent(group::checkVisitor, QMNoParams{}),
        sent(group::addGroup, group::AddGroupParams{"周末口语练习", "3", "301", "31.2", "121.5", "0"}),
        sent(group::editInfo, group::EditInfoParams{.groupBBS = "本周任务已发布", .id = "50001", .name = "云雀配音社", .info = "一起配音、一起进步！",
                                             .categoryId = "3", .tagId = "301,302"}),
        sent(group::changeAvatar, group::ChangeAvatarParams{"1001", "50001", "$image"}),
        sent(group::memberList, group::MemberListParams{"50001", "all"}),
        sent(group::aboutMembers, group::AboutMembersParams{"50001", 5, 0, 20, "配音"}),
        sent(group::invitationMember.whole(), group::JoinRequestParams{2, "50001", "2", "1006"}),
        sent(group::waitProcess, QMPageParams{0, 20}),
        sent(group::seeWaitProcess, group::SeeWaitProcessParams{"1,4"}),
        sent(group::agreeJoin, group::AgreeJoinParams{"50001", "1003"}),
        sent(group::addAdmin, group::AdminParams{"50001", "1003"}),
        sent(group::modifyRank, group::ModifyRankParams{"50001", "助教", "1003"}),
        sent(group::deleteAdmin, group::AdminParams{"50001", "1003"}),
        sent(group::deleteMember.whole(), group::DeleteMemberParams{"50001", 1, "1003"}),
        sent(group::selfRefuse, group::GroupParams{"50005"}),
        sent(group::selfJoin, group::GroupParams{"50002"}),
        sent(group::editNickname, group::EditNicknameParams{"50002", "小云雀"}),
        sent(group::deleteProcess, group::DeleteProcessParams{"4"}),
        sent(group::taskCategories, group::TaskCategoriesParams{"1001"}),
        sent(group::addTask, group::AddTaskParams{"50001", "1,2", "周末任务"}),
        sent(group::taskList.raw(), group::TaskListParams{"50001", 0, 0, 20}),
        sent(group::taskList, group::TaskListParams{"50001", 0, 0, 20}),
        sent(group::finishTaskInfo.raw(), group::FinishTaskParams{"50001", "$task", "1"}),
        sent(group::finishTaskInfo, group::FinishTaskParams{"50001", "$task", "1"}),
        sent(group::deleteTask, Json{{"uid", "1001"}, {"group_id", "50001"}, {"task_id", "$task"}}),
        {"group_groupDayTopInfo", Road::WholeGet, Json{{"start", 0}, {"rows", 20}, {"group_id", "50001"}, {"Uid", "1001"}},
         &QMContributionModel::table(), Shape::ListAt, "data"},
        {"group_groupWeekTopInfo", Road::WholeGet, Json{{"start", 0}, {"rows", 20}, {"group_id", "50001"}, {"Uid", "1001"}},
         &QMContributionModel::table(), Shape::ListAt, "data"},
        sent(group::personTop, group::PersonTopParams{"1001", "1", "50001"}),
        {"group_groupPersonDayShowList", Road::WholeGet, Json{{"start", 0}, {"rows", 20}, {"group_id", "50001"}, {"memberid", "1002"}},
         &QMProductionModel::table(), Shape::ListAt, "data"},
        sent(group::dayTop, group::ContributionPageParams{0, 20, "50001", "1001"}),
        sent(group::weekTop, group::ContributionPageParams{0, 20, "50001"}),
        sent(group::personDayShows, group::ContributionPageParams{.start = 0, .rows = 20, .groupId = "50001", .memberId = "1002"}),
        // ranks and feeds
        sent(rank::followFeeds, QMPageParams{0, 20}),
        sent(rank::countryFeeds, QMPageParams{0, 10}),
        sent(rank::nearFeeds, rank::NearFeedsParams{116.4, 39.9, 0, 10}),
        sent(rank::showRank, rank::ShowRankParams{{0, 10, 0}, 1, 0}),
        sent(rank::signRank, rank::SignRankParams{0, 10, 0}),
        sent(rank::bestShows, QMPageParams{0, 10}),
        sent(rank::followShows, QMPageParams{0, 10}.json()),
        sent(rank::nearShows, QMPageParams{0, 10}.json()),
        sent(rank::countryShows, QMPageParams{0, 10}.json()),
        sent(rank::groupShows, Json{{"group_id", 50001}, {"start", 0}, {"rows", 10}}),
        // activities, contests, talents and the clock-in
        sent(activity::hotActivity, activity::PopParams{"home"}),
        sent(activity::joinActivity, activity::JoinParams{"1"}),
        sent(activity::joinActivityByGet, QMParams::json(activity::JoinParams{"2"})),
        sent(activity::pointPic, Json::object()),
        sent(activity::officialList, QMPageParams{0, 20}),
        sent(activity::originalList, activity::OriginalListParams{"1002", 0, 20}),
        sent(activity::contestDetail, activity::ContestParams{"2"}),
        sent(activity::join, activity::ContestJoinParams{"2", "8888"}),
        sent(activity::joinList, activity::ContestPageParams{"2", 0, 20}),
        sent(activity::showTop, activity::ContestPageParams{"1", 0, 20}),
        sent(activity::newShow, activity::ContestPageParams{"2", 0, 20}),
        sent(activity::contestAdd,
         Json{{"title", "周末配音赛"}, {"pic", "$picture"}, {"begin_time", "$now"}, {"end_time", "$nextWeek"}, {"code", "1234"}, {"rank_type", 1},
              {"desc", "周末一起来配音"}, {"rule", "按得分排名"}, {"prize", "一本书"}, {"course_id", "1,3,"}}),
        sent(activity::talentCheck, Json::object()),
        sent(net::mobileCode.whole(), net::MobileCodeParams{"13900000011", 1, 0}),
        sent(activity::apply,
             Json{{"realname", "王小明"}, {"photo_key", "$picture"}, {"mobile", "13900000011"}, {"code", "$code:13900000011"}}),
        sent(activity::applyReview, Json::object()),
        sent(activity::reportShare, Json{{"lon", "116.4"}, {"lat", "39.9"}}),
        sent(activity::signDetail, Json::object()),
        sent(activity::signDo, Json::object()),
        sent(activity::signPage, Json::object()),
        sent(activity::signSupply, Json{{"time", "$yesterday"}}),
        sent(activity::signOpen, Json::object()),
        sent(activity::myBox, activity::BoxParams{}),
        sent(activity::dailyRecord, QMPageParams{0, 20}),
        sent(activity::recordList, Json::object()),
        // search and the word book
        sent(search::hotSearch, QMNoParams{}),
        sent(search::videoSearch, search::KeywordPageParams{"Rain", 0, 20}),
        sent(search::albumSearch, search::KeywordPageParams{"英语", 0, 20}),
        sent(search::courseAlbum, search::CourseAlbumParams{"the", "100"}),
        sent(search::optimize, search::OptimizeParams{""}),
        sent(search::optimize, search::OptimizeParams{"1700000000"}),
        sent(search::wordBookAdd, search::WordBookAddParams{"[{\"word\": \"rain\", \"usphonetic\": \"reɪn\", \"meaning\": \"n. 雨\"}]"}),
        sent(search::wordBookAdd, search::WordBookAddParams{"[{\"word\": \"key\", \"usphonetic\": \"kiː\", \"meaning\": \"n. 钥匙\"}]"}),
        sent(search::grasp, search::GraspParams{"rain"}),
        {"words_index", Road::WholeGet, Json{{"start", "0"}, {"rows", "20"}}},
        {"words_index", Road::Get, Json{{"type", 1}, {"start", 0}, {"rows", 20}}, &QMWordModel::table()},
        sent(search::deleteWords.whole().sending<search::DeleteWordsParams>(), search::DeleteWordsParams{"key"}),
        // the personal centre and settings
        sent(profile::editMember.whole(), profile::EditMemberParams{.signature = "每天进步一点点"}),
        sent(profile::editMember.whole(), profile::EditMemberParams{.sex = "2"}),
        sent(profile::editMember.whole(), profile::EditMemberParams{.birthday = "2001-02-03"}),
        sent(profile::editMember.whole(), profile::EditMemberParams{.station = 3, .stage = 0, .school = "", .area = ""}),
        sent(profile::editMember.whole(), profile::EditMemberParams{.area = "110100"}),
        sent(profile::editMember, profile::EditMemberParams{.school = "1"}),
        sent(profile::areaList, QMNoParams{}),
        sent(profile::schoolList, profile::SchoolListParams{"110100", 3, 30, 0}),
        sent(profile::schoolList, profile::SchoolListParams{"0", 0, 30, 0, "上海"}),
        sent(profile::collect, profile::CollectParams{"3", std::nullopt}),
        sent(profile::myCourses, QMPageParams{0, 20}),
        sent(profile::deleteCollect, profile::DeleteCollectParams{"$collect", ""}),
        sent(profile::invite, profile::InviteParams{"LW1002"}),
        sent(profile::inviteInfo, QMNoParams{}),
        sent(profile::invitation, QMNoParams{}),
        sent(profile::ugcInfo, QMNoParams{}),
        sent(profile::pushInfo, QMNoParams{}),
        sent(profile::changePush, profile::ChangePushParams{"fans", 0}),
        sent(profile::feedback, profile::FeedbackParams{"希望多一些动画素材"}),
        // the assistant chat
        sent(app::chatSend, Json{{"content", "你好 Mipo"}, {"msg_type", 0}, {"timelen", 0}, {"cate", "1"}}),
        {app::chatMessages.route.apiName, Road::WholeGet, Json{{"start", 0}, {"rows", 50}}, &QMMipoChatMessageModel::table(), Shape::ListAt, "data"},
        {"show_comment_list_v313", Road::WholeGet, Json{{"show_id", "1"}, {"start", 0}, {"rows", 10}}, &QMOtherDubbingDiscussInfoModel::table(),
         Shape::ListAt, "data"},
        {"show_show_recommend", Road::Get, Json{{"show_id", "1"}}},
        // wallet
        sent(wallet::myAccount, QMNoParams{}),
        sent(wallet::myWallet, QMNoParams{}),
        sent(wallet::myWalletWhole, wallet::AccountParams{}),
        sent(wallet::myBill, QMPageParams{0, 10}),
        sent(wallet::billRecord, QMPageParams{0, 10}),
        sent(wallet::rechargePrices, QMNoParams{}),
        sent(activity::activities, activity::ListParams{"1"}),
        sent(activity::activitiesByGet, QMParams::json(activity::ListParams{"1"})),
        sent(wallet::deposit, wallet::DepositParams{.amount = 9.99, .payType = 3}),
        sent(wallet::depositWhole, wallet::DepositParams{.amount = 9.99, .payType = 3}),
        sent(QMTeacherEndpoints::report, QMTeacherEndpoints::ReportParams{}),
        sent(QMTeacherEndpoints::priceList, QMNoParams{}),
        sent(QMTeacherEndpoints::upPrice, QMTeacherEndpoints::UpPriceParams{5}),
        sent(wallet::withdraw, wallet::WithdrawParams{"10"}),
        sent(wallet::sendCode, wallet::SendCodeParams{"13812345678"}),
        sent(wallet::checkOldAccount, wallet::CheckOldAccountParams{"13812345678", "$code:13812345678"}),
        sent(wallet::sendCode, wallet::SendCodeParams{"new@larkwell.example.com"}),
        sent(wallet::addAccount, wallet::AddAccountParams{"new@larkwell.example.com", "$code:new@larkwell.example.com", "13812345678",
                                                          "$code:13812345678"}),
        sent(wallet::codeDeposit, wallet::CodeDepositParams{"LARKWELL10"}),
        sent(wallet::payDeposit, wallet::PayDepositParams{"$order"}),
        sent(wallet::reward, wallet::RewardParams{.amount = "0.50", .showId = "1", .type = "1", .uid = "1002"}),
        sent(wallet::rewardList, wallet::RewardListParams{"1", 0, 20}),
        // lessons
        sent(QMLessonEndpoints::blocks, Json::object()),
        sent(QMLessonEndpoints::items, QMLessonItemsParams{.order = "hot", .start = 0, .rows = 20, .type = 2}),
        sent(QMLessonEndpoints::teacherLessons, QMTeacherLessonsParams{.teacherId = "2001", .start = "0", .rows = "10"}),
        sent(QMLessonEndpoints::detail, QMLessonDetailParams{.lessonId = "1"}),
        sent(QMLessonEndpoints::buyers, QMLessonPageParams{.lessonId = "1", .start = "0", .rows = "20"}),
        sent(QMLessonEndpoints::comments, QMLessonPageParams{.lessonId = "1", .start = "0", .rows = "20"}),
        sent(QMLessonEndpoints::join, QMLessonJoinParams{.lessonId = "4", .teacherId = 2003}.json()),
        // The user and the token come with the common parameters.
        sent(QMLessonEndpoints::myLessons, Json{{"start", "0"}, {"rows", "10"}}),
        // albums, strategies, textbooks and the brand zone (the orders go to the demo's pay services)
        sent(album::albumDetail, album::AlbumParams{"101"}),
        sent(album::albumCourses, album::AlbumPageParams{"101", 0, 20}),
        sent(album::strategyDetail, album::AlbumParams{"1"}),
        sent(album::strategyItems, album::StrategyPageParams{"1", 0}),
        sent(album::buyAlbum, album::PurchaseParams{"101", "9.9", 1}),
        sent(wallet::buyStrategy, QMParams::json(album::PurchaseParams{"101", "12.00", 3})),
        sent(album::boughtAlbums, QMPageParams{0, 20}),
        sent(album::boughtStrategies, QMPageParams{0, 20}),
        sent(album::myAlbumAdd, album::AlbumParams{"104"}),
        sent(album::myAlbumSetLearn, album::AlbumParams{"104"}),
        sent(album::myAlbums, QMPageParams{0, 20}),
        sent(album::myAlbumRemove, album::AlbumParams{"103, "}),
        sent(album::pelmoIndex, Json::object()),
        sent(album::pelmoCheckCode, album::CheckCodeParams{"1", "MORNING1"}),
        sent(album::pelmoTops, album::PelmoTopsParams{"1", "3", "0"}),
        sent(album::latestWorks, album::LatestWorksParams{0, 0, 20, 1}),
        // teachers and calls ("$call": the user's newest call)
        sent(QMTeacherChatEndpoints::blocked, QMTeacherBlockedParams{.teacherId = "2001"}),
        sent(QMTeacherEndpoints::foreignTeacherList, QMTeacherEndpoints::TeacherQueryParams{.start = "0", .rows = "20"}),
        sent(QMTeacherEndpoints::teacherDetail, QMTeacherEndpoints::TeacherParams{"2001"}),
        sent(QMTeacherEndpoints::teacherComments, QMTeacherEndpoints::CommentsPageParams{2001, 0, 10}),
        sent(QMTeacherEndpoints::muchLesson, QMTeacherEndpoints::TeacherParams{"2001"}),
        sent(QMTeacherEndpoints::voiceTeacherList, QMTeacherEndpoints::VoiceTeacherPageParams{0, 20}),
        sent(QMTeacherEndpoints::myTeachers, QMPageParams{0, 20}),
        sent(QMTeacherEndpoints::teacherState, QMNoParams{}),
        sent(QMTeacherEndpoints::onlineState, QMTeacherEndpoints::TeacherParams{"1003"}),
        sent(QMTeacherEndpoints::applyPrivilege, QMNoParams{}),
        sent(QMTeacherEndpoints::applyPrivilegeWhole, QMNoParams{}),
        sent(QMTeacherEndpoints::collectTeacher, QMTeacherEndpoints::CollectParams{.teacherId = "2004"}),
        sent(QMTeacherEndpoints::switchOnline, QMTeacherEndpoints::SwitchOnlineParams::going(true)),
        sent(QMTeacherEndpoints::onlineNotice, QMTeacherEndpoints::OnlineNoticeParams::told(true)),
        sent(QMTeacherEndpoints::freeChat, QMNoParams{}),
        sentByTheApp(QMCommonLibEndpoints::signCheck,
                     QMCallSignParams{.nonce = "n0nce", .uid = "1001", .identifier = "tm_1001_1001"}),
        // the voice-teacher call road: checked, ringing, the teacher coming, answered, its
        // balance, ended and settled, rated; a second call cancelled before it rings
        sent(QMTeacherEndpoints::checkCall, QMTeacherEndpoints::VoiceCheckCallParams{.teacherId = "1003", .ucId = "1001"}),
        sent(QMTeacherEndpoints::callBegin, QMTeacherEndpoints::CallParams{"$call"}),
        sent(QMTeacherEndpoints::teacherComing, QMTeacherEndpoints::CallParams{"$call"}),
        sent(QMTeacherEndpoints::ifSend, QMTeacherEndpoints::CallParams{"$call"}),
        sent(QMTeacherEndpoints::answerBegin, QMTeacherEndpoints::CallParams{"$call"}),
        sent(QMTeacherEndpoints::balance, QMTeacherEndpoints::CallParams{"$call"}),
        sent(QMTeacherEndpoints::answerEnd, QMTeacherEndpoints::CallParams{"$call"}),
        sent(QMTeacherEndpoints::voiceComments, Json{{"cid", "$call"}, {"tch_id", "1003"}, {"teach_star", 5}}),
        sent(QMTeacherEndpoints::checkCall, QMTeacherEndpoints::VoiceCheckCallParams{.teacherId = "1003", .ucId = "1001"}),
        sent(QMTeacherEndpoints::callCancel, QMTeacherEndpoints::CallParams{"$call"}),
        // the older call road's call times and notices
        sent(QMTeacherEndpoints::foreignChattime, QMTeacherEndpoints::TeacherParams{"2001"}),
        sent(QMTeacherEndpoints::chineseChattime, QMTeacherEndpoints::TeacherParams{"1003"}),
        sent(QMTeacherEndpoints::callingStart, QMTeacherEndpoints::TeacherParams{"2001"}),
        sent(QMTeacherEndpoints::callingCancel, QMTeacherEndpoints::TeacherParams{"2001"}),
        sent(QMTeacherEndpoints::chattingBegin, QMTeacherEndpoints::TeacherParams{"2001"}),
        sent(QMTeacherEndpoints::chattingEnd, QMTeacherEndpoints::TeacherParams{"2001"}),
        sent(QMTeacherEndpoints::sendMsg, QMTeacherEndpoints::TeacherParams{"2001"}),
        sent(QMTeacherEndpoints::foreignCheckCall, QMTeacherEndpoints::ForeignCheckCallParams{.teacherId = "2001", .ucId = "1001"}),
        sentByTheApp(QMCommonLibEndpoints::myCallId, QMCallKitIdParams{.justalkId = "table-call-1"}),
        sentByTheApp(QMCommonLibEndpoints::callInfo, QMCallInfoParams{.cid = "$call"}),
        {"brivo_add_coments", Road::WholePost,
         Json{{"cid", "$call"}, {"tch_id", "2001"}, {"content", "Great talk"}, {"uc_id", "1001"}, {"teach_star", 5}}, &QMBaseRootModel::table(),
         Shape::Whole},
        sent(QMTeacherEndpoints::foreignCheckCall, QMTeacherEndpoints::ForeignCheckCallParams{.teacherId = "2001", .lessonId = 4, .ucId = "1001"}),
        sentByTheApp(QMCommonLibEndpoints::myCallId, QMCallKitIdParams{.justalkId = "table-call-2"}),
        sent(QMTeacherEndpoints::foreignCallInfo, QMTeacherEndpoints::CallParams{"$call"}),
        {"brivo_add_comments", Road::Post,
         Json{{"cid", "$call"}, {"tch_id", "2001"}, {"teach_star", 4}, {"u_ucid", "1001"}, {"u_from", "1"}, {"lesson_id", "4"}}},
        sent(QMTeacherEndpoints::foreignCalls, QMPageParams{0, 20}),
        sent(QMTeacherEndpoints::callList, QMPageParams{0, 20}),
        sent(QMTeacherEndpoints::foreignScreenPic, QMTeacherEndpoints::ScreenPicParams{"1001", "1", "$image"}),
        sent(QMTeacherEndpoints::voiceScreenPic, QMTeacherEndpoints::ScreenPicParams{"1001", "5", "$image"}),
        sent(QMTeacherEndpoints::deleteForeignCall, QMTeacherEndpoints::DeleteForeignCallParams{1001, "4"}),
        sent(QMTeacherEndpoints::deleteCall, QMTeacherEndpoints::DeleteCallParams{5}),
        // the token gate's refresh: it replaces the user's tokens
        sent(net::signUpCode, net::MobileCodeParams{"13900000010", 1, 3}),
        sent(net::resetPassword, net::ResetPasswordParams{"13900000010", Crypto::md5Hex("other10", false), "$code:13900000010"}),
        {net::tokenRefresh.route.apiName, Road::Refresh, Json{{"refresh_token", "$refresh"}, {"uid", "$uid"}}},
        // after the refresh: a vendor's log-in, binding a number to it, changing number and password
        sent(net::thirdLogin, Json{{"token", "wechat-openid-demo"}, {"type", 3}, {"nickname", "微信用户"}, {"avatar", ""}, {"sex", "1"}}),
        sent(net::userType, QMNoParams{}),
        sent(net::memberData, QMNoParams{}),
        sent(net::signUpCode, net::MobileCodeParams{"13900000012", 0, 1}),
        sent(net::checkTieupMobile, net::TieupParams{"13900000012", Crypto::md5Hex("secret12", false), "$code:13900000012"}),
        sent(net::tieupMobile, net::TieupParams{"13900000012", Crypto::md5Hex("secret12", false), "$code:13900000012"}),
        sent(net::signUpCode, net::MobileCodeParams{"13900000013", 0, 1}),
        sent(net::changeMobile, net::ChangeMobileParams{"$code:13900000013", "13900000012", "13900000013"}),
        sent(net::changePassword, Json{{"password", Crypto::md5Hex("secret12", false)}, {"newpassword", Crypto::md5Hex("secret13", false)}}),
    };
    return rows;
}

std::string contactsUpload() {
    auto contact = std::make_shared<QMAddressBookModel>();
    contact->displayName = "王丽";
    contact->phoneNumbers = {"13800000002"};
    return QMAddressBookManager::sharedManager()
        ->encrypAddressBookDataJsonString(QMAddressBookManager::uploadJSONText({contact}, "k3y4Demo"))
        .value_or("");
}

}  // namespace demo_request_table
