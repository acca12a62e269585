#include "src/lessons/QMCoursewareDetailViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/kit/WebImage.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMPhotosViewerModel.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/lessons/QMCoursewareDetailListCell.h"
#include "src/lessons/api/QMCoursewareDetailModel.h"
#include "src/lessons/QMCoursewareDetailPurchaseButton.h"
#include "src/lessons/api/QMCoursewareDetailServer.h"
#include "src/lessons/QMCoursewareJoinMembersViewController.h"
#include "src/lessons/QMCoursewarePPTViewController.h"
#include "src/lessons/api/QMLessonEndpoints.h"
#include "src/lessons/cards/QMMCCacheManager.h"
#include "src/lessons/cards/QMMCDownloadFileManager.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/foundation/routes/QMPublishRoutes.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/teachers/api/QMCallingModels.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/foundation/routes/QMTeachersRoutes.h"
#include "src/teachers/api/QMCallingServer.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMWalletRoutes.h"
#include "src/foundation/routes/QMGroupsRoutes.h"

namespace {

constexpr const char* kBuyTitle = "立即购买";
constexpr const char* kStartTitle = "开始上课";
constexpr const char* kWithdrawnTitle = "已下架";
constexpr const char* kCardsDownloadFailed = "课件下载失败,请重新尝试!";
constexpr const char* kCardsUnpackFailed = "课件解压失败,请重新尝试!";
constexpr long kGroupConversation = 3;
// A lesson card travels as a plain message (type 0) carrying the lesson's id and this text:
// chats that know lesson cards show it as one, older ones show the text.
constexpr long long kLessonCardType = 0;
constexpr const char* kLessonCardContent = "当前版本不支持该消息";

void logLessonFailure(const char* what, const std::optional<NSError>& error) {
    Log::info("%s failed: %@", what, error ? error->localizedDescription : std::string());
}

void showLessonAlert(const std::string& title, const std::string& message) {
    std::make_shared<UIAlertView>(title, message, nullptr, std::nullopt, std::vector<std::string>{"确定"})->show();
}

}  // namespace

QMCoursewareDetailViewController::QMCoursewareDetailViewController() = default;
QMCoursewareDetailViewController::~QMCoursewareDetailViewController() = default;

void QMCoursewareDetailViewController::initControllerWithParameters(const Json& parameters) {
    lessonID = stringValue(jsonAt(parameters, "lessonId"));
}

// ---- views

void QMCoursewareDetailViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    callingServer = std::make_shared<QMCallingServer>();
    videoTalkLogicHandler = QMRouter::to<QMTeachersRoutes>()->callDriver(std::static_pointer_cast<BVVideoTalkLogicHandlerDelegate>(self<QMCoursewareDetailViewController>()));
    setupNavigationBar();
    setupTableView();
    setupBottomButton();
    queryCourseInfo();
}

void QMCoursewareDetailViewController::setupNavigationBar() {
    setTitle("课程详情");
    auto me = self<QMCoursewareDetailViewController>();
    shareButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*shareButton, QMLessonDetailIds::shareButton);
    shareButton->setImage(UIImage::imageNamed("my_share"), UIControlStateNormal);
    shareButton->sizeToFit();
    shareButton->addTarget(me, &QMCoursewareDetailViewController::shareClick, UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(shareButton));
    backButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*backButton, QMLessonDetailIds::backButton);
    backButton->setFrame({0, 0, 44, 22});
    backButton->setImage(UIImage::imageNamed("common_back_white"), UIControlStateNormal);
    backButton->addTarget(std::static_pointer_cast<QMCommonViewController>(me), &QMCommonViewController::doBack,
                          UIControlEventTouchUpInside);
    setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(backButton));
    if (auto nav = navigationController()) nav->interactivePopGestureRecognizer()->delegate = me;
}

void QMCoursewareDetailViewController::setupTableView() {
    auto css = QMStyleSheet::currentStyleSheet();
    const CGFloat width = view()->bounds().size.width;
    const CGFloat cover = coverHeight(width);

    bgView = std::make_shared<UIImageView>(UIImage::imageNamed("common_default_photo"));
    markView(*bgView, QMLessonDetailIds::cover);
    bgView->contentMode = UIViewContentMode::Center;
    bgView->setClipsToBounds(true);
    bgView->setBackgroundColor(css->color_8);
    bgView->setFrame({0, 0, width, cover});
    auto topShade = std::make_shared<UIImageView>(UIImage::imageNamed("img_bg_top"));
    topShade->setFrame({0, 0, width, 80});
    topShade->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleBottomMargin;
    bgView->addSubview(topShade);
    auto bottomShade = std::make_shared<UIImageView>(UIImage::imageNamed("img_bg_bottom"));
    bottomShade->setFrame({0, cover - 80, width, 80});
    bottomShade->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin;
    bgView->addSubview(bottomShade);
    titleLabel = std::make_shared<UILabel>();
    markView(*titleLabel, QMLessonDetailIds::title);
    titleLabel->setNumberOfLines(2);
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(UIColor::whiteColor());
    titleLabel->setFrame({15, cover - 15 - 40, width - 30, 40});
    titleLabel->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin;
    bgView->addSubview(titleLabel);

    introduceView = QMCoursewareDetailIntroduceView::create(showTeacher);
    markView(*introduceView, QMLessonDetailIds::introduction);
    introduceView->setDelegate(self<QMCoursewareDetailViewController>());
    introduceView->setFrame({0, cover, width, introduceView->frame().size.height});

    headerView = std::make_shared<UIView>(CGRect{0, 0, width, cover + introduceView->frame().size.height});
    markView(*headerView, QMLessonDetailIds::header);
    headerView->addSubview(bgView);
    headerView->addSubview(introduceView);

    // Under the bar: the cover starts at the top of the screen.
    CGRect frame = view()->bounds();
    frame.origin.y -= 64;
    frame.size.height += 64;
    tableView = std::make_shared<UITableView>(frame, UITableViewStyle::Plain);
    markView(*tableView, QMLessonDetailIds::comments);
    tableView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    // The last comment stays clear of the bottom button.
    tableView->setContentInset({0, 0, kBottomButtonHeight, 0});
    tableView->setTableHeaderView(headerView);
    tableView->setDataSourceAndDelegate(self<QMCoursewareDetailViewController>());
    view()->addSubview(tableView);
    footer = RefreshFooter::footerWithRefreshingBlock(
        guarded(this, [](QMCoursewareDetailViewController& s) { s.footerRereshing(); }));
    markView(*footer, QMLessonDetailIds::loadMoreFooter);
    UIScrollView_Refresh::setFooter(tableView, footer);
}

void QMCoursewareDetailViewController::setupBottomButton() {
    auto css = QMStyleSheet::currentStyleSheet();
    bottomButton = std::make_shared<QMCoursewareDetailPurchaseButton>();
    markView(*bottomButton, QMLessonDetailIds::bottomButton);
    bottomButton->setTitle(std::string(kBuyTitle), UIControlStateNormal);
    bottomButton->setTitle(std::string(kStartTitle), UIControlStateSelected);
    bottomButton->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    bottomButton->setBackgroundImage(UIImage_Color::imageWithColor(css->colorOfGreenButtonNormal), UIControlStateNormal);
    bottomButton->setBackgroundImage(UIImage_Color::imageWithColor(css->colorOfGreenButtonHightlighted), UIControlStateHighlighted);
    bottomButton->setBackgroundImage(UIImage_Color::imageWithColor(css->colorOfGreenButtonDisabled), UIControlStateDisabled);
    bottomButton->titleLabel()->setFont(css->fontOfH2);
    bottomButton->addTarget(self<QMCoursewareDetailViewController>(), &QMCoursewareDetailViewController::bottomButtonClick,
                            UIControlEventTouchUpInside);
    view()->addSubview(bottomButton);
}

void QMCoursewareDetailViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    bottomButton->setFrame({0, b.size.height - kBottomButtonHeight, b.size.width, kBottomButtonHeight});
}

void QMCoursewareDetailViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    scrollViewDidScroll(*tableView);
}

void QMCoursewareDetailViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    scrollViewDidScroll(*tableView);
}

void QMCoursewareDetailViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    applyBarStyle(false);
}

void QMCoursewareDetailViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    if (&scrollView != tableView.get()) return;
    const CGFloat width = view()->bounds().size.width;
    const CGFloat cover = coverHeight(width);
    const CGFloat y = scrollView.contentOffset().y;
    // The cover keeps to the top edge: pulled down it stretches, pushed up it shrinks.
    CGRect frame = bgView->frame();
    frame.origin.y = y;
    frame.size.height = cover - y;
    bgView->setFrame(frame);
    applyBarStyle(coverShown_ && cover - y - 64 >= 0);
}

void QMCoursewareDetailViewController::applyBarStyle(bool clear) {
    setClearNavigationBar(clear);
    shareButton->setImage(UIImage::imageNamed(clear ? "share_white" : "share_grey"), UIControlStateNormal);
    for (const auto& item : navigationItem()->leftBarButtonItems())
        if (auto button = std::dynamic_pointer_cast<UIButton>(item->customView))
            button->setImage(UIImage::imageNamed(clear ? "common_back_white" : "common_back_gray"), UIControlStateNormal);
    if (clear) setNavgationbarTitleColorToWhite();
    else setNavgationbarTitleColorToDefault();
}

// ---- loading

void QMCoursewareDetailViewController::queryCourseInfo() {
    startProgressHUD();
    QMCoursewareDetailServer::getCoursewareDetailWithID(
        ID.empty() ? std::nullopt : std::optional<std::string>(ID),
        lessonID.empty() ? std::nullopt : std::optional<std::string>(lessonID),
        guarded(this, [](QMCoursewareDetailViewController& s, const QMReply<QMCoursewareDetailModel>& reply) {
            s.stopProgressHUD();
            auto lesson = reply.ok() ? reply.model : nullptr;
            if (lesson) {
                s.detailData = lesson;
                if (!lesson->title.empty()) s.showDetail(lesson);
            }
            s.queryCommentList();
        }),
        guarded(this, [](QMCoursewareDetailViewController& s, const QMNetReply& failure) {
            s.stopProgressHUD();
            logLessonFailure("lesson detail", failure.error);
            s.queryCommentList();
        }));
}

void QMCoursewareDetailViewController::showDetail(const std::shared_ptr<QMCoursewareDetailModel>& lesson) {
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(
        bgView, lesson->cover, nullptr,
        guarded(this, [](QMCoursewareDetailViewController& s, const std::shared_ptr<UIImage>& image, const std::optional<NSError>&,
                         ImageCacheType, const std::string&) {
            s.coverShown_ = image != nullptr;
            if (s.tableView) s.scrollViewDidScroll(*s.tableView);
        }));
    titleLabel->setText(lesson->title);
    bottomButton->setSelected(lesson->isBuy == 1);
    if (showTeacher && (lesson->state == 2 || lesson->state == 3)) bottomButton->setHidden(true);
    introduceView->setItem(lesson);
    if (lesson->buyStatus == 1) {
        bottomButton->setEnabled(true);
        bottomButton->setTitle(std::string(kBuyTitle), UIControlStateNormal);
        bottomButton->setSelected(lesson->isBuy == 1);
    } else if (lesson->isBuy == 0) {
        // Withdrawn and not bought; a bought lesson keeps its start button.
        bottomButton->setTitle(std::string(kWithdrawnTitle), UIControlStateNormal);
        bottomButton->setEnabled(false);
    }
}

std::vector<std::shared_ptr<QMCoursewareDetailCommentModel>> QMCoursewareDetailViewController::shownComments(
    const std::vector<std::shared_ptr<QMCoursewareDetailCommentModel>>& comments) {
    std::vector<std::shared_ptr<QMCoursewareDetailCommentModel>> shown;
    for (const auto& comment : comments) {
        if (comment->content.empty()) continue;
        QMCoursewareDetailListCell::cellWithTableView(*tableView)->setItem(comment);
        shown.push_back(comment);
    }
    return shown;
}

void QMCoursewareDetailViewController::queryCommentList() {
    QMCoursewareDetailServer::getCoursewareDetailCommentListWithParamters(
        QMLessonPageParams{.lessonId = lessonID, .start = "0", .rows = std::to_string(kPageRows)},
        guarded(this, [](QMCoursewareDetailViewController& s, const QMReply<QMList<QMCoursewareDetailCommentModel>>& reply) {
            if (reply.ok() && reply.list) {
                s.commentList = s.shownComments(reply.rows());
                s.tableView->reloadData();
                // The list starts over (a purchase loads the page again): so do the offset and
                // the footer, or the next pull would skip the pages already read.
                s.start = 0;
                if (long(reply.list->size()) < kPageRows) s.footer->endRefreshingWithNoMoreData();
                else s.footer->resetNoMoreData();
            } else if (!reply.ok()) {
                s.showHUDHintWithText(reply.msg.value_or(""));
            }
            s.refreshMemberList();
        }),
        guarded(this, [](QMCoursewareDetailViewController& s, const QMNetReply& failure) {
            logLessonFailure("lesson comments", failure.error);
            s.refreshMemberList();
        }));
}

void QMCoursewareDetailViewController::refreshMemberList() {
    QMCoursewareDetailServer::getLessionJoinListWithParamters(
        QMLessonPageParams{.lessonId = lessonID, .start = "0", .rows = std::to_string(kPageRows)},
        guarded(this, [](QMCoursewareDetailViewController& s, const QMReply<QMList<QMCoursewareDetailJoinMemberModel>>& reply) {
            if (reply.ok() && reply.list) {
                auto members = reply.rows();
                if (long(members.size()) > kShownBuyers) members.resize(std::size_t(kShownBuyers));
                s.joinMemberList = members;
                s.introduceView->setJoinMembers(s.joinMemberList);
            } else if (!reply.ok()) {
                s.showHUDHintWithText(reply.msg.value_or(""));
            }
            s.tableView->reloadData();
        }),
        guarded(this, [](QMCoursewareDetailViewController& s, const QMNetReply& failure) {
            logLessonFailure("lesson buyers", failure.error);
            s.tableView->reloadData();
        }));
}

void QMCoursewareDetailViewController::footerRereshing() {
    // Only a page that arrived moves the offset: a failed or refused one is asked for again.
    const long next = start + kPageRows;
    QMCoursewareDetailServer::getCoursewareDetailCommentListWithParamters(
        QMLessonPageParams{.lessonId = lessonID, .start = std::to_string(next), .rows = std::to_string(kPageRows)},
        guarded(this, [next](QMCoursewareDetailViewController& s, const QMReply<QMList<QMCoursewareDetailCommentModel>>& reply) {
            s.footer->endRefreshing();
            if (!reply.ok()) {
                s.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            if (!reply.list) return;
            s.start = next;
            auto page = s.shownComments(reply.rows());
            s.commentList.insert(s.commentList.end(), page.begin(), page.end());
            s.tableView->reloadData();
            if (long(reply.list->size()) < kPageRows) s.footer->endRefreshingWithNoMoreData();
        }),
        guarded(this, [](QMCoursewareDetailViewController& s, const QMNetReply& failure) {
            s.footer->endRefreshing();
            logLessonFailure("lesson comments page", failure.error);
        }));
}

// ---- table

NSInteger QMCoursewareDetailViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return NSInteger(commentList.size());
}

std::shared_ptr<UITableViewCell> QMCoursewareDetailViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                  const NSIndexPath& at) {
    auto cell = QMCoursewareDetailListCell::cellWithTableView(table);
    if (at.row >= 0 && at.row < NSInteger(commentList.size())) cell->setItem(commentList[std::size_t(at.row)]);
    return cell;
}

std::optional<CGFloat> QMCoursewareDetailViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& at) {
    if (at.row < 0 || at.row >= NSInteger(commentList.size())) return 0;
    return commentList[std::size_t(at.row)]->cellHeight;
}

// ---- introduction block

void QMCoursewareDetailViewController::introduceViewDidClickSwitchButton(bool) {
    MobClick::event("course_coursedetail", {{"click", "introduce"}});
    const CGFloat width = view()->bounds().size.width;
    CGRect frame = headerView->frame();
    frame.size.height = coverHeight(width) + introduceView->frame().size.height;
    headerView->setFrame(frame);
    UIView::animateWithDuration(
        0.5, 0, 1.0, 5.0, UIViewAnimationOptionCurveEaseIn,
        guarded(this, [](QMCoursewareDetailViewController& s) { s.tableView->setTableHeaderView(s.headerView); }), nullptr);
}

void QMCoursewareDetailViewController::introduceViewDidClickCourseware() {
    MobClick::event("course_coursedetail", {{"click", "courseware"}});
    const bool bought = detailData && detailData->isBuy == 1;
    if (!bought && !myBoughtCourse) {
        showLessonAlert("提示", "请购买课程后查看全部课件");
        return;
    }
    auto slides = std::make_shared<QMCoursewarePPTViewController>();
    slides->setDownloadPath(detailData ? detailData->filePath : std::string());
    if (auto nav = navigationController()) nav->pushViewController(slides, true);
}

void QMCoursewareDetailViewController::introduceViewDidClickCoursewareImages(const std::vector<std::string>& images, NSInteger index) {
    std::vector<std::shared_ptr<QMPhotosViewerModel>> photos;
    for (const auto& address : images) {
        auto photo = std::make_shared<QMPhotosViewerModel>();
        photo->icon = address;
        photos.push_back(photo);
    }
    if (photos.empty()) return;
    auto viewer = std::make_shared<QMPhotosViewerViewController>(std::move(photos), static_cast<unsigned long>(std::max(index, 0L)));
    if (auto nav = navigationController()) nav->pushViewController(viewer, true);
}

void QMCoursewareDetailViewController::introduceViewDidClickTeacher() {
    auto teacher = QMRouter::to<QMTeachersRoutes>()->foreignTeacher(detailData ? long(detailData->tchID) : 0, false);
    if (auto nav = navigationController()) nav->pushViewController(teacher, true);
}

void QMCoursewareDetailViewController::introduceViewDidClickMemberList() {
    MobClick::event("course_coursedetail", {{"click", "purchasenumber"}});
    auto buyers = std::make_shared<QMCoursewareJoinMembersViewController>();
    buyers->setLessonID(lessonID);
    if (auto nav = navigationController()) nav->pushViewController(buyers, true);
}

// ---- bottom button: buying

void QMCoursewareDetailViewController::bottomButtonClick(const std::shared_ptr<Object>&) {
    if (!QMLoginManager::sharedManager().hasLogin()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<QMCoursewareDetailViewController>());
        return;
    }
    if (bottomButton->isSelected()) {
        const bool microphone = canRecord();
        const bool camera = canTakePhoto();
        if (microphone && camera) {
            startCourseware();
            return;
        }
        // The alerts only inform; the start ends here.
        dispatch_async(dispatch_get_main_queue(), [microphone, camera] {
            if (!microphone) showLessonAlert("提示", "请在:设置-隐私-麦克风 里面把英语Tovimo的麦克风权限打开");
            if (!camera) showLessonAlert("提示", "请在:设置-隐私-相机 里面把英语Tovimo的相机权限打开");
        });
        return;
    }
    MobClick::event(isFromPersonHomePage ? "potrait_info_course_purchase" : "teacher_course_purchase");
    auto confirm = std::make_shared<UIAlertView>(
        kBuyTitle, format("即将从你的Tovimo余额中扣除%@元购买课程，是否确认支付？", detailData ? detailData->price : std::string()),
        nullptr, std::string("取消"));
    confirm->addButtonWithTitle("确定", guarded(this, [](QMCoursewareDetailViewController& s) { s.buyCourseware(); }));
    confirm->show();
}

void QMCoursewareDetailViewController::buyCourseware() {
    MobClick::event("teacher_course_purchase_determine");
    QMLessonJoinParams parameters{.lessonId = lessonID};
    if (detailData) parameters.teacherId = detailData->tchID;
    startProgressHUD();
    QMCoursewareDetailServer::buyCoursewareWithParamters(
        parameters,
        guarded(this, [](QMCoursewareDetailViewController& s, const QMReply<QMRawData>& reply) {
            s.stopProgressHUD();
            s.showPurchaseAnswer(reply.status, reply.msg, reply.json());
        }),
        guarded(this, [](QMCoursewareDetailViewController& s, const QMNetReply& failure) {
            s.stopProgressHUD();
            logLessonFailure("lesson purchase", failure.error);
        }));
}

void QMCoursewareDetailViewController::showPurchaseAnswer(long status, const QMNetMessage& msg, const Json& answer) {
    if (status != 1) {
        showHUDHintWithText(msg.value_or(""));
        return;
    }
    if (integerValue(jsonAt(answer, "is_buy")) == 1) {
        queryCourseInfo();
        showHUDHintWithText("购买成功");
        return;
    }
    const Json& errorType = jsonAt(answer, "error_type");
    const long refusal = integerValue(errorType);
    if (refusal == 1) {
        auto lowBalance = std::make_shared<UIAlertView>("提示", "你的Tovimo余额不足，请充值！", nullptr, std::string("取消"));
        lowBalance->addButtonWithTitle("去充值", guarded(this, [](QMCoursewareDetailViewController& s) {
            auto recharge = QMRouter::to<QMWalletRoutes>()->recharge(QMRechargeOpening{});
            if (auto nav = s.navigationController(); nav && recharge) nav->pushViewController(recharge, true);
        }));
        lowBalance->show();
    } else if (refusal == 0) {
        std::make_shared<UIAlertView>("提示", msg.value_or(""), nullptr, std::string("取消"))->show();
    }
}

// ---- the lesson call

bool QMCoursewareDetailViewController::canRecord() { return QMTeacherCallDriver::canRecord(); }

bool QMCoursewareDetailViewController::canTakePhoto() { return QMTeacherCallDriver::canTakePhoto(); }

void QMCoursewareDetailViewController::startCourseware() {
    MobClick::event("course_startclass");
    if (Reachability::sharedManager()->networkReachabilityStatus() == NetworkReachabilityStatus::NotReachable) {
        showHUDHintWithText(QMLocalization::stringForKey("mysetting_NoNetWork"));
        return;
    }
    QMTeacherEndpoints::ForeignCheckCallParams parameters;
    if (detailData) {
        parameters.teacherId = std::to_string(detailData->tchID);
        parameters.lessonId = detailData->courseID;
    }
    callListModel = std::make_shared<BVChatListModel>();
    startProgressHUD();
    callingServer->postForeignTeachercallingCheckAll(
        parameters,
        guarded(this, [](QMCoursewareDetailViewController& s, const QMReply<QMForeignTeacherCheckModel>& reply) {
            auto check = reply.ok() ? reply.model : nullptr;
            if (check && check->callStatus == 1) {
                s.callWithCheck(*check);
                return;
            }
            s.stopProgressHUD();
            s.showHUDHintWithText(reply.msg.value_or(""));
        }),
        guarded(this, [](QMCoursewareDetailViewController& s, const QMNetReply&) {
            s.stopProgressHUD();
            s.showHUDErrorMessage(QMLocalization::stringForKey("tel_failure"));
        }));
}

void QMCoursewareDetailViewController::callWithCheck(const QMForeignTeacherCheckModel& check) {
    const QMCoursewareDetailModel empty;
    const auto& lesson = detailData ? *detailData : empty;
    auto& call = *callListModel;
    call.targetUId = format("%zi", static_cast<long>(lesson.tchID));
    call.targetUcid = lesson.uc_id;
    call.targetAvatarUrl = lesson.avatar;
    call.targetNickname = lesson.nickname;
    call.myUId = QMLoginUser::userID();
    call.myUCID = QMLoginUser::commonUId();
    call.myNickname = QMLoginUser::nickname();
    call.myAvatarUrl = QMLoginUser::avatar();
    call.time = check.seconds;
    call.restTime = check.seconds;
    call.isFreeChat = check.isAttend;
    call.courseID = std::to_string(lesson.courseID);
    call.courseName = lesson.title;
    call.courseDownloadUrl = lesson.filePath;
    dowloadCourseCards();
}

void QMCoursewareDetailViewController::dowloadCourseCards() {
    if (!downloadFileManager) downloadFileManager = QMMCDownloadFileManager::initWithDownloadPath();
    downloadFileManager->success = guarded(this, [](QMCoursewareDetailViewController& s, const std::string& path) {
        s.stopProgressHUD();
        Log::info("dowloadCourseCards filePath: %@", path);
        s.unpackCards(path);
    });
    downloadFileManager->failureError = guarded(this, [](QMCoursewareDetailViewController& s) {
        s.stopProgressHUD();
        s.showHUDHintWithText(kCardsDownloadFailed);
    });
    downloadFileManager->downloadRecordFile(callListModel ? callListModel->courseDownloadUrl.value_or("") : std::string());
}

void QMCoursewareDetailViewController::unpackCards(const std::string& archivePath) {
    const auto unpacked = QMMCCacheManager::zipArchive(archivePath);
    if (unpacked.status != 1 || unpacked.paths.empty() || !callListModel) {
        showHUDHintWithText(kCardsUnpackFailed);
        return;
    }
    callListModel->cardImagePaths = unpacked.paths;
    if (videoTalkLogicHandler) videoTalkLogicHandler->startVideoTalkWithChatListModel(callListModel);
}

std::shared_ptr<UINavigationController> QMCoursewareDetailViewController::currentNavigationViewController() {
    return navigationController();
}

std::shared_ptr<UIViewController> QMCoursewareDetailViewController::superViewController() {
    return self<QMCoursewareDetailViewController>();
}

void QMCoursewareDetailViewController::showHintWithText(const std::string& text) { showHUDHintWithText(text); }

void QMCoursewareDetailViewController::startLoadingView(const std::string& text) { startProgressHUDWithText(text); }

void QMCoursewareDetailViewController::stopLoadingView() { stopProgressHUD(); }

void QMCoursewareDetailViewController::startLoadingViewWithText(const std::string& text) { startProgressHUDWithText(text); }

// ---- sharing

void QMCoursewareDetailViewController::shareClick(const std::shared_ptr<Object>&) {
    if (isFromPersonHomePage) MobClick::event("potrait_info_course_purchase_share");
    const std::vector<std::string> titles = {"微信好友", "微信朋友圈", "新浪微博", "QQ好友", "QQ空间", "小组"};
    std::vector<std::shared_ptr<UIImage>> pictures;
    for (const char* name : {"share_btn_wechat", "share_btn_moments", "share_btn_weibo", "share_btn_qq", "share_btn_qzone", "share_group"})
        pictures.push_back(UIImage::imageNamed(name));
    QMSharePanelItems items{"分享至", titles, pictures};
    shareView = QMRouter::to<QMPublishRoutes>()->sharePanel(items, nullptr, guarded(this, [](QMCoursewareDetailViewController& s, long index) {
        s.shareView = nullptr;
        s.shareToTarget(index);
    }));
}

void QMCoursewareDetailViewController::shareToTarget(long index) {
    static const char* const kTargets[] = {"wechat", "friendgroup", "weibo", "qq", "qqzone", "sharetogroup"};
    if (index < 0 || index > 5) {
        MobClick::event("user_interface_share", {{"S", "sharecancel"}});
        return;
    }
    MobClick::event("course_share", {{"s", kTargets[index]}});
    if (index == 5) {
        auto picker = QMRouter::to<QMGroupsRoutes>()->groupPicker(QMGroupPickerOpening{.delegate = self<QMCoursewareDetailViewController>()});
        if (auto nav = navigationController(); nav && picker) nav->pushViewController(picker, true);
        return;
    }
    const QMCoursewareDetailModel empty;
    const auto& lesson = detailData ? *detailData : empty;
    auto content = std::make_shared<QMCommonShareContent>();
    content->dataType = 2;
    content->title = lesson.headline;
    content->desc = lesson.title;
    if (auto avatar = lesson.avatarImage()) content->thumbnailData = UIImagePNGRepresentation(avatar);
    content->webpageUrl = lesson.shareUrl;
    if (index == 4) content->desc = format("%@ 作品（来自英语Tovimo)", lesson.title);
    QMCommonShare::sharedInstance()->shareContent(content, index + 3, guarded(this, [](QMCoursewareDetailViewController& s, long code, const std::string&) {
        if (code == 1) s.showHUDHintWithText("分享成功");
        else if (code == 4) s.showHUDHintWithText("您的手机不支持分享到该APP");
    }));
}

void QMCoursewareDetailViewController::groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController&,
                                                                                const std::shared_ptr<QMHotGroupModel>& group) {
    if (!group) return;
    const QMCoursewareDetailModel empty;
    const auto& lesson = detailData ? *detailData : empty;
    auto message = QMMessageBaseModel::groupCard(*group, kLessonCardType);
    auto& im = *message->imMessage;
    im.dataUrl = lesson.avatar;
    // The whole 64-bit id: the card must open this lesson, not one whose id shares its low bits.
    im.dataId = std::to_string(lesson.courseID);
    im.dataName = format("快来和%@老师一起学英语吧！&%@", lesson.nickname, lesson.title);
    im.content = kLessonCardContent;
    // The hint follows the send's outcome: a card that never left is not reported as shared.
    QMIMManager::shareManager()->sendMessage(message->imMessage, kGroupConversation,
                                             guarded(this, [](QMCoursewareDetailViewController& s, long code, long, const std::string&) {
                                                 s.showHUDHintWithText(code == 0 ? "分享成功" : "分享失败");
                                             }));
}
