#pragma once
// A lesson screenshot cell: the picture of a file path (a text longer than 9 characters) or
// of the bundle image of that name.
//
// Least form: what the screenshot pager shows; completed by the teachers feature that owns it.
#include "platform/ui/UICollectionView.h"

#include <memory>
#include <string>

class UIImageView;

class QMPhotoCell : public UICollectionViewCell {
public:
    QMPhotoCell();
    std::shared_ptr<UIImageView> imageView;
    std::string imageName;
    void setImageName(const std::string& name);
    void layoutSubviews() override;
};
