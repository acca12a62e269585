// The bubble's edit menu in both forms and what "复制" puts on the pasteboard.
#include "platform/core/Json.h"
#include "platform/device/UIPasteboard.h"
#include "platform/ui/UIAlertView.h"
#include "src/im/QMBuddleImageView.h"
#include "src/model/QMIMMessageModel.h"
#include "src/net/QMLoginUser.h"
#include "tests/support/ui/ScreenTest.h"

namespace {
class BubbleMenuTest : public ScreenTest {
protected:
    std::shared_ptr<QMBuddleImageView> bubble() {
        auto view = std::make_shared<QMBuddleImageView>();
        view->setFrame({20, 100, 120, 40});
        window->addSubview(view);
        return view;
    }
    static std::vector<std::string> menuTitles() {
        std::vector<std::string> out;
        auto menu = UIMenuController::sharedMenuController();
        if (!menu->isMenuVisible()) return out;
        for (const auto& item : menu->visibleItems()) out.push_back(item->title);
        return out;
    }
};
}  // namespace

TEST_F(BubbleMenuTest, AssistantMessagesOfferCopyByOwnerAndStatus) {
    QMLoginUser::setUserID("42");
    struct Case {
        const char* name;
        Json message;
        std::vector<std::string> items;
    } cases[] = {
        {"own message, status 0", {{"from_uid", "42"}, {"status", 0}, {"content", "hi"}}, {}},
        {"own message, status 1", {{"from_uid", 42}, {"status", "1"}, {"content", "hi"}}, {"复制"}},
        {"the assistant's message", {{"from_uid", "7"}, {"content", "hi"}}, {"复制"}},
        {"no sender", {{"content", "hi"}}, {"复制"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = bubble();
        view->setSystemMessageDic(c.message);
        view->becomeFirstResponder();
        EXPECT_TRUE(view->isFromSystemMessage);
        EXPECT_EQ(menuTitles(), c.items);
        EXPECT_EQ(view->isHighlighted(), !c.items.empty());
        view->resignFirstResponder();
        EXPECT_FALSE(UIMenuController::sharedMenuController()->isMenuVisible());
        EXPECT_FALSE(view->isHighlighted());
        view->removeFromSuperview();
    }
}

TEST_F(BubbleMenuTest, CopyPutsOnlyRealTextOnThePasteboard) {
    auto pasteboard = UIPasteboard::generalPasteboard();
    pasteboard->setString("before");
    for (const Json& content : {Json(nullptr), Json("null"), Json("nil"), Json(""), Json::array(), Json::object()}) {
        auto view = bubble();
        view->setSystemMessageDic({{"content", content}});
        view->becomeFirstResponder();
        view->menuCopyHandler();
        EXPECT_EQ(pasteboard->string(), "before") << content.dump();
    }
    auto view = bubble();
    view->setSystemMessageDic({{"content", "你好 Mipo"}});
    view->becomeFirstResponder();
    UIMenuController::sharedMenuController()->itemTapped(UIMenuController::sharedMenuController()->visibleItems().front());
    EXPECT_EQ(pasteboard->string(), "你好 Mipo");
}

TEST_F(BubbleMenuTest, ChatMessagesOfferItemsByDirectionKindAndSendState) {
    struct Case {
        const char* name;
        unsigned long direction;
        long long type;
        long sentStatus;
        std::vector<std::string> items;
    } cases[] = {
        {"received text", 2, 0, 30, {"复制"}},
        {"own text still sending", 1, 0, 10, {"删除", "复制", "重发"}},
        {"own failed voice", 1, 2, 20, {"删除", "重发"}},
        {"own delivered voice", 1, 2, 30, {"删除"}},
        {"received voice", 2, 2, 30, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = std::make_shared<QMMessageBaseModel>();
        row->imMessage = std::make_shared<QMIMMessageModel>();
        row->imMessage->messageDirection = c.direction;
        row->imMessage->type = c.type;
        row->imMessage->sentStatus = c.sentStatus;
        row->imMessage->content = "text";
        auto view = bubble();
        view->longpressModel = row;
        std::shared_ptr<QMMessageBaseModel> deleted;
        view->menuDeleteBlcok = [&](const std::shared_ptr<QMMessageBaseModel>& model, const Json&) { deleted = model; };
        view->becomeFirstResponder();
        EXPECT_FALSE(view->isFromSystemMessage);
        EXPECT_EQ(menuTitles(), c.items);
        if (!c.items.empty() && c.items.front() == "删除") {
            view->menuDeleteHandler();
            EXPECT_EQ(deleted, row);
        }
        view->resignFirstResponder();
        view->removeFromSuperview();
    }
}
