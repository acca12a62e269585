#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/device/DeviceInfo.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/MoviePlayerViewController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/kit/WebImage.h"
#include "src/foundation/screens/QMCommonViewControllerIds.h"
#include "src/foundation/categories/NSString+plus.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/categories/UIImage+Enhanced.h"
#include "src/foundation/controls/QMUIButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/foundation/web/QMPhotosViewerModel.h"
#include "src/foundation/web/QMPhotosViewerViewController.h"
#include "src/foundation/routes/QMLessonsRoutes.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/foundation/routes/QMTeacherChatRoutes.h"
#include "src/teachers/api/QMCallingModels.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMWalletRoutes.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/teachers/api/QMActionService.h"
#include "src/teachers/api/QMCallingServer.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/api/QMForeignerTeacherModel.h"
#include "src/teachers/api/QMMyTeacherInfoServer.h"
#include "src/teachers/api/QMAppReviewStatus.h"
#include "src/teachers/api/QMTeacherDetailModel.h"

namespace {
constexpr const char* kCourseCellIdentifier = "kCourseTableViewCell";
const QMTeacherDetailDataModel& emptyRecord() {
    static const QMTeacherDetailDataModel empty;
    return empty;
}
std::string freeCallButtonFlagKey() {
    return format("%@%@", "isAttendFreeChatCallButton", QMLoginUser::userID().value_or(""));
}
}  // namespace

void BVForeignTeacherInfoViewController::initControllerWithParameters(const Json& parameters) {
    teacherId = integerValue(jsonAt(parameters, "tch_id"));
}

// ---- life cycle

void BVForeignTeacherInfoViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->navigationBar()->setTintColor(UIColor::blackColor());
    view()->setBackgroundColor(UIColor_Hex::colorWithHex(0xefefef));
    callServer = std::make_shared<QMCallingServer>();
    actionService = std::make_shared<QMActionService>();
    teacherCourseModel = std::make_shared<QMTeacherCourseListModel>();

    messageButton = QMUIButton::rightButtonItem(QMLocalization::stringForKey("chat_with_somebody"),
                                                TargetAction::block(guarded(this, [](BVForeignTeacherInfoViewController& s) {
                                                    s.onMessageButton();
                                                })));
    markView(*messageButton, BVForeignTeacherInfoIds::messageButton);
    messageButton->setTitle("", UIControlStateNormal);
    messageButton->setImage(UIImage::imageNamed("teacher_btn_sms"), UIControlStateNormal);
    messageButton->setImage(UIImage::imageNamed("message_disabled_icon"), UIControlStateDisabled);
    messageButton->setImage(UIImage::imageNamed("message_selected_icon"), UIControlStateSelected);
    messageButton->setEnabled(false);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(messageButton));

    // Nothing posts "mobEvent"; a free call taken from this button would be remembered here.
    NSNotificationCenter::defaultCenter().addObserver(shared_from_this(), "mobEvent", [this](const NSNotification&) {
        if (chatButton && chatButton->titleForState(UIControlStateNormal).value_or("") == QMLocalization::stringForKey("freeChat")) {
            auto defaults = NSUserDefaults::standardUserDefaults();
            defaults->setBool(true, freeCallButtonFlagKey());
            defaults->synchronize();
        }
    });
    setClearNavigationBar(true);
}

void BVForeignTeacherInfoViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    setClearNavigationBar(true);
    if (teacherDisuccssView) {
        teacherDisuccssView->refreshGetData();
        teacherDisuccssView->getTeacherComments();
    }
    loadTeacherPage();
    updateNavigationBarForOffset(tableView ? tableView->contentOffset().y : 0);
}

void BVForeignTeacherInfoViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
    setClearNavigationBar(false);
    UIApplication::sharedApplication().setStatusBarHidden(false);
    setNavgationbarTitleColorToDefault();
}

void BVForeignTeacherInfoViewController::viewDidLayoutSubviews() {
    const CGRect b = view()->bounds();
    // The table reaches up behind the clear bar.
    if (tableView) tableView->setFrame({0, -64, b.size.width, b.size.height + 64});
    if (chatButton) chatButton->setFrame({0, b.size.height - kCallButtonHeight, b.size.width, kCallButtonHeight});
}

// ---- loading

void BVForeignTeacherInfoViewController::loadTeacherPage() {
    freeCallTitleThen(guarded(this, [](BVForeignTeacherInfoViewController& s) { s.sendPageRequests(); }));
}

void BVForeignTeacherInfoViewController::freeCallTitleThen(std::function<void()> next) {
    if (NSUserDefaults::standardUserDefaults()->boolForKey(freeCallButtonFlagKey())) {
        buttonName = QMLocalization::stringForKey("start_chat");
        next();
        return;
    }
    actionService->isAttendFreeChatActionWithParam(
        guarded(this, [next](BVForeignTeacherInfoViewController& s, const QMReply<QMActionModel>& reply) {
            const bool open = reply.ok() && reply.model && reply.model->is_attend == 0;
            s.buttonName = QMLocalization::stringForKey(open ? "freeChat" : "start_chat");
            next();
        }),
        guarded(this, [next](BVForeignTeacherInfoViewController& s, const QMNetReply&) {
            s.buttonName = QMLocalization::stringForKey("start_chat");
            next();
        }));
}

void BVForeignTeacherInfoViewController::sendPageRequests() {
    const QMTeacherEndpoints::TeacherParams parameters{format("%ld", teacherId)};
    startProgressHUD();
    QMMyTeacherInfoServer::getTeacherInfo(
        parameters,
        guarded(this, [](BVForeignTeacherInfoViewController& s, const QMReply<QMTeacherDetailModel>& reply) {
            s.stopProgressHUD();
            s.receiveDetail(reply.model);
        }),
        guarded(this, [](BVForeignTeacherInfoViewController& s, const QMNetReply&) {
            s.stopProgressHUD();
            s.showHUDHintWithText(QMLocalization::stringForKey("mysetting_NoNetWork"));
        }));
    QMMyTeacherInfoServer::queryTeacherCourseWithParamters(
        parameters,
        guarded(this, [](BVForeignTeacherInfoViewController& s, const QMReply<QMTeacherCourseListModel>& reply) {
            s.stopProgressHUD();
            if (!reply.ok()) {
                s.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            auto lesson = reply.model;
            if (!lesson || lesson->ID.empty()) return;
            s.teacherCourseModel = lesson;
            s.showCourse = true;
            if (s.tableView) s.tableView->reloadData();
        }),
        guarded(this, [](BVForeignTeacherInfoViewController& s, const QMNetReply&) {
            s.stopProgressHUD();
            s.showHUDHintWithText(QMLocalization::stringForKey("mysetting_NoNetWork"));
        }));
}

void BVForeignTeacherInfoViewController::receiveDetail(const std::shared_ptr<QMTeacherDetailModel>& detail) {
    teacherDetailModel = detail;
    teacherDetailDataModel = detail ? detail->dataModel : nullptr;
    const auto& record = teacherDetailDataModel ? *teacherDetailDataModel : emptyRecord();
    setTitle(record.nickname);
    buildReviewsView();
    if (!tableView) {
        buildHeader();
        buildTable();
    } else {
        chatButton->setTitle(buttonName, UIControlStateNormal);
    }
    // Offline or busy: no call; a later load never turns the button on again.
    if (record.is_online == 0 || record.is_online == 2) {
        chatButton->setEnabled(false);
        chatButton->adjustsImageWhenHighlighted = false;
    }
    tableView->reloadData();
    updateNavigationBarForOffset(tableView->contentOffset().y);
}

void BVForeignTeacherInfoViewController::buildReviewsView() {
    teacherDisuccssView = std::make_shared<BVTeacherDiscussView>(view()->bounds());
    teacherDisuccssView->setTeacherId(teacherId);
    teacherDisuccssView->tableViewHeight = view()->bounds().size.height - 40;
    teacherDisuccssView->setDelegate(self<BVForeignTeacherInfoViewController>());
    teacherDisuccssView->getTeacherComments();
}

void BVForeignTeacherInfoViewController::buildHeader() {
    teachHeadView = BVTeacherInfoHeaderCell::create();
    markView(*teachHeadView, BVForeignTeacherInfoIds::header);
    if (!QMAppNotReviewStatus()) {
        teachHeadView->priceMinutes->setHidden(true);
        teachHeadView->picnumLabel->setHidden(true);
    }
    const bool personPage = teacherDetailDataModel && teacherDetailDataModel->hasPersonPage();
    if (!personPage) {
        teachHeadView->bottomButton->setHidden(true);
        teachHeadView->bottomButton->userInteractionEnabled = false;
    }
    teachHeadView->setFrame({0, 0, view()->bounds().size.width, personPage ? CGFloat(260) : CGFloat(220)});
    teachHeadView->delegate = self<BVForeignTeacherInfoViewController>();
    teachHeadView->setHeadViewData(teacherDetailDataModel);
    teachHeadView->tapHeadBlock = guarded(this, [](BVForeignTeacherInfoViewController& s) { s.showPhotos(); });
    teachHeadView->toTovimoController = guarded(this, [](BVForeignTeacherInfoViewController& s) { s.toPersonPage(); });
}

void BVForeignTeacherInfoViewController::buildTable() {
    auto css = QMStyleSheet::currentStyleSheet();
    const CGRect b = view()->bounds();
    tableView = std::make_shared<UITableView>(CGRect{0, -64, b.size.width, b.size.height + 64}, UITableViewStyle::Grouped);
    markView(*tableView, BVForeignTeacherInfoIds::table);
    tableView->separatorInset = {0, 70, 0, 0};
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setBackgroundColor(css->colorOfBackground);
    tableView->setTableHeaderView(teachHeadView);
    tableView->setDataSourceAndDelegate(self<BVForeignTeacherInfoViewController>());
    view()->addSubview(tableView);

    chatButton = std::make_shared<UIButton>(CGRect{0, b.size.height - kCallButtonHeight, b.size.width, kCallButtonHeight});
    markView(*chatButton, BVForeignTeacherInfoIds::callButton);
    chatButton->setBackgroundImage(UIImage_Color::imageWithColor(css->colorOfGreenButtonNormal), UIControlStateNormal);
    chatButton->setBackgroundImage(UIImage_Color::imageWithColor(css->colorOfGreenButtonHightlighted), UIControlStateHighlighted);
    chatButton->setBackgroundImage(UIImage_Color::imageWithColor(css->colorOfGreenButtonDisabled), UIControlStateDisabled);
    chatButton->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    chatButton->titleLabel()->setFont(css->fontOfH2);
    chatButton->setTitle(buttonName, UIControlStateNormal);
    chatButton->addTarget(self<BVForeignTeacherInfoViewController>(), &BVForeignTeacherInfoViewController::onVideoChattingButton,
                          UIControlEventTouchUpInside);
    view()->addSubview(chatButton);

    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](BVForeignTeacherInfoViewController& s) {
        s.footerRereshing();
    }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
    refreshFooter->setHidden(true);

    auto footer = std::make_shared<UIView>(CGRect{0, 0, BVUtil::screenWidth(), 40});
    footer->setBackgroundColor(view()->backgroundColor());
    tableView->setTableFooterView(footer);

    if (QMRouter::has<QMLessonsRoutes>())
        tableView->registerClass(kCourseCellIdentifier,
                                 [](const std::string& id) { return QMRouter::to<QMLessonsRoutes>()->featuredLessonRow(id); });
    else tableView->registerClass<UITableViewCell>(kCourseCellIdentifier);
    tableView->registerClass(QMTeacherIntroDuctionTableViewCell::kReuseIdentifier, [](const std::string& identifier) {
        return std::make_shared<QMTeacherIntroDuctionTableViewCell>(identifier);
    });
}

// ---- reviews

void BVForeignTeacherInfoViewController::footerRereshing() {
    if (teacherDisuccssView) teacherDisuccssView->getTeacherComments();
    refreshFooter->endRefreshing();
}

void BVForeignTeacherInfoViewController::didReceiveCommentMsg(
    const std::optional<std::vector<std::shared_ptr<QMTeacherCommentsDataModel>>>& page) {
    if (!refreshFooter) return;
    if (!page) {
        refreshFooter->setHidden(true);
        return;
    }
    const std::size_t n = page->size();
    refreshFooter->setHidden(n <= 9);
    if (n > 9) refreshFooter->resetNoMoreData();
    else refreshFooter->endRefreshingWithNoMoreData();
    if (tableView) tableView->reloadData();
}

// ---- where the page leads

void BVForeignTeacherInfoViewController::showPhotos() {
    const auto& record = teacherDetailDataModel ? *teacherDetailDataModel : emptyRecord();
    std::vector<std::shared_ptr<QMPhotosViewerModel>> photos;
    auto add = [&photos](const std::string& url) {
        auto photo = std::make_shared<QMPhotosViewerModel>();
        photo->icon = url;
        photos.push_back(photo);
    };
    if (NSString_plus::isKindOfURL(record.avatar)) add(record.avatar);
    for (const auto& pic : record.pics) add(pic);
    if (photos.empty()) return;
    if (auto nav = navigationController())
        nav->pushViewController(std::make_shared<QMPhotosViewerViewController>(photos, 0), true);
}

void BVForeignTeacherInfoViewController::toPersonPage() {
    auto nav = navigationController();
    if (!nav) return;
    if (isDubbingCenterEntrance) {
        nav->popViewControllerAnimated(true);
        return;
    }
    const auto& record = teacherDetailDataModel ? *teacherDetailDataModel : emptyRecord();
    nav->pushViewController(QMRouter::to<QMPeopleRoutes>()->anyPersonHomePage(record.tvm_id, true), true);
}

void BVForeignTeacherInfoViewController::didAudioIntroduce(const std::shared_ptr<UIView>&) {
    MobClick::event("Teacher_foreignerteacher_info", std::map<std::string, std::string>{{"click", "imforvideo"}});
    playIntroductionVideo();
}

void BVForeignTeacherInfoViewController::playIntroductionVideo() {
    const auto& record = teacherDetailDataModel ? *teacherDetailDataModel : emptyRecord();
    moviePlayer = std::make_shared<MoviePlayerViewController>(record.video);
    moviePlayer->controlStyle = MPMovieControlStyle::Fullscreen;
    moviePlayer->backgroundColor = UIColor::clearColor();
    moviePlayer->prepareToPlay();
    movieToken_ = NSNotificationCenter::defaultCenter().addObserver(
        MPMoviePlayerPlaybackDidFinishNotification, guarded(this, [](BVForeignTeacherInfoViewController& s, const NSNotification&) {
            s.movieToken_ = {};
            if (!s.moviePlayer) return;
            s.moviePlayer->dismissViewControllerAnimated(true, guarded(&s, [](BVForeignTeacherInfoViewController& screen) {
                if (screen.moviePlayer) screen.moviePlayer->stop();
                screen.moviePlayer.reset();
            }));
        }),
        moviePlayer);
    presentViewController(moviePlayer, true, nullptr);
    moviePlayer->view()->setFrame(view()->bounds());
    moviePlayer->play();
}

// ---- text chat

void BVForeignTeacherInfoViewController::onMessageButton() {
    if (!QMLoginManager::sharedManager().hasLogin()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<BVForeignTeacherInfoViewController>());
        return;
    }
    auto chat = QMRouter::to<QMTeacherChatRoutes>()->chat(getCurrentListModel(), false);
    if (!chat) return;
    chat->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(chat, true);
}

std::shared_ptr<BVChatListModel> BVForeignTeacherInfoViewController::getCurrentListModel() {
    const auto& record = teacherDetailDataModel ? *teacherDetailDataModel : emptyRecord();
    auto room = std::make_shared<BVChatRoomModel>();
    room->avatarUrl = record.avatar;
    room->nickname = record.nickname;
    room->tch_id = format("%zi", static_cast<long>(teacherId));
    room->uc_id = format("%zi", static_cast<long>(record.uc_id));
    room->type = "1";
    room->restTime = 0;
    room->limitTime = 0;
    auto context = std::make_shared<BVChatListModel>();
    context->targetAvatarUrl = room->avatarUrl;
    context->targetUId = room->tch_id;
    context->targetUcid = room->uc_id;
    context->targetNickname = room->nickname;
    context->restTime = static_cast<long long>(room->restTime);
    context->myUId = QMLoginUser::userID();
    context->myUCID = QMLoginUser::commonUId();
    context->myNickname = QMLoginUser::nickname();
    context->myAvatarUrl = QMLoginUser::avatar();
    return context;
}

// ---- call start

bool BVForeignTeacherInfoViewController::canRecord() { return BVVideoTalkLogicHandler::canRecord(); }

bool BVForeignTeacherInfoViewController::canTakePhoto() { return BVVideoTalkLogicHandler::canTakePhoto(); }

void BVForeignTeacherInfoViewController::initVideoTalkLogicHandler() {
    videoTalkLogicHandler = std::make_shared<BVVideoTalkLogicHandler>();
    videoTalkLogicHandler->delegate = self<BVForeignTeacherInfoViewController>();
}

void BVForeignTeacherInfoViewController::onVideoChattingButton(const std::shared_ptr<Object>&) {
    if (!QMLoginManager::sharedManager().hasLogin()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<BVForeignTeacherInfoViewController>());
        return;
    }
    const bool microphone = canRecord();
    const bool camera = canTakePhoto();
    if (microphone && camera) {
        if (chatButton->titleForState(UIControlStateNormal).value_or("") == QMLocalization::stringForKey("freeChat"))
            MobClick::event("free_talk_calling");
        chatButton->userInteractionEnabled = false;
        if (!videoTalkLogicHandler) initVideoTalkLogicHandler();
        callTeacher();
        return;
    }
    dispatch_async(dispatch_get_main_queue(), guarded(this, [microphone, camera](BVForeignTeacherInfoViewController& s) {
        auto me = s.self<BVForeignTeacherInfoViewController>();
        if (!microphone) {
            auto alert = std::make_shared<UIAlertView>("提示", "请在:设置-隐私-麦克风 里面把英语Tovimo的麦克风权限打开", me,
                                                       std::nullopt, std::vector<std::string>{"确定"});
            alert->tag = 0;
            alert->show();
        }
        if (!camera) {
            auto alert = std::make_shared<UIAlertView>("提示", "请在:设置-隐私-相机 里面把英语Tovimo的相机权限打开", me,
                                                       std::nullopt, std::vector<std::string>{"确定"});
            alert->tag = 0;
            alert->show();
        }
    }));
}

void BVForeignTeacherInfoViewController::giveTouchesBack() {
    if (auto nav = navigationController()) nav->navigationBar()->userInteractionEnabled = true;
    if (chatButton) chatButton->userInteractionEnabled = true;
}

void BVForeignTeacherInfoViewController::callTeacher() {
    MobClick::event("Teacher_foreignerteacher_info", std::map<std::string, std::string>{{"click", "calling"}});
    if (Reachability::sharedManager()->networkReachabilityStatus() == NetworkReachabilityStatus::NotReachable) {
        showHUDHintWithText(QMLocalization::stringForKey("mysetting_NoNetWork"));
        chatButton->userInteractionEnabled = true;
        return;
    }
    if (auto nav = navigationController()) nav->navigationBar()->userInteractionEnabled = false;
    const auto& record = teacherDetailDataModel ? *teacherDetailDataModel : emptyRecord();
    auto room = std::make_shared<QMChatRoomModel>();
    room->toUserId = format("%zi", static_cast<long>(teacherId));
    room->headImageURL = record.avatar;
    room->nickName = record.nickname;
    callListModel = std::make_shared<BVChatListModel>();
    startProgressHUD();
    callServer->postForeignTeachercallingCheckAll(
        QMTeacherEndpoints::ForeignCheckCallParams{.teacherId = room->toUserId},
        guarded(this, [](BVForeignTeacherInfoViewController& s, const QMReply<QMForeignTeacherCheckModel>& reply) {
            s.stopProgressHUD();
            auto check = reply.ok() ? reply.model : nullptr;
            if (check && check->callStatus == 1) {
                s.callTeacherWithCheckModel(check);
                return;
            }
            s.showHUDHintWithText(reply.msg.value_or(""));
            if (!check) s.chatButton->adjustsImageWhenHighlighted = false;
            s.giveTouchesBack();
        }),
        guarded(this, [](BVForeignTeacherInfoViewController& s, const QMNetReply&) {
            s.stopProgressHUD();
            s.showHUDHintWithText(QMLocalization::stringForKey("tel_failure"));
            s.giveTouchesBack();
        }));
}

void BVForeignTeacherInfoViewController::callTeacherWithCheckModel(const std::shared_ptr<QMForeignTeacherCheckModel>& check) {
    const auto& record = teacherDetailDataModel ? *teacherDetailDataModel : emptyRecord();
    if (!callListModel) callListModel = std::make_shared<BVChatListModel>();
    callListModel->myUId = QMLoginUser::userID();
    callListModel->myUCID = QMLoginUser::commonUId();
    callListModel->myNickname = QMLoginUser::nickname();
    callListModel->myAvatarUrl = QMLoginUser::avatar();
    callListModel->targetUId = format("%zi", static_cast<long>(record.tch_id));
    callListModel->targetUcid = format("%zi", static_cast<long>(record.uc_id));
    callListModel->targetAvatarUrl = record.avatar;
    callListModel->targetNickname = record.nickname;
    callListModel->time = check->seconds;
    callListModel->restTime = check->seconds;
    callListModel->isFreeChat = check->isAttend;
    const long long rest = callListModel->restTime;
    auto me = self<BVForeignTeacherInfoViewController>();
    if (rest >= kCallAtOnceSeconds) {
        videoTalkLogicHandler->startVideoTalkWithChatListModel(callListModel);
    } else if (rest >= kCallAskFirstSeconds) {
        auto alert = std::make_shared<UIAlertView>(QMLocalization::stringForKey("chatRoom_moneyNOFiveMinutes"), "", me, std::nullopt,
                                                   std::vector<std::string>{QMLocalization::stringForKey("chatRoom_goonCall"),
                                                                            QMLocalization::stringForKey("chatRoom_addMoney")});
        alert->tag = 1;
        alert->show();
    } else {
        auto alert = std::make_shared<UIAlertView>(QMLocalization::stringForKey("chatRoom_moneyNO"), "", me, std::nullopt,
                                                   std::vector<std::string>{QMLocalization::stringForKey("chatRoom_cancel"),
                                                                            QMLocalization::stringForKey("chatRoom_addMoney")});
        alert->tag = 0;
        alert->show();
    }
    giveTouchesBack();
}

void BVForeignTeacherInfoViewController::pushRecharge() {
    auto recharge = QMRouter::to<QMWalletRoutes>()->recharge(QMRechargeOpening{});
    if (auto nav = navigationController(); nav && recharge) nav->pushViewController(recharge, true);
}

void BVForeignTeacherInfoViewController::alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) {
    if (alertView.tag == 1 && buttonIndex == 0) {
        auto context = callListModel;
        dispatch_after(kGoOnDelay, dispatch_get_main_queue(), guarded(this, [context](BVForeignTeacherInfoViewController& s) {
            if (s.videoTalkLogicHandler) s.videoTalkLogicHandler->startVideoTalkWithChatListModel(context);
        }));
    } else if (alertView.tag == 1 && buttonIndex == 1) {
        pushRecharge();
    } else if (alertView.tag == 0 && buttonIndex == 0) {
        MobClick::event("Teacher_foreignerteacher_continue");
    } else if (alertView.tag == 0 && buttonIndex == 1) {
        MobClick::event("Teacher_foreignerteacher_charge");
        pushRecharge();
    }
}

std::shared_ptr<UINavigationController> BVForeignTeacherInfoViewController::currentNavigationViewController() {
    return navigationController();
}

std::shared_ptr<UIViewController> BVForeignTeacherInfoViewController::superViewController() {
    return self<BVForeignTeacherInfoViewController>();
}

void BVForeignTeacherInfoViewController::showHintWithText(const std::string& text) { showHUDHintWithText(text); }

void BVForeignTeacherInfoViewController::startLoadingView(const std::string& text) {
    auto busy = ProgressHUD::showHUDAddedTo(view(), false);
    markView(*busy, QMCommonViewControllerIds::busyHUD);
    busy->setLabelText(text);
    hud = busy;
}

void BVForeignTeacherInfoViewController::startLoadingViewWithText(const std::string& text) { startProgressHUDWithText(text); }

void BVForeignTeacherInfoViewController::stopLoadingView() { stopProgressHUD(); }

// ---- navigation bar

void BVForeignTeacherInfoViewController::updateNavigationBarForOffset(CGFloat offsetY) {
    if (offsetY > kBarOpaqueOffset) {
        setClearNavigationBar(false);
        setTitle(teacherDetailDataModel ? teacherDetailDataModel->nickname : std::string());
        setNavgationbarTitleColorToDefault();
    } else {
        setClearNavigationBar(true);
        setTitle("");
        setNavgationbarTitleColorToWhite();
    }
}

void BVForeignTeacherInfoViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    updateNavigationBarForOffset(scrollView.contentOffset().y);
}

// ---- table

std::string BVForeignTeacherInfoViewController::introductionText(NSInteger row) const {
    const auto& record = teacherDetailDataModel ? *teacherDetailDataModel : emptyRecord();
    switch (row) {
    case 1: return record.languageLines();
    case 2: return record.interest;
    case 3: return record.profile;
    case 4: return record.education;
    case 5: return record.teach_experience;
    default: return {};
    }
}

CGFloat BVForeignTeacherInfoViewController::introductionRowHeight(NSInteger row) const {
    if (row == 0) {
        const auto& record = teacherDetailDataModel ? *teacherDetailDataModel : emptyRecord();
        return NSString_plus::isKindOfURL(record.video) ? 240 : 0;
    }
    return BVUtil::getRectwithString(introductionText(row), 14, BVUtil::screenWidth() - 40).size.height + 50;
}

NSInteger BVForeignTeacherInfoViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger section) {
    switch (section) {
    case 0: return showCourse ? 1 : 0;
    case 1: return 6;
    default: return teacherDisuccssView ? NSInteger(teacherDisuccssView->infoDicussArray.size()) : 0;
    }
}

std::optional<CGFloat> BVForeignTeacherInfoViewController::tableViewHeightForRowAtIndexPath(UITableView& table, const NSIndexPath& at) {
    switch (at.section) {
    case 0: return 130;
    case 1: return introductionRowHeight(at.row);
    default: return teacherDisuccssView ? teacherDisuccssView->discussTableViewHeightForRowAtIndexPath(table, at) : 0;
    }
}

std::optional<CGFloat> BVForeignTeacherInfoViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger section) {
    switch (section) {
    case 0: return showCourse ? 10 : 0;
    case 1: return 10;
    default: return 40;
    }
}

std::optional<CGFloat> BVForeignTeacherInfoViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.1; }

std::shared_ptr<UIView> BVForeignTeacherInfoViewController::tableViewViewForFooterInSection(UITableView&, NSInteger) {
    return nullptr;
}

std::shared_ptr<UIView> BVForeignTeacherInfoViewController::tableViewViewForHeaderInSection(UITableView&, NSInteger section) {
    if (section != 2) return nullptr;
    const CGFloat W = view()->bounds().size.width;
    auto header = std::make_shared<UIView>(CGRect{0, 0, W, 40});
    header->setBackgroundColor(UIColor::whiteColor());
    auto strip = std::make_shared<UIView>(CGRect{0, 0, W, 10});
    strip->setBackgroundColor(QMStyleSheet::currentStyleSheet()->colorOfBackground);
    header->addSubview(strip);
    auto label = std::make_shared<UILabel>(CGRect{15, 10, 100, 20});
    label->setFont(UIFont::systemFontOfSize(17));
    label->setTextAlignment(NSTextAlignment::Left);
    label->setText(teacherDetailDataModel ? format("%@ (%lu)", QMLocalization::stringForKey("chat_evaluate"),
                                                   static_cast<unsigned long>(teacherDetailDataModel->comments))
                                          : QMLocalization::stringForKey("no_evaluate"));
    header->addSubview(label);
    return header;
}

std::shared_ptr<UITableViewCell> BVForeignTeacherInfoViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                   const NSIndexPath& at) {
    if (at.section == 0) {
        auto cell = table.dequeueReusableCellWithIdentifier(kCourseCellIdentifier, at);
        QMRouter::to<QMLessonsRoutes>()->showFeaturedLessonInRow(*cell, teacherCourseModel,
               guarded(this, [](BVForeignTeacherInfoViewController& s) {
                   MobClick::event("teacher_course_all");
                   const auto& record = s.teacherDetailDataModel ? *s.teacherDetailDataModel : emptyRecord();
                   auto lessons = QMRouter::to<QMLessonsRoutes>()->teacherLessons(format("%ld", static_cast<long>(record.tch_id)),
                                         format("%@ 的课程", record.nickname));
                   if (auto nav = s.navigationController(); nav && lessons) nav->pushViewController(lessons, true);
               }));
        cell->selectionStyle = UITableViewCellSelectionStyle::None;
        return cell;
    }
    if (at.section == 1) {
        auto cell = std::dynamic_pointer_cast<QMTeacherIntroDuctionTableViewCell>(
            table.dequeueReusableCellWithIdentifier(QMTeacherIntroDuctionTableViewCell::kReuseIdentifier, at));
        fillIntroductionCell(cell, at.row);
        return cell;
    }
    if (!teacherDisuccssView) return std::make_shared<UITableViewCell>();
    return teacherDisuccssView->discussTableViewCellForRowAtIndexPath(table, at);
}

void BVForeignTeacherInfoViewController::fillIntroductionCell(const std::shared_ptr<QMTeacherIntroDuctionTableViewCell>& cell,
                                                              NSInteger row) {
    cell->nameLabel->setText("");
    cell->descriptionLabel->setText("");
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    if (row != 0) {
        static const char* const titles[] = {"", "语言能力", "兴趣爱好", "自我介绍", "教育背景", "教学经验"};
        cell->nameLabel->setText(row >= 1 && row <= 5 ? titles[row] : "");
        cell->videoImage->setHidden(true);
        cell->playImage->setHidden(true);
        cell->descriptionLabel->setHidden(false);
        cell->descriptionLabel->setText(introductionText(row));
        cell->setNeedsLayout();
        return;
    }
    const auto& record = teacherDetailDataModel ? *teacherDetailDataModel : emptyRecord();
    if (!NSString_plus::isKindOfURL(record.video)) {
        cell->nameLabel->setText("");
        cell->videoImage->setHidden(true);
        cell->playImage->setHidden(true);
        return;
    }
    cell->nameLabel->setText("视频简介");
    cell->videoImage->setHidden(false);
    cell->playImage->setHidden(false);
    cell->descriptionLabel->setHidden(true);
    if (cell->videoImage->gestureRecognizers().empty()) {
        cell->videoImage->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(
            TargetAction::block(guarded(this, [](BVForeignTeacherInfoViewController& s) { s.playIntroductionVideo(); }))));
    }
    // The picture of the video is the teacher's avatar, blurred off the main thread.
    if (videoBlur_ && videoBlurSource_ == record.avatar) {
        cell->videoImage->setImage(videoBlur_);
        return;
    }
    std::weak_ptr<UIImageView> target = cell->videoImage;
    const std::string avatar = record.avatar;
    WebImageManager::sharedManager()->loadImageWithURL(
        avatar, WebImageOptions{}, nullptr,
        guarded(this, [target, avatar](BVForeignTeacherInfoViewController& s, const std::shared_ptr<UIImage>& image,
                                       const std::optional<NSError>&, ImageCacheType, const std::string&) {
            if (!image) return;
            std::weak_ptr<BVForeignTeacherInfoViewController> weak = s.self<BVForeignTeacherInfoViewController>();
            dispatch_async(dispatch_get_global_queue(DispatchPriority::Low), [weak, target, avatar, image] {
                auto blurred = UIImage_ImageEffects::applyBlurWithRadius(image, 2, std::nullopt, 1.0, nullptr);
                dispatch_async(dispatch_get_main_queue(), [weak, target, avatar, blurred] {
                    auto screen = weak.lock();
                    if (!screen || !blurred) return;
                    screen->videoBlurSource_ = avatar;
                    screen->videoBlur_ = blurred;
                    if (auto view = target.lock()) view->setImage(blurred);
                });
            });
        }));
}

void BVForeignTeacherInfoViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& at) {
    if (at.section != 0) return;
    auto lesson = QMRouter::to<QMLessonsRoutes>()->lesson(QMLessonOpening{.lessonId = teacherCourseModel ? teacherCourseModel->ID : std::string()});
    if (auto nav = navigationController(); nav && lesson) nav->pushViewController(lesson, true);
}
