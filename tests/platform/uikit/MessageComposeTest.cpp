// The SMS composer: what it shows, the user's send and cancel, a result from the messaging
// service through the test handle, and whether the device can send at all.
#include "platform/ui/kit/MFMessageComposeViewController.h"
#include "tests/platform/uikit/KitTestFixture.h"

namespace {

class ComposeDelegate : public Object, public MFMessageComposeViewControllerDelegate {
public:
    std::vector<MessageComposeResult> results;
    void messageComposeViewControllerDidFinishWithResult(MFMessageComposeViewController& controller,
                                                         MessageComposeResult result) override {
        results.push_back(result);
        controller.dismissViewControllerAnimated(false);
    }
};

class MessageComposeTest : public KitTest {
protected:
    std::shared_ptr<MFMessageComposeViewController> compose() {
        auto composer = std::make_shared<MFMessageComposeViewController>();
        composer->recipients = {"13800000001", "13800000002"};
        composer->body = "来一起学口语";
        composer->messageComposeDelegate = delegate;
        root->presentViewController(composer, false);
        advance(0.5);
        return composer;
    }
    std::shared_ptr<ComposeDelegate> delegate = std::make_shared<ComposeDelegate>();
};

TEST_F(MessageComposeTest, TheComposerShowsItsMessageAndReportsSendCancelOrFailure) {
    EXPECT_TRUE(MFMessageComposeViewController::canSendText());
    auto composer = compose();
    EXPECT_EQ(MessageComposeTestHandle::current(), composer);
    EXPECT_TRUE(driver().findText("收件人：13800000001、13800000002"));
    EXPECT_TRUE(driver().findText("来一起学口语"));
    ASSERT_TRUE(driver().tapText("发送"));
    advance(0.5);
    EXPECT_FALSE(MessageComposeTestHandle::current());
    composer = compose();
    ASSERT_TRUE(driver().tapText("取消"));
    advance(0.5);
    compose();
    EXPECT_TRUE(MessageComposeTestHandle::finish(MessageComposeResultFailed));
    EXPECT_FALSE(MessageComposeTestHandle::finish(MessageComposeResultSent));   // nothing in front any more
    EXPECT_EQ(delegate->results, (std::vector<MessageComposeResult>{MessageComposeResultSent, MessageComposeResultCancelled,
                                                                    MessageComposeResultFailed}));
    MessageComposeTestHandle::setCanSendText(false);
    EXPECT_FALSE(MFMessageComposeViewController::canSendText());
}

}  // namespace
