#include "src/foundation/screens/UIViewController+ActionSheet.h"

#include "platform/core/Log.h"

std::shared_ptr<QMUIAlertController> QMUIAlertController::create(std::optional<std::string> title,
                                                                 std::optional<std::string> message,
                                                                 UIAlertControllerStyle style) {
    auto controller = std::make_shared<QMUIAlertController>();
    if (title) controller->setTitle(*title);
    controller->message = std::move(message);
    // The style reaches the platform controller, which draws an action sheet at the bottom
    // of the screen and an alert in its middle.
    controller->setPreferredStyle(style);
    return controller;
}

namespace UIViewController_ActionSheet {

namespace {
UIAlertAction::Handler run(Block block) {
    return [block = std::move(block)](const std::shared_ptr<UIAlertAction>&) {
        if (block) block();
    };
}
}  // namespace

std::shared_ptr<QMUIAlertController> showActionSheetTitle(const std::shared_ptr<UIViewController>& screen,
                                                          const std::optional<std::string>& title,
                                                          const std::string& cancelButtonTitle,
                                                          const std::string& destructiveButtonTitle, Block cancel,
                                                          Block confirm) {
    auto sheet = QMUIAlertController::create(title, std::nullopt, UIAlertControllerStyle::ActionSheet);
    sheet->addAction(UIAlertAction::actionWithTitle(cancelButtonTitle, UIAlertActionStyle::Cancel, run(std::move(cancel))));
    sheet->addAction(
        UIAlertAction::actionWithTitle(destructiveButtonTitle, UIAlertActionStyle::Destructive, run(std::move(confirm))));
    if (screen) screen->presentViewController(sheet, true);
    return sheet;
}

std::shared_ptr<QMUIAlertController> showActionSheetTitle(const std::shared_ptr<UIViewController>& screen,
                                                          const std::optional<std::string>& title,
                                                          const std::vector<std::string>& titles,
                                                          const std::vector<Block>& completions) {
    auto sheet = QMUIAlertController::create(title, std::nullopt, UIAlertControllerStyle::ActionSheet);
    if (completions.size() > titles.size())
        Log::warn("showActionSheetTitle: %@ blocks but only %@ titles; extra blocks get no button",
                  static_cast<unsigned long long>(completions.size()), static_cast<unsigned long long>(titles.size()));
    for (std::size_t i = 0; i < completions.size() && i < titles.size(); ++i) {
        auto style = i == 0 ? UIAlertActionStyle::Cancel : UIAlertActionStyle::Default;
        sheet->addAction(UIAlertAction::actionWithTitle(titles[i], style, run(completions[i])));
    }
    if (screen) screen->presentViewController(sheet, true);
    return sheet;
}

void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger buttonIndex) {
    (void)sheet;
    Log::info("UIViewController_ActionSheet buttonIdex: %@", static_cast<long>(buttonIndex));
}

}  // namespace UIViewController_ActionSheet
