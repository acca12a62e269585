#include "platform/graphics/UIImage.h"
#include "tests/support/ui/ScreenHarness.h"

#include "platform/core/NSNotificationCenter.h"

#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"

namespace {

// A field limited to `max` UTF-16 units, recording every question it is asked.
struct Limited : UITextFieldDelegate {
    std::size_t max = 6;
    std::vector<std::string> log;
    bool allowBegin = true;
    bool textFieldShouldBeginEditing(UITextField&) override { log.push_back("shouldBegin"); return allowBegin; }
    void textFieldDidBeginEditing(UITextField&) override { log.push_back("didBegin"); }
    void textFieldDidEndEditing(UITextField&) override { log.push_back("didEnd"); }
    bool textFieldShouldChangeCharactersInRange(UITextField& f, NSRange r, const std::string& s) override {
        log.push_back("change " + std::to_string(r.location) + "," + std::to_string(r.length) + " '" + s + "'");
        return Utf16::length(f.text()) - r.length + Utf16::length(s) <= max;
    }
    bool textFieldShouldReturn(UITextField& f) override {
        log.push_back("return");
        f.resignFirstResponder();
        return false;
    }
};

class UITextInputTest : public PlatformScreenTest {
protected:
    void SetUp() override {
        PlatformScreenTest::SetUp();
        vc = std::make_shared<UIViewController>();
        show(vc);
        field = std::make_shared<UITextField>(CGRect{{20, 100}, {300, 40}});
        field->placeholder = "请输入昵称";
        vc->view()->addSubview(field);
        delegate = std::make_shared<Limited>();
        field->delegate = delegate;
    }
    std::shared_ptr<UIViewController> vc;
    std::shared_ptr<UITextField> field;
    std::shared_ptr<Limited> delegate;
};

TEST_F(UITextInputTest, TypingGoesThroughTheDelegateWithUtf16Ranges) {
    std::vector<std::string> changes;
    auto token = NSNotificationCenter::defaultCenter().addObserver(UITextFieldTextDidChangeNotification,
                                                                   [&](const NSNotification& n) { changes.push_back(n.name); });
    EXPECT_EQ(driver().type(field, "a😀中"), 3u);
    EXPECT_EQ(field->text(), "a😀中");
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"shouldBegin", "didBegin", "change 0,0 'a'", "change 1,0 '😀'", "change 3,0 '中'"}));
    EXPECT_EQ(field->selectedRange(), NSMakeRange(4, 0));
    EXPECT_EQ(changes.size(), 3u);
    // The limit of 6 UTF-16 units: "bc" fits, then "d" is refused and nothing changes.
    EXPECT_EQ(driver().type(field, "bcd"), 2u);
    EXPECT_EQ(field->text(), "a😀中bc");
    // Backspace removes whole characters: the emoji is two units.
    field->setSelectedRange(NSMakeRange(3, 0));
    delegate->log.clear();
    EXPECT_EQ(driver().deleteBackward(field), 1u);
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"change 1,2 ''"}));
    EXPECT_EQ(field->text(), "a中bc");
}

TEST_F(UITextInputTest, KeyboardNotificationsFollowTheFirstResponder) {
    std::vector<std::string> log;
    CGRect endFrame{};
    std::vector<NSNotificationToken> tokens;
    for (auto& name : {UIKeyboardWillShowNotification, UIKeyboardDidShowNotification, UIKeyboardWillHideNotification,
                       UIKeyboardDidHideNotification})
        tokens.push_back(NSNotificationCenter::defaultCenter().addObserver(name, [&](const NSNotification& n) {
            log.push_back(n.name);
            endFrame = UIKeyboard::frameFromUserInfo(n.userInfo(), UIKeyboardFrameEndUserInfoKey);
        }));
    ASSERT_TRUE(driver().tap(field));
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(log, std::vector<std::string>{UIKeyboardWillShowNotification});
    EXPECT_EQ(endFrame, CGRectMake(0, 667 - 216, 375, 216));
    advance(UIKeyboard::kAnimationDuration);
    EXPECT_EQ(log.back(), UIKeyboardDidShowNotification);

    // Moving to another field keeps the keyboard up: no hide in between.
    auto other = std::make_shared<UITextView>(CGRect{{20, 200}, {300, 100}});
    vc->view()->addSubview(other);
    log.clear();
    ASSERT_TRUE(other->becomeFirstResponder());
    advance(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), UIKeyboardWillHideNotification), 0);
    EXPECT_EQ(delegate->log.back(), "didEnd");

    log.clear();
    driver().dismissKeyboard();
    advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{UIKeyboardWillHideNotification, UIKeyboardDidHideNotification}));
    EXPECT_EQ(endFrame.origin.y, 667);
    EXPECT_FALSE(UIKeyboard::isVisible());
}

TEST_F(UITextInputTest, RefusedBeginningAndReturnKey) {
    delegate->allowBegin = false;
    EXPECT_EQ(driver().type(field, "x"), 0u);
    EXPECT_FALSE(field->isFirstResponder());
    delegate->allowBegin = true;
    int exits = 0;
    field->addAction([&] { ++exits; }, UIControlEventEditingDidEndOnExit);
    driver().type(field, "hi");
    driver().pressReturn(field);
    EXPECT_FALSE(field->isFirstResponder());   // the delegate resigned it
    EXPECT_EQ(exits, 0);                       // and answered false
}

TEST_F(UITextInputTest, ComposingTextIsMarkedUntilCommitted) {
    delegate->max = 100;
    driver().type(field, "我");
    field->setMarkedText("n", {1, 0});
    field->setMarkedText("ni", {2, 0});
    EXPECT_EQ(field->text(), "我ni");
    EXPECT_EQ(field->markedTextRange(), NSMakeRange(1, 2));
    field->insertText("你");
    EXPECT_EQ(field->text(), "我你");
    EXPECT_EQ(field->markedTextRange(), std::nullopt);
}

TEST_F(UITextInputTest, ClearButtonAndSecureEntry) {
    field->clearButtonMode = UITextFieldViewMode::WhileEditing;
    driver().type(field, "abc");
    window->layoutIfNeeded();
    ASSERT_TRUE(field->clearButton());
    ASSERT_TRUE(driver().tap(field->clearButton()));
    EXPECT_EQ(field->text(), "");
    field->secureTextEntry = true;
    EXPECT_FALSE(field->canPerformAction("copy:", nullptr));
    EXPECT_EQ(driver().findText("请输入昵称"), field);   // the placeholder shows again
}

TEST_F(UITextInputTest, TheClearButtonIsAGreyDiscWithAWhiteCross) {
    vc->view()->setBackgroundColor(UIColor::whiteColor());
    field->setBackgroundColor(UIColor::whiteColor());
    field->clearButtonMode = UITextFieldViewMode::Always;
    field->setText("小明");
    window->layoutIfNeeded();
    auto clear = field->clearButton();
    ASSERT_TRUE(clear);
    screenshot("text_field_clear_button");
    auto shot = snapshot();
    ASSERT_NE(shot, nullptr);
    const CGFloat scale = shot->scale();
    const CGRect box = clear->convertRect(clear->bounds(), nullptr);
    auto at = [&](CGFloat dx, CGFloat dy) {
        return shot->CGImage()->pixelAt(int((CGRectGetMidX(box) + dx) * scale), int((CGRectGetMidY(box) + dy) * scale));
    };
    const CGFloat r = box.size.height / 2;
    const auto centre = at(0, 0), onArm = at(r * 0.25, r * 0.25), between = at(r * 0.6, 0), outside = at(r * 0.8, r * 0.8);
    EXPECT_GT(centre.r, 240) << "the cross";
    EXPECT_GT(onArm.r, 240) << "the cross";
    EXPECT_NEAR(between.r, 199, 4) << "the disc";
    EXPECT_GT(outside.r, 240) << "the field round the disc";
}

TEST_F(UITextInputTest, TextViewDelegateSeesRangesAndContentGrows) {
    struct Delegate : UITextViewDelegate {
        std::vector<std::string> log;
        bool textViewShouldChangeTextInRange(UITextView&, NSRange r, const std::string& t) override {
            log.push_back(std::to_string(r.location) + ":" + t);
            return t != "#";
        }
        void textViewDidChange(UITextView&) override { log.push_back("changed"); }
    };
    auto tv = std::make_shared<UITextView>(CGRect{{0, 300}, {200, 60}});
    tv->setFont(UIFont::systemFontOfSize(16));
    auto d = std::make_shared<Delegate>();
    tv->delegate = d;
    vc->view()->addSubview(tv);
    int posted = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserver(UITextViewTextDidChangeNotification,
                                                                   [&](const NSNotification&) { ++posted; });
    CGFloat oneLine = tv->contentSize().height;
    EXPECT_EQ(driver().type(tv, "a#b"), 2u);
    EXPECT_EQ(tv->text(), "ab");
    EXPECT_EQ(d->log, (std::vector<std::string>{"0:a", "changed", "1:#", "1:b", "changed"}));
    EXPECT_EQ(posted, 2);
    driver().pressReturn(tv);
    driver().type(tv, "second line");
    EXPECT_EQ(tv->text(), "ab\nsecond line");
    EXPECT_GT(tv->contentSize().height, oneLine);
}

}  // namespace
