#pragma once
// The rating screen after a paid teacher call, presented by the call driver in its own
// navigation stack: the call's summary (teacher, length, amount), one to five stars and an
// optional review of at most 200 characters, the report of the teacher through a web page, and
// the skip. A successful rating, or the skip, goes on to the screenshot share screen.
//
// One rating is sent at a time, and once a rating succeeded or the learner skipped, the
// screen's buttons do nothing more: the share screen is pushed once.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <optional>
#include <string>

class BVCallEndInfoModel;
class BVStarView;
class BVUserVideoTalkServer;
class QMCommentTeacherService;
class QMIconImageView;
class QMPlaceholderTextView;
class UIButton;
class UILabel;

struct QMCommentTeacherIds {
    static constexpr UIViewId<UIScrollView> scroll{"commentTeacher.scrollView"};
    static constexpr UIViewId<UILabel> teacherName{"commentTeacher.teacherNameLabel"};
    static constexpr UIViewId<UILabel> consume{"commentTeacher.consumeLabel"};
    static constexpr UIViewId<QMPlaceholderTextView> comment{"commentTeacher.commentTextView"};
    static constexpr UIViewId<UIButton> submitButton{"commentTeacher.submitCommentButton"};
    static constexpr UIViewId<BVStarView> stars{"commentTeacher.starView"};
};

namespace QMTeacherEndpoints {
struct RatingParams;
struct ReportParams;
}

class QMCommentTeacherViewController : public QMCommonViewController, public UITextViewDelegate, public UIAlertViewDelegate {
public:
    QMCommentTeacherViewController();
    ~QMCommentTeacherViewController() override;

    // Set by the opener before the screen loads.
    std::shared_ptr<BVCallEndInfoModel> endInfoModel;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    long starIndex = 0;
    std::optional<std::string> evaluateContent;
    std::shared_ptr<QMCommentTeacherService> evaluteService;
    std::shared_ptr<BVUserVideoTalkServer> videoTalkServer;

    std::shared_ptr<UIScrollView> scrollView;
    std::shared_ptr<UIView> teacherInfoView;
    std::shared_ptr<QMIconImageView> iconImageView;
    std::shared_ptr<UILabel> teacherNameLabel;
    std::shared_ptr<UILabel> moneyLabels;
    std::shared_ptr<UILabel> consumeLabel;
    std::shared_ptr<UILabel> payMoneyLabel;
    std::shared_ptr<UILabel> totalTimeLabel;
    std::shared_ptr<UIView> commentView;
    std::shared_ptr<UIView> commentSeparatorView;
    std::shared_ptr<UILabel> commentTipLabel;
    std::shared_ptr<UIView> starBackgroundView;
    std::shared_ptr<UIView> textBackgroundView;
    std::shared_ptr<QMPlaceholderTextView> commentTextView;
    std::shared_ptr<UILabel> totalWord;
    std::shared_ptr<UIButton> submitCommentButton;
    std::shared_ptr<UIView> commentBgView;
    std::shared_ptr<BVStarView> starView;

    // ---- the learner's actions ----
    void onExitBarItem();
    void reportTeacherItemClickAction();
    void onSubmitEvaluateButton();
    void hideKeyBoard();
    // A voice teacher's rating; no screen routes a rating here.
    void submitChinseTeacher(const QMTeacherEndpoints::RatingParams& params);

    // The comment share page (no screen opens it): the end info's share texts, "评论成功".
    void gotoShareViewControll(bool giveUp);
    // Dismisses the whole rating flow.
    void exitEvaluate();
    void alertViewDidDismissWithButtonIndex(UIAlertView& alertView, NSInteger buttonIndex) override;

    // Goes on to the share screen with the address to share (skip: YES).
    void share(const std::string& url, bool giveUP);
    void requestCallInfo();
    void updateTeacherInfo();
    void setMoneyLabelValue(const std::string& value);

    // The summary sentence of a call of `seconds` with `nickName`.
    static std::string callSentence(const std::string& nickName, long long seconds);

    // ---- text view ----
    bool textViewShouldChangeTextInRange(UITextView& textView, NSRange range, const std::string& text) override;
    void textViewDidChange(UITextView& textView) override;
    void textViewDidEndEditing(UITextView& textView) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

private:
    void setupData();
    void setupView();
    void submitForeignTeacher(const QMTeacherEndpoints::RatingParams& params);
    void ratingSucceeded();
    void ratingFailed(const std::optional<std::string>& message);
    void ratingRequestFailed();
    // The share page's address of the call, then the share screen on it.
    void gotoShareViewController(const QMTeacherEndpoints::ReportParams& params);
    void textChangedExt();
    // The counter of characters left follows each change of the review's text.
    void UITextViewDidChangeNotification(const NSNotification& note);
    void updateCounter();
    void observeKeyboard();
    bool sending_ = false;     // a rating is on its way
    bool finished_ = false;    // rated or skipped: the share screen is on its way
    bool appeared_ = false;
    NSNotificationToken textChange_;
    NSNotificationToken counterChange_;
    NSNotificationToken keyboardShow_;
    NSNotificationToken keyboardHide_;
};
