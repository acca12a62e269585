#pragma once
// One picture of the screenshot carousel: the picture (a file path when the name is longer than
// 9 characters, else a picture of the application), an overlay that covers every item but the
// centred one, and a selection button in the top-right corner.
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"

#include <functional>
#include <memory>
#include <string>

class UIImageView;

// A button that keeps its 25 x 25 picture 10 points below the top and 10 points left of the
// right edge.
class QMTeacherShareSelectedButton : public UIButton {
public:
    using UIButton::UIButton;
    CGRect imageRectForContentRect(CGRect contentRect) const override;
};

class QMPhotoCell : public UICollectionViewCell {
public:
    QMPhotoCell();
    void awakeFromNib() {}

    std::shared_ptr<UIImageView> photoView;
    std::shared_ptr<UIView> backView;
    std::shared_ptr<QMTeacherShareSelectedButton> selectedBtn;

    std::string imageName;
    void setImageName(const std::string& name);
    // Called with the cell when the user selects its button.
    std::function<void(QMPhotoCell&)> selectedPicture;
    void hideBackView(bool hide);
    void selectedButton(const std::shared_ptr<UIButton>& button);

    void layoutSubviews() override;

private:
    bool wired_ = false;
};
