#include "platform/ui/kit/AlertBlocks.h"

#include "platform/core/RunLoop.h"

#include <algorithm>

namespace {

// The delegate of one view; the registry keeps it alive until the view goes, since views
// hold their delegates weakly.
class AlertBlockDelegate : public UIAlertViewDelegate {
public:
    explicit AlertBlockDelegate(UIAlertView_Blocks::TapBlock block) : block_(std::move(block)) {}
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger index) override {
        if (block_) block_(alertView, index);
    }
    void alertViewDidDismissWithButtonIndex(UIAlertView&, NSInteger) override;

private:
    UIAlertView_Blocks::TapBlock block_;
};

class SheetBlockDelegate : public UIActionSheetDelegate {
public:
    explicit SheetBlockDelegate(UIActionSheet_Blocks::TapBlock block) : block_(std::move(block)) {}
    void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, NSInteger index) override {
        if (block_) block_(sheet, index);
    }
    void actionSheetDidDismissWithButtonIndex(UIActionSheet&, NSInteger) override;

private:
    UIActionSheet_Blocks::TapBlock block_;
};

std::vector<std::shared_ptr<AlertBlockDelegate>>& alertDelegates() {
    static std::vector<std::shared_ptr<AlertBlockDelegate>> list;
    return list;
}
std::vector<std::shared_ptr<SheetBlockDelegate>>& sheetDelegates() {
    static std::vector<std::shared_ptr<SheetBlockDelegate>> list;
    return list;
}

template <class T> void release(std::vector<std::shared_ptr<T>>& list, const T* which) {
    // Released on the next main-queue turn: we are inside one of its own callbacks.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == which; });
    if (it == list.end()) return;
    auto keep = *it;
    list.erase(it);
    RunLoop::main().post([keep] {});
}

void AlertBlockDelegate::alertViewDidDismissWithButtonIndex(UIAlertView&, NSInteger) { release(alertDelegates(), this); }
void SheetBlockDelegate::actionSheetDidDismissWithButtonIndex(UIActionSheet&, NSInteger) { release(sheetDelegates(), this); }

}  // namespace

namespace UIAlertView_Blocks {

std::shared_ptr<UIAlertView> showWithTitle(const std::string& title, const std::string& message, UIAlertViewStyle style,
                                           std::optional<std::string> cancelButtonTitle,
                                           std::vector<std::string> otherButtonTitles, TapBlock tapBlock) {
    auto d = std::make_shared<AlertBlockDelegate>(std::move(tapBlock));
    auto alert = std::make_shared<UIAlertView>(title, message, d, std::move(cancelButtonTitle), std::move(otherButtonTitles));
    alert->alertViewStyle = style;
    alertDelegates().push_back(d);
    alert->show();
    return alert;
}

std::shared_ptr<UIAlertView> showWithTitle(const std::string& title, const std::string& message,
                                           std::optional<std::string> cancelButtonTitle,
                                           std::vector<std::string> otherButtonTitles, TapBlock tapBlock) {
    return showWithTitle(title, message, UIAlertViewStyle::Default, std::move(cancelButtonTitle),
                         std::move(otherButtonTitles), std::move(tapBlock));
}

std::size_t pendingCount() { return alertDelegates().size(); }

}  // namespace UIAlertView_Blocks

namespace UIActionSheet_Blocks {

std::shared_ptr<UIActionSheet> showInView(const std::shared_ptr<UIView>& view, const std::string& title,
                                          std::optional<std::string> cancelButtonTitle,
                                          std::optional<std::string> destructiveButtonTitle,
                                          std::vector<std::string> otherButtonTitles, TapBlock tapBlock) {
    auto d = std::make_shared<SheetBlockDelegate>(std::move(tapBlock));
    auto sheet = std::make_shared<UIActionSheet>(title, d, std::move(cancelButtonTitle), std::move(destructiveButtonTitle),
                                                 std::move(otherButtonTitles));
    sheetDelegates().push_back(d);
    sheet->showInView(view);
    return sheet;
}

std::size_t pendingCount() { return sheetDelegates().size(); }

}  // namespace UIActionSheet_Blocks
