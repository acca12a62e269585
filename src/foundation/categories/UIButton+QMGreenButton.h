#pragma once
// The green button styles of the house style, from the current style sheet.
#include <memory>

class UIButton;

namespace UIButton_QMGreenButton {
void applyGreenBackgroundColor(const std::shared_ptr<UIButton>& button);
void applyGreenBackgroundColorNoCorner(const std::shared_ptr<UIButton>& button);
// A capsule: corner radius half the current frame height.
void applyEllipseGreenBackgroundColor(const std::shared_ptr<UIButton>& button);
void applyEllipseGreenBackgroundColorForXib(const std::shared_ptr<UIButton>& button);
void applyGreenTitleColor(const std::shared_ptr<UIButton>& button);
void applyEllipseGreenTitleColorShowBorder(const std::shared_ptr<UIButton>& button, bool showBorder);
}  // namespace UIButton_QMGreenButton
