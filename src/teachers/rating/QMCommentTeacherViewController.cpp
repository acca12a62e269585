#include "src/teachers/rating/QMCommentTeacherViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/URL.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/api/BVUserVideoTalkServer.h"
#include "src/foundation/categories/NSDate+DateToDisplayString.h"
#include "src/foundation/categories/NSString+plus.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/controls/QMPlaceholderTextView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPublishRoutes.h"
#include "src/teachers/rating/BVStarView.h"
#include "platform/ui/kit/WebImage.h"
#include "src/teachers/api/QMCommentTeacherService.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/screenshots/QMTeacherShareController.h"

namespace {

constexpr std::size_t kMaxReviewUnits = 200;

UIColor ratingHex(int value) { return UIColor_Hex::colorWithHex(value); }

bool ratingNetworkReachable() {
    return Reachability::sharedManager()->networkReachabilityStatus() != NetworkReachabilityStatus::NotReachable;
}

// A value for a query, with everything but the unreserved characters escaped.
std::string reportQueryValue(const std::string& text) { return URLEncoding::addPercentEncoding(text, "-._~"); }

std::shared_ptr<UILabel> ratingLabel(const UIFontPtr& font, const UIColor& colour) {
    auto l = std::make_shared<UILabel>();
    l->setFont(font);
    l->setTextColor(colour);
    return l;
}

}  // namespace

QMCommentTeacherViewController::QMCommentTeacherViewController() = default;
QMCommentTeacherViewController::~QMCommentTeacherViewController() = default;

std::string QMCommentTeacherViewController::callSentence(const std::string& nickName, long long s) {
    if (s >= 3600)
        return format("我与%@通话%lu小时%lu分%lu秒", nickName, (unsigned long)(s / 3600), (unsigned long)((s % 3600) / 60),
                      (unsigned long)(s % 60));
    return format("我与%@通话%ld分%ld秒", nickName, (long)(s / 60), (long)(s % 60));
}

void QMCommentTeacherViewController::setupData() {
    starIndex = 0;
    evaluteService = std::make_shared<QMCommentTeacherService>();
    videoTalkServer = std::make_shared<BVUserVideoTalkServer>();
    if (!endInfoModel) endInfoModel = std::make_shared<BVCallEndInfoModel>();
}

void QMCommentTeacherViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("老师评价");
    setupData();
    setupView();
    textChange_ = NSNotificationCenter::defaultCenter().addObserver(
        UITextViewTextDidChangeNotification, guarded(this, [](QMCommentTeacherViewController& s, const NSNotification&) { s.textChangedExt(); }),
        commentTextView);
    if (endInfoModel->amount < 0 || endInfoModel->minutes <= 0)
        requestCallInfo();
    else
        updateTeacherInfo();
}

void QMCommentTeacherViewController::setupView() {
    auto css = QMStyleSheet::currentStyleSheet();
    const CGFloat W = view()->bounds().size.width;
    // On a short phone the review box gives up 40 points, so that the submit button stands
    // whole above the foot of the screen before any scrolling.
    const CGFloat shorter = UIScreen::mainScreen()->bounds().size.height < 600 ? 40 : 0;
    view()->setBackgroundColor(ratingHex(0xEFEFEF));

    scrollView = std::make_shared<UIScrollView>(view()->bounds());
    markView(*scrollView, QMCommentTeacherIds::scroll);
    scrollView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    scrollView->alwaysBounceVertical = true;
    scrollView->setBackgroundColor(ratingHex(0xEFEFEF));
    scrollView->setDelegate<UIScrollViewDelegate>(self<QMCommentTeacherViewController>());
    view()->addSubview(scrollView);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->cancelsTouchesInView = false;
    tap->addAction(guarded(this, [](QMCommentTeacherViewController& s) { s.hideKeyBoard(); }));
    scrollView->addGestureRecognizer(tap);

    // The call's summary.
    teacherInfoView = std::make_shared<UIView>(CGRect{0, 0, W, 150});
    teacherInfoView->setBackgroundColor(css->colorOfLighterText);
    scrollView->addSubview(teacherInfoView);
    iconImageView = QMIconImageView::create({(W - 60) / 2, 16, 60, 60}, QMIconImageView::Circle);
    iconImageView->setBorderWidth(0);
    teacherInfoView->addSubview(iconImageView);
    teacherNameLabel = ratingLabel(css->fontOfH2, css->color_3);
    markView(*teacherNameLabel, QMCommentTeacherIds::teacherName);
    teacherNameLabel->setTextAlignment(NSTextAlignment::Center);
    teacherNameLabel->setFrame({15, 86, W - 30, 20});
    teacherInfoView->addSubview(teacherNameLabel);
    consumeLabel = ratingLabel(css->fontOfH3, css->color_5);
    markView(*consumeLabel, QMCommentTeacherIds::consume);
    consumeLabel->setText("本次消费");
    teacherInfoView->addSubview(consumeLabel);
    moneyLabels = ratingLabel(css->fontOfH2, css->color_10);
    teacherInfoView->addSubview(moneyLabels);
    payMoneyLabel = ratingLabel(css->fontOfH3, css->color_5);
    totalTimeLabel = ratingLabel(css->fontOfH3, css->color_5);
    payMoneyLabel->setText("");
    payMoneyLabel->setAttributedText(std::nullopt);
    totalTimeLabel->setText("");
    totalTimeLabel->setAttributedText(std::nullopt);
    teacherInfoView->addSubview(payMoneyLabel);
    teacherInfoView->addSubview(totalTimeLabel);

    // Stars and the review.
    commentView = std::make_shared<UIView>(CGRect{0, 160, W, 290 - shorter});
    commentView->setBackgroundColor(UIColor::whiteColor());
    scrollView->addSubview(commentView);
    commentSeparatorView = std::make_shared<UIView>(CGRect{0, 0, W, 0});   // its height is 0
    commentSeparatorView->setBackgroundColor(UIColor::whiteColor());
    commentView->addSubview(commentSeparatorView);
    commentTipLabel = ratingLabel(css->fontOfH3, ratingHex(0x666666));
    commentTipLabel->setText("请对老师本次的服务做出评价");
    commentTipLabel->setTextAlignment(NSTextAlignment::Center);
    commentTipLabel->setFrame({15, 16, W - 30, 18});
    commentView->addSubview(commentTipLabel);
    starBackgroundView = std::make_shared<UIView>(CGRect{0, 44, W, 46});
    commentView->addSubview(starBackgroundView);
    commentBgView = std::make_shared<UIView>(CGRect{15, 104, W - 30, 166 - shorter});
    commentBgView->setBackgroundColor(ratingHex(0xF8F8F8));
    commentBgView->layer().borderWidth = 0.5;
    commentBgView->layer().borderColor = css->colorOfSeperatorOnLightBackground;
    commentView->addSubview(commentBgView);
    textBackgroundView = std::make_shared<UIView>(CGRect{8, 8, W - 46, 150 - shorter});
    textBackgroundView->layer().borderWidth = 1;
    textBackgroundView->layer().borderColor = ratingHex(0xE6E6E6);
    commentBgView->addSubview(textBackgroundView);
    commentTextView = QMPlaceholderTextView::create(textBackgroundView->bounds());
    markView(*commentTextView, QMCommentTeacherIds::comment);
    commentTextView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    commentTextView->setFont(UIFont::systemFontOfSize(14));
    commentTextView->textColor = ratingHex(0x333333);
    commentTextView->textAlignment = NSTextAlignment::Left;
    commentTextView->setContentInset({0, 0, 10, 0});
    commentTextView->setPlaceholder("您的评价，会让我们做得更好！");
    commentTextView->setPlaceholderColor(ratingHex(0xCBCBCB));
    commentTextView->setDelegate(self<QMCommentTeacherViewController>());
    textBackgroundView->addSubview(commentTextView);

    submitCommentButton = std::make_shared<UIButton>(CGRect{15, 470 - shorter, W - 30, 44});
    markView(*submitCommentButton, QMCommentTeacherIds::submitButton);
    submitCommentButton->setTitle("提交评价", UIControlStateNormal);
    submitCommentButton->titleLabel()->setFont(css->fontOfH2);
    submitCommentButton->setTitleColor(css->color_1, UIControlStateNormal);
    submitCommentButton->setTitleColor(css->color_7, UIControlStateDisabled);
    submitCommentButton->setBackgroundColor(ratingHex(0xF8F8F8));
    submitCommentButton->layer().cornerRadius = css->buttonCornerRadius;
    submitCommentButton->layer().borderWidth = 0.5;
    submitCommentButton->layer().borderColor = css->colorOfSeperatorOnLightBackground;
    submitCommentButton->setEnabled(false);
    submitCommentButton->addTarget(self<QMCommentTeacherViewController>(), &QMCommentTeacherViewController::onSubmitEvaluateButton,
                                   UIControlEventTouchUpInside);
    scrollView->addSubview(submitCommentButton);
    scrollView->setContentSize({W, 534 - shorter});

    // The star row fills its background edge to edge.
    const CGFloat side = 30 * (UIScreen::mainScreen()->bounds().size.width / 640);
    starView = std::make_shared<BVStarView>(starBackgroundView->bounds());
    markView(*starView, QMCommentTeacherIds::stars);
    starView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    starView->setInsetEdge({5, side, 5, side});
    starView->setCurrentStarIndex(-1);
    starView->setStarCount(5);
    starView->setStarSelectedBlock(guarded(this, [](QMCommentTeacherViewController& s, long position) {
        s.starIndex = position + 1;
        s.submitCommentButton->setEnabled(true);
    }));
    starBackgroundView->addSubview(starView);
    starView->setNeedsLayout();
    starView->layoutIfNeeded();

    // Skip and report.
    auto skip = std::make_shared<UIBarButtonItem>("放弃评价", UIBarButtonItemStyle::Plain,
                                                  TargetAction::make(self<QMCommentTeacherViewController>(), &QMCommentTeacherViewController::onExitBarItem));
    NSStringAttributes skipStyle;
    skipStyle.font = css->fontOfH2;
    skipStyle.foregroundColor = css->color_1;
    skip->setTitleTextAttributes(skipStyle, UIControlStateNormal);
    navigationItem()->setLeftBarButtonItem(skip);
    auto report = std::make_shared<UIBarButtonItem>(
        "举报", UIBarButtonItemStyle::Plain,
        TargetAction::make(self<QMCommentTeacherViewController>(), &QMCommentTeacherViewController::reportTeacherItemClickAction));
    NSStringAttributes reportStyle;
    reportStyle.font = css->fontOfH2;
    reportStyle.foregroundColor = css->color_3;
    report->setTitleTextAttributes(reportStyle, UIControlStateNormal);
    navigationItem()->setRightBarButtonItem(report);

    // Characters left.
    totalWord = ratingLabel(css->fontOfH4, ratingHex(0xCBCBCB));
    totalWord->setText(std::to_string(kMaxReviewUnits));
    totalWord->sizeToFit();
    view()->addSubview(totalWord);
}

void QMCommentTeacherViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (!totalWord || !commentTextView) return;
    // Right edge 10 left of the text view's, bottom 10 above its bottom.
    const CGRect text = commentTextView->convertRect(commentTextView->bounds(), view());
    CGRect f = totalWord->frame();
    f.origin.x = text.origin.x + text.size.width - 10 - f.size.width;
    f.origin.y = text.origin.y + text.size.height - 10 - f.size.height;
    totalWord->setFrame(f);
}

void QMCommentTeacherViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->navigationBar()->userInteractionEnabled = true;
    observeKeyboard();
}

void QMCommentTeacherViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    appeared_ = true;
    counterChange_ = NSNotificationCenter::defaultCenter().addObserver(
        UITextViewTextDidChangeNotification,
        guarded(this, [](QMCommentTeacherViewController& s, const NSNotification& note) { s.UITextViewDidChangeNotification(note); }),
        commentTextView);
}

void QMCommentTeacherViewController::UITextViewDidChangeNotification(const NSNotification&) {
    // After the change has been applied.
    dispatch_async(dispatch_get_main_queue(), guarded(this, [](QMCommentTeacherViewController& screen) { screen.updateCounter(); }));
}

void QMCommentTeacherViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    keyboardShow_ = {};
    keyboardHide_ = {};
}

void QMCommentTeacherViewController::observeKeyboard() {
    auto& center = NSNotificationCenter::defaultCenter();
    keyboardShow_ = center.addObserver(UIKeyboardWillShowNotification, guarded(this, [](QMCommentTeacherViewController& s, const NSNotification&) {
        s.scrollView->setContentInset({0, 0, 100, 0});
        s.scrollView->scrollIndicatorInsets = {0, 0, 100, 0};
        s.scrollView->scrollRectToVisible(s.commentView->convertRect(s.textBackgroundView->frame(), s.scrollView), true);
    }));
    keyboardHide_ = center.addObserver(UIKeyboardDidHideNotification, guarded(this, [](QMCommentTeacherViewController& s, const NSNotification&) {
        s.scrollView->setContentInset({});
        s.scrollView->scrollIndicatorInsets = {};
    }));
}

void QMCommentTeacherViewController::textChangedExt() { evaluateContent = commentTextView->text(); }

void QMCommentTeacherViewController::updateCounter() {
    const long left = long(kMaxReviewUnits) - long(Utf16::length(commentTextView->text()));
    totalWord->setText(std::to_string(left));
    totalWord->sizeToFit();
    view()->setNeedsLayout();
    const CGSize content = commentTextView->contentSize();
    commentTextView->scrollRectToVisible({0, content.height, content.width, 15}, true);
}

// ---- the summary ----

void QMCommentTeacherViewController::requestCallInfo() {
    startProgressHUD();
    videoTalkServer->requestChattingEndWithCid(
        std::to_string(endInfoModel->callId),
        guarded(this, [](QMCommentTeacherViewController& s, std::shared_ptr<BVCallEndInfoModel> model, const std::optional<NSError>& error) {
            s.stopProgressHUD();
            if (!error && model) {
                s.endInfoModel->minutes = model->minutes;
                s.endInfoModel->amount = model->amount;
            }
            s.updateTeacherInfo();
        }));
}

void QMCommentTeacherViewController::setMoneyLabelValue(const std::string& value) {
    if (value.empty()) return;
    auto css = QMStyleSheet::currentStyleSheet();
    moneyLabels->setText("￥" + value);
    moneyLabels->setTextColor(css->color_10);
    moneyLabels->setFont(css->fontOfH2);
    moneyLabels->sizeToFit();
    consumeLabel->sizeToFit();
    // The caption and the amount side by side, centred.
    const CGFloat W = teacherInfoView->bounds().size.width;
    const CGFloat total = consumeLabel->frame().size.width + 6 + moneyLabels->frame().size.width;
    consumeLabel->setFrame({(W - total) / 2, 116 + (moneyLabels->frame().size.height - consumeLabel->frame().size.height) / 2,
                            consumeLabel->frame().size.width, consumeLabel->frame().size.height});
    moneyLabels->setFrame({(W - total) / 2 + consumeLabel->frame().size.width + 6, 116, moneyLabels->frame().size.width,
                           moneyLabels->frame().size.height});
    teacherInfoView->setNeedsLayout();
}

void QMCommentTeacherViewController::updateTeacherInfo() {
    const auto& info = *endInfoModel;
    if (info.miniCourseID > 0) {
        moneyLabels->setHidden(true);
        consumeLabel->setHidden(true);
    } else if (info.amount < 0) {
        setMoneyLabelValue(QMLocalization::stringForKey("InSetterment"));
    } else {
        setMoneyLabelValue(format("%.1f", info.amount));
    }
    teacherNameLabel->setText(callSentence(info.nickName, info.minutes));

    std::string avatar = info.avatarUrl;
    if (!NSString_plus::isKindOfURL(avatar)) avatar = QMLoginUser::imageURL().value_or("") + avatar;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(iconImageView, avatar, iconImageView->bounds().size);

    // While the store-review features are off, no amount is shown.
    if (!boolValue(NSUserDefaults::standardUserDefaults()->objectForKey("kQMAppNotReviewStatusKey"))) {
        moneyLabels->setHidden(true);
        consumeLabel->setHidden(true);
    }
}

// ---- review text ----

bool QMCommentTeacherViewController::textViewShouldChangeTextInRange(UITextView&, NSRange, const std::string&) {
    const auto mode = UIKeyboard::currentInputMode();
    if (!mode || mode->primaryLanguage.empty() || mode->primaryLanguage == "emoji") {
        showHUDHintWithText("不支持系统表情哦!");
        return false;
    }
    return true;
}

void QMCommentTeacherViewController::textViewDidChange(UITextView& textView) {
    if (Utf16::length(textView.text()) > kMaxReviewUnits) {
        view()->endEditing(true);
        showHUDHintWithText("超过限制字数");
    }
}

void QMCommentTeacherViewController::textViewDidEndEditing(UITextView& textView) {
    if (Utf16::length(textView.text()) <= kMaxReviewUnits) return;
    // Whole characters only: a pair of UTF-16 units is never cut in half.
    textView.setText(Utf16::prefixFittingUnits(textView.text(), kMaxReviewUnits));
    commentTextView->updateText();
    evaluateContent = textView.text();
    if (appeared_) updateCounter();
}

void QMCommentTeacherViewController::scrollViewWillBeginDragging(UIScrollView&) { hideKeyBoard(); }

void QMCommentTeacherViewController::hideKeyBoard() { view()->endEditing(true); }

// ---- rating ----

void QMCommentTeacherViewController::onSubmitEvaluateButton() {
    // One rating at a time, and none once the share screen is on its way.
    if (sending_ || finished_) return;
    MobClick::event("Teacher_foreignerteacher_grade");
    const auto& info = *endInfoModel;
    QMTeacherEndpoints::RatingParams params{.cid = info.cid,
                                            .teacherId = info.userID,
                                            .uid = QMLoginUser::userID().value_or(""),
                                            .authToken = QMLoginUser::authToken().value_or(""),
                                            .content = evaluateContent,
                                            .ucId = QMLoginUser::commonUId().value_or(""),
                                            .stars = starIndex};
    if (info.miniCourseID > 0) {
        sending_ = true;
        evaluteService->submitCourseComments(
            params.ofLesson(info.miniCourseID),
            guarded(this, [](QMCommentTeacherViewController& s, const QMReply<QMRawData>& reply) {
                s.sending_ = false;
                if (reply.ok()) s.ratingSucceeded();
                else s.ratingFailed(reply.msg);
            }),
            guarded(this, [](QMCommentTeacherViewController& s, const QMNetReply&) { s.ratingRequestFailed(); }));
        return;
    }
    submitForeignTeacher(params);
}

void QMCommentTeacherViewController::submitForeignTeacher(const QMTeacherEndpoints::RatingParams& params) {
    MobClick::event("Teacher_foreignerteacher_comment");
    sending_ = true;
    evaluteService->queryCommentForeignTeacher(
        params,
        guarded(this, [](QMCommentTeacherViewController& s, const QMReply<QMBaseRootModel>& reply) {
            s.sending_ = false;
            if (reply.ok() && reply.model) s.ratingSucceeded();
            else s.ratingFailed(std::nullopt);
        }),
        guarded(this, [](QMCommentTeacherViewController& s, const QMNetReply&) { s.ratingRequestFailed(); }));
}

void QMCommentTeacherViewController::ratingSucceeded() {
    showHUDHintWithText("评价成功");
    if (finished_) return;   // skipped meanwhile: its share screen is already open
    finished_ = true;
    dispatch_after(1.0, dispatch_get_main_queue(), guarded(this, [](QMCommentTeacherViewController& s) {
        s.share(s.endInfoModel->shareUrl, false);
    }));
}

void QMCommentTeacherViewController::ratingFailed(const std::optional<std::string>& message) {
    showHUDHintWithText(message && !message->empty() ? *message : "评论失败");
}

void QMCommentTeacherViewController::ratingRequestFailed() {
    sending_ = false;
    showHUDHintWithText(ratingNetworkReachable() ? "评论失败" : "网络异常,请检查网络");
}

void QMCommentTeacherViewController::submitChinseTeacher(const QMTeacherEndpoints::RatingParams& params) {
    if (!ratingNetworkReachable()) {
        showHUDHintWithText("网络异常,请检查网络");
        return;
    }
    evaluteService->queryCommentTeacher(
        params,
        guarded(this, [](QMCommentTeacherViewController& s, const QMReply<QMBaseRootModel>& reply) {
            if (!reply.ok() || !reply.model) {
                s.showHUDHintWithText("评论失败");
                return;
            }
            s.showHUDHintWithText("评价成功");
            dispatch_after(1.0, dispatch_get_main_queue(), guarded(&s, [](QMCommentTeacherViewController& screen) {
                screen.gotoShareViewController(QMTeacherEndpoints::ReportParams{screen.endInfoModel->cid, screen.endInfoModel->userID});
            }));
        }),
        guarded(this, [](QMCommentTeacherViewController& s, const QMNetReply&) { s.showHUDHintWithText("评论失败"); }));
}

void QMCommentTeacherViewController::gotoShareViewController(const QMTeacherEndpoints::ReportParams& params) {
    startProgressHUD();
    evaluteService->queryReportUrl(
        params,
        guarded(this, [](QMCommentTeacherViewController& s, const QMReply<QMRawData>& reply) {
            s.stopProgressHUD();
            if (reply.ok()) s.share(stringValue(jsonAt(reply.json(), "share_url")), false);
            else s.showHUDHintWithText(reply.msg.value_or(""));
        }),
        networkFailure());
}

void QMCommentTeacherViewController::onExitBarItem() {
    if (finished_) return;
    finished_ = true;
    MobClick::event("Teacher_foreignerteacher_quit_comment");
    share(endInfoModel->shareUrl, true);
}

void QMCommentTeacherViewController::share(const std::string& url, bool) {
    const auto& info = *endInfoModel;
    const std::string duration = NSDate_DateToDisplayString::dateHHMMSSStringForTimeInterval(info.minutes);
    auto content = std::make_shared<QMCommonShareContent>();
    content->dataType = 2;
    content->title = "＃跟英语老师学口语＃";
    content->desc = format("我在英语Tovimo和英语老师%@练习了%@，英语口语又进步了！", info.nickName, duration);
    content->webpageUrl = url;
    content->commentStr = "评论成功";

    // The thumbnail is the teacher's avatar when the image cache already has it.
    auto holder = std::make_shared<UIImageView>(CGRect{0, 0, 100, 100});
    if (!info.avatarUrl.empty()) {
        std::string avatar = info.avatarUrl;
        if (!NSString_plus::isKindOfURL(avatar)) avatar = QMLoginUser::imageURL().value_or("") + avatar;
        UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(holder, avatar, UIImage::imageNamed("default_avatar"), nullptr);
    } else {
        holder->setImage(UIImage::imageNamed("appLogo"));
    }
    content->thumbnailData = UIImagePNGRepresentation(holder->image());

    stopProgressHUD();
    auto next = std::make_shared<QMTeacherShareController>();
    next->shareContent = content;
    next->totalTime = info.minutes;
    next->nickName = QMLoginUser::nickname().value_or("");
    next->cid = std::to_string(info.cid);
    if (auto nav = navigationController()) nav->pushViewController(next, true);
}

void QMCommentTeacherViewController::reportTeacherItemClickAction() {
    MobClick::event("Teacher_foreignerteacher_report");
    startProgressHUD();
    evaluteService->queryReportUrl(
        QMTeacherEndpoints::ReportParams{endInfoModel->cid, endInfoModel->userID},
        guarded(this, [](QMCommentTeacherViewController& s, const QMReply<QMRawData>& reply) {
            s.stopProgressHUD();
            const Json& pages = reply.json();
            if (!reply.ok() || !pages.is_object()) {
                s.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            // The learner's id and token as query values of the report page.
            std::string address = stringValue(jsonAt(pages, "report_url"));
            address += address.find('?') == std::string::npos ? "?" : "&";
            address += "uid=" + reportQueryValue(QMLoginUser::userID().value_or(""));
            address += "&auth_token=" + reportQueryValue(QMLoginUser::authToken().value_or(""));
            auto web = std::make_shared<QMCommonWebViewController>();
            web->urlString = address;
            web->titleStr = "举报老师";
            if (auto nav = s.navigationController()) nav->pushViewController(web, true);
        }),
        networkFailure());
}

void QMCommentTeacherViewController::gotoShareViewControll(bool giveUp) {
    const auto& info = *endInfoModel;
    auto content = std::make_shared<QMCommonShareContent>();
    content->dataType = 2;
    content->desc = info.shareContent;
    content->title = info.shareTitle;
    content->webpageUrl = info.shareUrl;
    if (auto cached = ImageCache::sharedImageCache()->imageFromMemoryCacheForKey(info.sharePicUrl))
        content->thumbnailData = UIImagePNGRepresentation(cached);
    content->commentStr = "评论成功";
    auto page = QMRouter::to<QMPublishRoutes>()->ratingShare(content, giveUp);
    auto nav = navigationController();
    if (page && nav) nav->pushViewController(page, true);
}

void QMCommentTeacherViewController::exitEvaluate() {
    if (auto nav = navigationController()) nav->dismissViewControllerAnimated(true);
}

void QMCommentTeacherViewController::alertViewDidDismissWithButtonIndex(UIAlertView& alertView, NSInteger buttonIndex) {
    if (buttonIndex == 1 && alertView.tag != 10) exitEvaluate();
}
