#pragma once
// The full-screen share panel: a dimmed background with a sheet that slides up from the
// bottom, a title, one button per channel and a cancel button. The callback runs after the
// panel has closed, with the chosen item's index, or -1 when it was cancelled (the cancel
// button or a tap on the background).
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMShareButton;
class UIButton;
class UIImage;
class UILabel;

class QMShareView : public UIView {
public:
    static std::shared_ptr<QMShareView> create(const std::string& title, const std::vector<std::string>& itemTitles,
                                               const std::vector<std::shared_ptr<UIImage>>& images);

    void setShareViewDidClickItemBlock(std::function<void(QMShareView& panel, long index)> block) {
        shareViewDidClickItemBlock = std::move(block);
    }
    std::function<void(QMShareView& panel, long index)> shareViewDidClickItemBlock;
    // Adds the panel to `view` (the key window when none) and slides the sheet in over 0.2 s.
    void showInview(const std::shared_ptr<UIView>& view);

    std::shared_ptr<UIView> sheetView;
    std::shared_ptr<UILabel> titleLabel;
    std::vector<std::shared_ptr<QMShareButton>> itemButtons;
    std::shared_ptr<UIButton> cancelButton;

private:
    void closeWithIndex(long index);
    double sheetHeight() const;
    bool closing_ = false;
};
