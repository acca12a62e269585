#pragma once
// Navigation bar buttons of the picker screens: a custom button wrapped in a bar item, put on
// the screen's navigation item at position 0 (left) or 1 (right); any other position makes the
// button and sets no item. The action runs on touch-up-inside.
#include "platform/ui/TargetAction.h"
#include "platform/ui/UIKitTypes.h"

#include <memory>
#include <string>

class UIViewController;
class UIButton;
class UIImage;

namespace UIViewController_QMImagePicker {
std::shared_ptr<UIButton> createQMBarButtonItemAtPosition(UIViewController& vc, NSInteger position, std::shared_ptr<UIImage> normalImage,
                                                          std::shared_ptr<UIImage> highlightImage, TargetAction action);
std::shared_ptr<UIButton> createQMBarButtonItemAtPosition(UIViewController& vc, NSInteger position, const std::string& text,
                                                          TargetAction action);
std::shared_ptr<UIButton> createQMBackBarButtonItemStatusNormalImage(UIViewController& vc, std::shared_ptr<UIImage> normalImage,
                                                                     std::shared_ptr<UIImage> highlightImage, const std::string& title,
                                                                     TargetAction action);
}  // namespace UIViewController_QMImagePicker
