#pragma once
// Action sheets whose buttons run blocks, for any screen, and the screens' common answer to
// the platform action sheet's click callback.
#include "platform/ui/UIAlertView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIViewController;

// The alert controller those sheets present; portrait and landscape-right.
class QMUIAlertController : public UIAlertController {
public:
    static std::shared_ptr<QMUIAlertController> create(std::optional<std::string> title,
                                                       std::optional<std::string> message, UIAlertControllerStyle style);
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override {
        return UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskLandscapeRight;
    }
};

namespace UIViewController_ActionSheet {
using Block = std::function<void()>;

// A sheet with the cancel title (cancel style, runs `cancel`) and the destructive title
// (destructive style, runs `confirm`), presented animated over the screen.
std::shared_ptr<QMUIAlertController> showActionSheetTitle(const std::shared_ptr<UIViewController>& screen,
                                                          const std::optional<std::string>& title,
                                                          const std::string& cancelButtonTitle,
                                                          const std::string& destructiveButtonTitle, Block cancel,
                                                          Block confirm);
// One action per title and block, in order: the first in the cancel style, the rest default.
// Titles and blocks are taken in pairs; a block without a title gets no button.
std::shared_ptr<QMUIAlertController> showActionSheetTitle(const std::shared_ptr<UIViewController>& screen,
                                                          const std::optional<std::string>& title,
                                                          const std::vector<std::string>& titles,
                                                          const std::vector<Block>& completions);
// The common answer of screens that show a platform action sheet with no answer of their own:
// a console line with the index.
void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger buttonIndex);
}  // namespace UIViewController_ActionSheet
