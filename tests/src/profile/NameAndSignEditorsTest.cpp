// The nickname and signature editors: the checks and cuts while typing, what is sent, and
// what each reply stores.
#include "platform/core/Json.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMLoginUser.h"
#include "src/profile/edit/ChangeSignViewController.h"
#include "src/profile/edit/ChangeUsernameViewController.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "tests/support/app/ApiTest.h"

#include <gtest/gtest.h>

namespace {

class NameAndSignEditorsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        logIn();
        QMLoginUser::setNickname("小明");
        QMLoginUser::setSignature("天天向上");
    }
    void replace(const std::shared_ptr<UITextField>& field, const std::string& text) {
        field->setText("");
        driver().type(field, text);
        driver().runUntilIdle();
    }
    void tapSave() {
        ASSERT_TRUE(driver().tapText("保存"));
        driver().runUntilIdle();
    }
};

TEST_F(NameAndSignEditorsTest, NicknameChecksAsATable) {
    struct Case {
        const char* typed;
        const char* hint;   // nullptr: sent
    } cases[] = {{"   ", "昵称不能为空哦!"},
                 {" 小明 ", "昵称不能跟之前的相同哦!"},
                 {"12345", nullptr},
                 {"-12", nullptr},
                 {"a b", "昵称不能含有特殊字符，请重新输入"},
                 {"小红!", "昵称不能含有特殊字符，请重新输入"},
                 {" 小红", nullptr},
                 {"Red_猫-1", nullptr}};
    const std::string allDigits = QMLocalization::stringForKey("changeUser_cannotBeAllNumbers");
    api().onEnvelope(QMProfileEndpoints::editMember, 2, "别改了", nullptr);
    auto screen = push<ChangeUsernameViewController>();
    for (const auto& c : cases) {
        const auto asked = api().count(QMProfileEndpoints::editMember);
        replace(driver().find(QMChangeNameIds::nameField, screen), c.typed);
        tapSave();
        const std::string typed = c.typed;
        const bool digits = typed == "12345" || typed == "-12";
        if (c.hint) { EXPECT_TRUE(driver().findText(c.hint)) << c.typed; }
        if (digits) { EXPECT_TRUE(driver().findText(allDigits)) << c.typed; }
        if (c.hint || digits) {
            EXPECT_EQ(api().count(QMProfileEndpoints::editMember), asked) << c.typed;
        } else {
            ASSERT_TRUE(waitForRequest("user_edit_member", asked + 1));
            EXPECT_EQ(api().last(QMProfileEndpoints::editMember).param("nickname"), typed);   // as typed, spaces kept
            waitUntilQuiet();
            EXPECT_TRUE(driver().findText("别改了")) << c.typed;   // status 2 is no success here
        }
        driver().advance(2.5);
    }
    EXPECT_EQ(QMLoginUser::nickname(), "小明");
    EXPECT_EQ(top(), screen);
}

TEST_F(NameAndSignEditorsTest, TypingPastTheNicknameLimitCutsWholeCharacters) {
    auto screen = push<ChangeUsernameViewController>();
    auto field = driver().find(QMChangeNameIds::nameField, screen);
    struct Case {
        std::string typed;
        std::string kept;
        bool hint;
    } cases[] = {{"一二三四五六七八九十", "一二三四五六七八九十", false},
                 {"一二三四五六七八九十壹", "一二三四五六七八九十", true},
                 {"abcdefghijklmnopqrs😀", "abcdefghijklmnopqrs", true},
                 {"abcdefghijklmnopqr😀", "abcdefghijklmnopqr😀", false},
                 {std::string(20, 'a'), std::string(20, 'a'), false}};
    for (const auto& c : cases) {
        field->setText("");
        driver().type(field, c.typed);
        driver().runUntilIdle();
        EXPECT_EQ(field->text(), c.kept) << c.typed;
        EXPECT_EQ(bool(driver().findText("已超出字符限制")), c.hint) << c.typed;
        driver().advance(2.5);
    }
}

TEST_F(NameAndSignEditorsTest, AnAcceptedNicknameIsStoredAndTheScreenLeaves) {
    struct Case {
        Json data;
        const char* stored;
    } cases[] = {{Json{{"nickname", "服务器名"}}, "服务器名"}, {Json::object(), "小红"}};
    for (const auto& c : cases) {
        QMLoginUser::setNickname("小明");
        api().onEnvelope(QMProfileEndpoints::editMember, 1, "", c.data);
        auto screen = push<ChangeUsernameViewController>();
        auto field = driver().find(QMChangeNameIds::nameField, screen);
        replace(field, "小红");
        driver().pressReturn(field);
        ASSERT_TRUE(waitForRequest("user_edit_member", api().count(QMProfileEndpoints::editMember)));
        ASSERT_TRUE(runUntil([&] { return QMLoginUser::nickname() == std::string(c.stored); }));
        EXPECT_TRUE(driver().findText(QMLocalization::stringForKey("changeUser_nickNameSave")));
        driver().advance(0.5);
        EXPECT_EQ(top(), screen);
        driver().advance(0.5);
        EXPECT_NE(top(), screen);
        screen.reset();
        driver().advance(2.5);
    }
}

TEST_F(NameAndSignEditorsTest, TheSignatureCountsCutsAndSaves) {
    QMLoginUser::setSignature(std::string(22, 's'));
    auto screen = push<ChangeSignViewController>();
    auto field = driver().find(QMChangeSignIds::signField, screen);
    EXPECT_EQ(driver().find(QMChangeSignIds::remaining, screen)->text(), "-2");
    // The text starts clear of the screen's left edge.
    EXPECT_GE(field->textRectForBounds(field->bounds()).origin.x, 15);
    screenshot("signature_editor");
    replace(field, "早安");
    EXPECT_EQ(driver().find(QMChangeSignIds::remaining, screen)->text(), "18");
    field->setText("");
    driver().type(field, "一二三四五六七八九十一二三四五六七八九十一二三四五");
    driver().runUntilIdle();
    EXPECT_EQ(field->text(), "一二三四五六七八九十一二三四五六七八九十");
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(driver().find(QMChangeSignIds::remaining, screen)->text(), "0");
    EXPECT_TRUE(driver().findText(QMLocalization::stringForKey("signCannotBeyondTwenty")));
    driver().advance(2.5);

    // Empty: nothing sent.
    field->setText("");
    tapSave();
    EXPECT_TRUE(driver().findText(QMLocalization::stringForKey("signCannotBeNil")));
    EXPECT_EQ(api().count(QMProfileEndpoints::editMember), 0u);
    driver().advance(2.5);
}

TEST_F(NameAndSignEditorsTest, SignatureRepliesAsATable) {
    struct Case {
        long status;   // -1: the request fails
        Json data;
        const char* stored;
        bool leaves;
    } cases[] = {{1, Json{{"signature", "服务器签名"}}, "服务器签名", true},
                 {2, Json::object(), "   ", true},
                 {1, nullptr, "   ", true},
                 {0, nullptr, "天天向上", false},
                 {403, Json{{"signature", "x"}}, "天天向上", false},
                 {-1, nullptr, "天天向上", false}};
    for (const auto& c : cases) {
        QMLoginUser::setSignature("天天向上");
        if (c.status < 0) api().fail(QMProfileEndpoints::editMember);
        else api().onEnvelope(QMProfileEndpoints::editMember, c.status, c.status == 0 ? "含有敏感词" : "", c.data);
        const auto asked = api().count(QMProfileEndpoints::editMember);
        auto screen = push<ChangeSignViewController>();
        driver().find(QMChangeSignIds::signField, screen)->setText("   ");   // spaces only are sent unchanged
        tapSave();
        ASSERT_TRUE(waitForRequest("user_edit_member", asked + 1));
        waitUntilQuiet();
        driver().advance(1);
        EXPECT_EQ(api().last(QMProfileEndpoints::editMember).param("signature"), "   ");
        EXPECT_EQ(QMLoginUser::signature(), c.stored) << c.status;
        EXPECT_EQ(top() != screen, c.leaves) << c.status;
        if (c.status == 0) { EXPECT_EQ(StatusHUD::sharedView()->status(), "含有敏感词"); }
        screen.reset();
        driver().advance(3);
        navigation()->popToRootViewControllerAnimated(false);
        runUntilIdle();
    }
}

}  // namespace
