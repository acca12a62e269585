#pragma once
// The caller card shown while a call is set up: the peer's round photo with the peer's name
// above it. The call screen shows it larger when both cameras are off and after the call ends.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <cstdint>
#include <memory>

class UILabel;
class UIImageView;
class BVUserTalkTransferModel;

struct WaitingViewIds {
    static constexpr UIViewId<UIImageView> avatar{"callAvatar"};
    static constexpr UIViewId<UILabel> name{"callPeerName"};
};

class WaitingView : public UIView {
public:
    using UIView::UIView;
    void initSubView();
    void resetUserTalkModel(const std::shared_ptr<BVUserTalkTransferModel>& model) { userTalkModel = model; }
    // Writes a non-empty name into the call context's peer name.
    void resetWaitingViewDisName(const std::string& name);
    void changeWaitingStatusWithType(int state);
    void resetAvatarFrameWithMustShow(bool mustShow);
    void setChatType(std::uint64_t type) { chatType = type; }
    void layoutSubviews() override;

    int type = 0;
    std::shared_ptr<UILabel> nameLabel, courseNameLabel;
    std::shared_ptr<UIImageView> userAvatarImageView;
    std::shared_ptr<BVUserTalkTransferModel> userTalkModel;
    std::uint64_t chatType = 0;

private:
    bool large_ = false;
};
