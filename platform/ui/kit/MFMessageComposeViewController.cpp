#include "platform/ui/kit/MFMessageComposeViewController.h"

#include "platform/graphics/UIFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

#include <atomic>
#include <mutex>

namespace {

struct MessageComposeState {
    std::mutex mutex;
    bool canSendText = true;
    std::weak_ptr<MFMessageComposeViewController> current;
};

MessageComposeState& messageComposeState() {
    static MessageComposeState state;
    return state;
}

std::string messageComposeJoined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : "、") + item;
    return out;
}

}  // namespace

MFMessageComposeViewController::MFMessageComposeViewController() = default;
MFMessageComposeViewController::~MFMessageComposeViewController() = default;

bool MFMessageComposeViewController::canSendText() {
    std::lock_guard lock(messageComposeState().mutex);
    return messageComposeState().canSendText;
}

void MFMessageComposeViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    setTitle("新信息");
    recipientsLabel = std::make_shared<UILabel>();
    recipientsLabel->setFont(UIFont::systemFontOfSize(15));
    recipientsLabel->setNumberOfLines(0);
    recipientsLabel->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    view()->addSubview(recipientsLabel);
    bodyLabel = std::make_shared<UILabel>();
    bodyLabel->setFont(UIFont::systemFontOfSize(15));
    bodyLabel->setNumberOfLines(0);
    bodyLabel->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    bodyLabel->setBackgroundColor(UIColor::colorWithRed(0.9, 0.95, 1, 1));
    view()->addSubview(bodyLabel);
    cancelButton = std::make_shared<UIButton>();
    cancelButton->setTitle(std::string("取消"));
    cancelButton->setTitleColor(UIColor::colorWithRed(0, 0.48, 1, 1));
    cancelButton->addAction([this] { finishWithResult(MessageComposeResultCancelled); }, UIControlEventTouchUpInside);
    view()->addSubview(cancelButton);
    sendButton = std::make_shared<UIButton>();
    sendButton->setTitle(std::string("发送"));
    sendButton->setTitleColor(UIColor::colorWithRed(0, 0.48, 1, 1));
    sendButton->addAction([this] { finishWithResult(MessageComposeResultSent); }, UIControlEventTouchUpInside);
    view()->addSubview(sendButton);
}

void MFMessageComposeViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    recipientsLabel->setText("收件人：" + messageComposeJoined(recipients));
    bodyLabel->setText(body);
    std::lock_guard lock(messageComposeState().mutex);
    messageComposeState().current = std::static_pointer_cast<MFMessageComposeViewController>(shared_from_this());
}

void MFMessageComposeViewController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    const CGFloat w = view()->bounds().size.width;
    cancelButton->setFrame({10, 20, 60, 44});
    sendButton->setFrame({w - 70, 20, 60, 44});
    recipientsLabel->setFrame({15, 70, w - 30, recipientsLabel->sizeThatFits({w - 30, 0}).height + 10});
    const CGFloat bodyTop = recipientsLabel->frame().origin.y + recipientsLabel->frame().size.height + 15;
    bodyLabel->setFrame({15, bodyTop, w - 30, bodyLabel->sizeThatFits({w - 30, 0}).height + 10});
}

void MFMessageComposeViewController::finishWithResult(MessageComposeResult result) {
    if (finished_) return;
    finished_ = true;
    {
        std::lock_guard lock(messageComposeState().mutex);
        if (messageComposeState().current.lock().get() == this) messageComposeState().current.reset();
    }
    if (auto delegate = messageComposeDelegate.lock()) delegate->messageComposeViewControllerDidFinishWithResult(*this, result);
}

namespace MessageComposeTestHandle {

void reset() {
    std::lock_guard lock(messageComposeState().mutex);
    messageComposeState().canSendText = true;
    messageComposeState().current.reset();
}

void setCanSendText(bool canSend) {
    std::lock_guard lock(messageComposeState().mutex);
    messageComposeState().canSendText = canSend;
}

std::shared_ptr<MFMessageComposeViewController> current() {
    std::lock_guard lock(messageComposeState().mutex);
    return messageComposeState().current.lock();
}

bool finish(MessageComposeResult result) {
    auto composer = current();
    if (!composer) return false;
    composer->finishWithResult(result);
    return true;
}

}  // namespace MessageComposeTestHandle
