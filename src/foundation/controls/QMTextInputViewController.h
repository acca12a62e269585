#pragma once
// A full screen for writing one longer text: a text view with a hint, a counter "n/max" and a
// "确定" button. It holds the text to a maximum while typing and to a minimum on leaving, and
// reports the text after every change.
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UILabel;
class UIScrollView;
class QMPlaceholderTextView;

struct QMTextInputIds {
    static constexpr UIViewId<QMPlaceholderTextView> text{"textInput.textView"};
    // The count typed against the limit, "3/400".
    static constexpr UIViewId<UILabel> count{"textInput.maxCountLabel"};
};

class QMTextInputViewController : public QMCommonViewController, public UITextViewDelegate {
public:
    QMTextInputViewController();
    std::string tipTitle;
    std::string placeholder;
    const std::string& preText() const { return preText_; }
    // The starting text: shown, counted and kept, but not reported.
    void setPreText(const std::string& text);
    long minInputTextCount = 10;
    long maxInputTextCount = 400;
    std::function<void(const std::optional<std::string>&)> didChangeInputTextBlock;
    std::optional<std::string> inputText;

    std::shared_ptr<QMPlaceholderTextView> textView;
    std::shared_ptr<UILabel> maxCountLabel;
    std::shared_ptr<UIScrollView> scrollView;

    void viewDidLoad() override;
    void onSubmitButton();
    void doBack() override;

    bool textViewShouldChangeTextInRange(UITextView& textView, NSRange range, const std::string& text) override;
    void textViewDidChange(UITextView& textView) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;

private:
    // True when the text may leave as it is; otherwise the alert has been shown.
    bool checkBeforeLeaving();
    void updateCounter();
    std::string preText_;
};
