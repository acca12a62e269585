#include "src/app/messages/MessageComposerBar.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSBundle.h"
#include "platform/store/Plist.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/works/views/AudioRecordButton.h"

#include <cmath>

namespace {
CGSize composerScreenSize() { return UIScreen::mainScreen()->bounds().size; }

UIColor composerRGB(int r, int g, int b) { return UIColor::colorWithRed(r / 255.0, g / 255.0, b / 255.0, 1); }

// Blank and line-break characters at both ends removed.
std::string composerTrimmed(const std::string& text) {
    const char* blanks = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}
}  // namespace

std::shared_ptr<MessageComposerBar> MessageComposerBar::create() { return std::make_shared<MessageComposerBar>(); }

MessageComposerBar::MessageComposerBar() { placeFrame(); }

void MessageComposerBar::placeFrame() {
    const CGSize screen = composerScreenSize();
    setFrame({0, screen.height - currentPositionY, screen.width, kExpanded});
}

void MessageComposerBar::didMoveToWindow() {
    UIView::didMoveToWindow();
    resetAllSubViews();
}

void MessageComposerBar::resetAllSubViews() {
    setBackgroundColor(composerRGB(243, 243, 243));
    placeFrame();
    const auto old = subviews();
    for (const auto& view : old) view->removeFromSuperview();
    const CGFloat W = composerScreenSize().width;
    auto me = self<MessageComposerBar>();

    audioRecordButton = AudioRecordButton::create();
    markView(*audioRecordButton, QMComposerBarIds::holdToTalk);
    audioRecordButton->setFrame({40, 7, W - 80, 36});
    audioRecordButton->setTitle(QMLocalization::stringForKey("person_clickToTalk"));
    audioRecordButton->setTitleColor(UIColor::grayColor());
    audioRecordButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    audioRecordButton->setBackgroundColor(composerRGB(248, 248, 248));
    audioRecordButton->layer().cornerRadius = 5;
    audioRecordButton->layer().borderWidth = 0.5;
    audioRecordButton->layer().borderColor = composerRGB(205, 205, 205);
    audioRecordButton->setHidden(true);
    addSubview(audioRecordButton);

    textFields = std::make_shared<UITextView>(CGRect{40, 7, W - 80, 36});
    markView(*textFields, QMComposerBarIds::text);
    textFields->setFont(UIFont::systemFontOfSize(18));
    textFields->textColor = UIColor::grayColor();
    textFields->layer().cornerRadius = 5;
    textFields->returnKeyType = UIReturnKeyType::Send;
    textFields->keyboardType = UIKeyboardType::Default;
    textFields->enablesReturnKeyAutomatically = true;
    textFields->setDelegate(me);
    addSubview(textFields);

    voiceButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*voiceButton, QMComposerBarIds::voiceButton);
    voiceButton->setFrame({3, 7, 36, 36});
    voiceButton->tag = 101;
    voiceButton->setBackgroundImage(UIImage::imageNamed("语言按钮"));
    voiceButton->setBackgroundImage(UIImage::imageNamed("键盘输入"), UIControlStateSelected);
    voiceButton->addTarget(me, &MessageComposerBar::barStaduShouldChangFun, UIControlEventTouchUpInside);
    addSubview(voiceButton);

    faceButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*faceButton, QMComposerBarIds::faceButton);
    faceButton->setFrame({W - 39, 7, 36, 36});
    faceButton->tag = 102;
    faceButton->layer().cornerRadius = 5;
    faceButton->setBackgroundImage(UIImage::imageNamed("表情c"));
    faceButton->setBackgroundImage(UIImage::imageNamed("键盘输入"), UIControlStateSelected);
    faceButton->addTarget(me, &MessageComposerBar::barStaduShouldChangFun, UIControlEventTouchUpInside);
    addSubview(faceButton);

    addFaceView();
    if (keyboardTokens_.empty()) observeKeyboard();
}

void MessageComposerBar::addFaceView() {
    faceMap.clear();
    if (const auto path = NSBundle::mainBundle()->pathForResource("_expression_cn", "plist")) {
        const auto map = Plist::readFile(*path);
        if (map && map->is_object())
            for (const auto& [code, text] : map->items())
                if (text.is_string()) faceMap[code] = text.get<std::string>();
    }
    const CGFloat W = composerScreenSize().width;
    auto me = self<MessageComposerBar>();
    faceView = std::make_shared<UIView>(CGRect{0, 50, W, kPanelHeight});
    markView(*faceView, QMComposerBarIds::facePanel);
    faceView->setBackgroundColor(UIColor::clearColor());
    faceView->setHidden(true);
    addSubview(faceView);

    faceScrollView = std::make_shared<UIScrollView>(CGRect{0, 0, W, 200});
    markView(*faceScrollView, QMComposerBarIds::facePages);
    faceScrollView->setContentSize({W * 4, 200});
    faceScrollView->pagingEnabled = true;
    faceScrollView->showsHorizontalScrollIndicator = false;
    faceScrollView->showsVerticalScrollIndicator = false;
    faceScrollView->bounces = false;
    faceScrollView->setDelegate<UIScrollViewDelegate>(me);
    faceView->addSubview(faceScrollView);

    const CGFloat gap = (W - 320) / 7;
    for (int code = 1; code <= 85; ++code) {
        const int page = (code - 1) / 28, cell = (code - 1) % 28, column = cell % 7, row = cell / 7;
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame({gap + column * (gap + 44) + 6 + page * W, CGFloat(8 + 44 * row), 44, 44});
        button->tag = code;
        const std::string name = format("%03d", code);
        button->setImage(UIImage::imageNamed(name));
        button->setTitle(name);
        button->setTitleColor(UIColor::clearColor());
        button->addTarget(me, guarded(this, [code](MessageComposerBar& bar, const std::shared_ptr<Object>&) { bar.faceButtonTapped(code); }),
                          UIControlEventTouchUpInside);
        faceScrollView->addSubview(button);
    }

    pageControl = std::make_shared<UIPageControl>(CGRect{W / 2 - 60, 190, 100, 16});
    pageControl->setNumberOfPages(4);
    pageControl->setCurrentPage(0);
    pageControl->currentPageIndicatorTintColor = UIColor::blackColor();
    pageControl->pageIndicatorTintColor = UIColor::yellowColor();
    faceView->addSubview(pageControl);

    auto deleteKey = UIButton::buttonWithType(UIButtonType::Custom);
    deleteKey->setFrame({W - 110, 172, 44, 50});
    deleteKey->setImage(UIImage::imageNamed("emoji_del"));
    deleteKey->addTarget(me, &MessageComposerBar::deleteButtonTapped, UIControlEventTouchUpInside);
    faceView->addSubview(deleteKey);

    auto sendKey = UIButton::buttonWithType(UIButtonType::Custom);
    sendKey->setFrame({W - 60, 172, 44, 50});
    sendKey->setTitle("发送");
    sendKey->setTitleColor(UIColor::grayColor());
    sendKey->titleLabel()->setFont(UIFont::systemFontOfSize(11));
    sendKey->setBackgroundImage(UIImage::imageNamed("发送按钮"));
    sendKey->addTarget(me, &MessageComposerBar::sendButtonTapped, UIControlEventTouchUpInside);
    faceView->addSubview(sendKey);
}

void MessageComposerBar::observeKeyboard() {
    auto& center = NSNotificationCenter::defaultCenter();
    keyboardTokens_.push_back(center.addObserver(UIKeyboardWillHideNotification, [](const NSNotification&) {}));
    keyboardTokens_.push_back(center.addObserver(
        UIKeyboardDidShowNotification, guarded(this, [](MessageComposerBar& bar, const NSNotification&) { bar.keyboardDidShow(); })));
    keyboardTokens_.push_back(center.addObserver(
        UIKeyboardDidHideNotification, guarded(this, [](MessageComposerBar& bar, const NSNotification&) { bar.keyboardDidHide(); })));
    keyboardTokens_.push_back(center.addObserver(
        UIKeyboardDidChangeFrameNotification, guarded(this, [](MessageComposerBar& bar, const NSNotification& note) {
            bar.keyboardHeight = float(UIKeyboard::frameFromUserInfo(note.userInfo(), UIKeyboardFrameEndUserInfoKey).size.height);
        })));
}

void MessageComposerBar::barStaduShouldChangFun(const std::shared_ptr<UIButton>& sender) {
    if (!sender) return;
    const bool wasSelected = sender->isSelected();
    voiceButton->setSelected(false);
    faceButton->setSelected(false);
    if (wasSelected) {
        setStadus(0);
        textFields->becomeFirstResponder();
        return;
    }
    sender->setSelected(true);
    setStadus(sender->tag == 102 ? 2 : 1);
}

void MessageComposerBar::setStadus(long long stadus) {
    stadus_ = stadus;
    if (!textFields) return;
    switch (stadus) {
        case 0:
            audioRecordButton->setHidden(true);
            textFields->setHidden(false);
            faceView->setHidden(true);
            voiceButton->setSelected(false);
            faceButton->setSelected(false);
            break;
        case 1:
            textFields->resignFirstResponder();
            textFields->setHidden(true);
            audioRecordButton->setHidden(false);
            faceView->setHidden(true);
            animationsMove(1);
            break;
        case 2:
            textFields->setHidden(false);
            audioRecordButton->setHidden(true);
            faceView->setHidden(false);
            textFields->resignFirstResponder();
            animationsMove(2);
            break;
        default: break;
    }
}

void MessageComposerBar::animationsMove(int move) {
    switch (move) {
        case 2: currentPositionY = kExpanded; break;
        case 1: currentPositionY = kCollapsed; break;
        case 0: currentPositionY = 0; break;
        default: return;
    }
    const CGSize screen = composerScreenSize();
    const CGFloat y = screen.height - currentPositionY;
    UIView::animateWithDuration(0.1, 0, UIViewAnimationOptionCurveLinear, guarded(this, [y](MessageComposerBar& bar) {
        CGRect frame = bar.frame();
        frame.origin.y = y;
        bar.setFrame(frame);
    }), nullptr);
}

void MessageComposerBar::keyboardDidShow() {
    animationsMove(2);
    if (keyboardHeight > kPanelHeight) {
        const CGFloat y = composerScreenSize().height - (kExpanded + keyboardHeight - kPanelHeight);
        UIView::animateWithDuration(0.1, 0, UIViewAnimationOptionCurveLinear, guarded(this, [y](MessageComposerBar& bar) {
            CGRect frame = bar.frame();
            frame.origin.y = y;
            bar.setFrame(frame);
        }), nullptr);
    }
}

void MessageComposerBar::keyboardDidHide() {
    if (stadus_ != 2) animationsMove(1);
}

std::shared_ptr<UIView> MessageComposerBar::hitTest(CGPoint point, UIEvent* event) {
    if (isHidden() || !userInteractionEnabled || alpha() <= 0.01) return nullptr;
    const auto views = subviews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        const CGRect f = (*it)->frame();
        if (auto hit = (*it)->hitTest({point.x - f.origin.x, point.y - f.origin.y}, event)) return hit;
    }
    if (point.y < 0 && textFields) {
        // A touch above the bar closes the keyboard and the bar, and goes on to what lies behind.
        textFields->resignFirstResponder();
        animationsMove(1);
    }
    return nullptr;
}

bool MessageComposerBar::textViewShouldBeginEditing(UITextView&) {
    animationsMove(2);
    setStadus(0);
    return true;
}

void MessageComposerBar::textViewDidBeginEditing(UITextView&) { scrollTextToEnd(); }

void MessageComposerBar::textViewDidChange(UITextView&) { scrollTextToEnd(); }

void MessageComposerBar::scrollTextToEnd() {
    if (textFields) textFields->scrollRangeToVisible({Utf16::length(textFields->text()), 0});
}

bool MessageComposerBar::textViewShouldChangeTextInRange(UITextView& textView, NSRange, const std::string& text) {
    if (text != "\n") return true;
    if (!composerTrimmed(textView.text()).empty()) {
        sendString(composerTrimmed(textView.text()));
    } else if (auto owner = belongToVC.lock()) {
        owner->showHUDHintWithText("不能发送空白消息");
    }
    return false;
}

void MessageComposerBar::faceButtonTapped(int code) {
    const auto it = faceMap.find(format("%03d", code));
    if (it == faceMap.end() || !textFields) return;
    textFields->setText(textFields->text() + it->second);
    scrollTextToEnd();
}

void MessageComposerBar::deleteButtonTapped() {
    if (!textFields) return;
    const std::string text = textFields->text();
    if (text.empty()) return;
    if (text.back() == ']') {
        const auto open = text.rfind('[');
        textFields->setText(open == std::string::npos ? std::string() : text.substr(0, open));
    } else {
        textFields->setText(Utf16::substringToIndex(text, Utf16::length(text) - 1));
    }
}

void MessageComposerBar::sendButtonTapped() { sendString(textFields ? textFields->text() : std::string()); }

void MessageComposerBar::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
    const CGFloat W = composerScreenSize().width;
    if (pageControl && W > 0) pageControl->setCurrentPage(NSInteger(scrollView.contentOffset().x / W));
}

void MessageComposerBar::sendString(const std::optional<std::string>& text) {
    Json message = {{"type", "text"}, {"url", ""}};
    if (text) message["message"] = *text;
    if (messageComposer_SendBlock) messageComposer_SendBlock(message);
    if (textFields) textFields->resignFirstResponder();
    currentPositionY = kCollapsed;
    const CGFloat y = composerScreenSize().height - currentPositionY;
    UIView::animateWithDuration(0.1, 0, UIViewAnimationOptionCurveLinear, guarded(this, [y](MessageComposerBar& bar) {
        CGRect frame = bar.frame();
        frame.origin.y = y;
        bar.setFrame(frame);
    }), guarded(this, [](MessageComposerBar& bar, bool) {
        if (bar.textFields) bar.textFields->setText("");
    }));
}
