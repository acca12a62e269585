#pragma once
// The system's SMS composer: presented by the app with its recipients and body, it shows the
// message ready to send; the user sends it ("发送") or cancels ("取消"), and the delegate hears
// the result (sent, failed or cancelled) and dismisses it. canSendText() tells whether the
// device can send text messages at all.
//
// The test handle sets what canSendText() answers and finishes the composer in front with any
// result, as the messaging service would.
#include "platform/ui/UIViewController.h"

#include <memory>
#include <string>
#include <vector>

class MFMessageComposeViewController;
class UIButton;
class UILabel;

enum MessageComposeResult {
    MessageComposeResultCancelled = 0,
    MessageComposeResultSent = 1,
    MessageComposeResultFailed = 2,
};

class MFMessageComposeViewControllerDelegate {
public:
    virtual ~MFMessageComposeViewControllerDelegate() = default;
    virtual void messageComposeViewControllerDidFinishWithResult(MFMessageComposeViewController& controller,
                                                                 MessageComposeResult result) = 0;
};

class MFMessageComposeViewController : public UIViewController {
public:
    MFMessageComposeViewController();
    ~MFMessageComposeViewController() override;

    static bool canSendText();

    std::weak_ptr<MFMessageComposeViewControllerDelegate> messageComposeDelegate;
    std::vector<std::string> recipients;
    std::string body;

    // Reports the result to the delegate (once; later calls do nothing).
    void finishWithResult(MessageComposeResult result);
    bool isFinished() const { return finished_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    std::shared_ptr<UILabel> recipientsLabel, bodyLabel;
    std::shared_ptr<UIButton> sendButton, cancelButton;

private:
    bool finished_ = false;
};

namespace MessageComposeTestHandle {
void reset();
void setCanSendText(bool canSend);
// The composer made last that has not finished yet, or nothing.
std::shared_ptr<MFMessageComposeViewController> current();
// Finishes the current composer with the result (as the messaging service would); false when
// there is none.
bool finish(MessageComposeResult result);
}  // namespace MessageComposeTestHandle
