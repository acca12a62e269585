#pragma once
// What the profile editing screen tells its opener: a new avatar or cover address and a new
// nickname, so that the opener's header changes before its next profile load.
#include <string>

class NewUserInfoEditViewController;

class NewUserInfoEditViewControllerDelegate {
public:
    virtual ~NewUserInfoEditViewControllerDelegate() = default;
    virtual void userInfoEditVCBackAvatarImageUrl(NewUserInfoEditViewController* editor, const std::string& url) = 0;
    virtual void userInfoEditVCBackCoverImageUrl(NewUserInfoEditViewController* editor, const std::string& url) = 0;
    virtual void userInfoEditVCUserName(NewUserInfoEditViewController* editor, const std::string& name) = 0;
};
