#pragma once
// An image view that cross-fades to each new image while `transitonAnimation` is on.
#include "platform/ui/UIImageView.h"

class QMTransitonAnimationImageView : public UIImageView {
public:
    QMTransitonAnimationImageView();
    explicit QMTransitonAnimationImageView(CGRect frame);
    bool transitonAnimation = false;
    void setImage(std::shared_ptr<UIImage> image) override;
};
