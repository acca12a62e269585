#pragma once
// Alerts and action sheets whose button taps run a block instead of a delegate. The block
// gets the view and the index of the tapped button (numbered as the view numbers them; the
// cancel button's index is the view's cancelButtonIndex). The helper stays alive until the
// view is dismissed.
#include "platform/ui/UIAlertView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIAlertView_Blocks {
using TapBlock = std::function<void(UIAlertView& alertView, NSInteger buttonIndex)>;
std::shared_ptr<UIAlertView> showWithTitle(const std::string& title, const std::string& message,
                                           std::optional<std::string> cancelButtonTitle,
                                           std::vector<std::string> otherButtonTitles, TapBlock tapBlock);
// Like showWithTitle, with a text field (PlainTextInput or SecureTextInput).
std::shared_ptr<UIAlertView> showWithTitle(const std::string& title, const std::string& message, UIAlertViewStyle style,
                                           std::optional<std::string> cancelButtonTitle,
                                           std::vector<std::string> otherButtonTitles, TapBlock tapBlock);
// Alerts shown through these helpers and not dismissed yet.
std::size_t pendingCount();
}  // namespace UIAlertView_Blocks

namespace UIActionSheet_Blocks {
using TapBlock = std::function<void(UIActionSheet& actionSheet, NSInteger buttonIndex)>;
std::shared_ptr<UIActionSheet> showInView(const std::shared_ptr<UIView>& view, const std::string& title,
                                          std::optional<std::string> cancelButtonTitle,
                                          std::optional<std::string> destructiveButtonTitle,
                                          std::vector<std::string> otherButtonTitles, TapBlock tapBlock);
std::size_t pendingCount();
}  // namespace UIActionSheet_Blocks
