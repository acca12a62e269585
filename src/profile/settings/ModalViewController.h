#pragma once
// "视频推荐": the user describes a video he would like to find in the app (its information,
// source, link), at most 120 characters, and the text goes to the server as feedback
// ("public_feedback", "content"). Only a reply with status 1 counts as delivered: the form
// runs showSuccess, closes the keyboard and pops itself. Another status shows the server's
// message (or the failure hint) and a failed request the failure hint; the form stays open
// with its text. Under the box a link leads to the video platform where users make videos.
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>

class QMPlaceholderTextView;
class UIButton;

struct QMVideoRequestIds {
    static constexpr UIViewId<QMPlaceholderTextView> text{"videoRequest.textView"};
    // The platform's address under the text, which opens it.
    static constexpr UIViewId<UIButton> urlButton{"videoRequest.urlBtn"};
    // In the navigation bar.
    static constexpr UIViewId<UIButton> cancelButton{"videoRequest.cancelBtn"};
    static constexpr UIViewId<UIButton> sendButton{"videoRequest.OKBtn"};
};

class ModalViewController : public QMCommonViewController, public UITextViewDelegate {
public:
    static constexpr const char* kVideoRequestTitle = "视频推荐";
    static constexpr long kMaxLength = 120;   // UTF-16 units

    std::shared_ptr<QMPlaceholderTextView> textView;
    std::shared_ptr<UIButton> OKBtn;
    std::shared_ptr<UIButton> cancelBtn;
    std::shared_ptr<UIButton> urlBtn;
    std::function<void()> showSuccess;   // run once the server took the text

    void viewDidLoad() override;
    void OKBtnTapped();
    void upLoad();
    void backButtonTaped();
    void urlBtnTapped();

    void textViewDidChange(UITextView& textView) override;
    bool textViewShouldChangeTextInRange(UITextView& textView, NSRange range, const std::string& text) override;
};
