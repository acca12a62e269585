#include "src/foundation/controls/FiveStarBar.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIImageView.h"

std::shared_ptr<FiveStarBar> FiveStarBar::create() {
    auto bar = std::make_shared<FiveStarBar>();
    bar->buildStars();
    return bar;
}

void FiveStarBar::buildStars() {
    auto me = self<UIView>();
    for (int n = 1; n <= 5; ++n) {
        auto star = std::make_shared<UIImageView>(UIImage::imageNamed("star_small_unselected"));
        star->tag = n + 9;
        star->translatesAutoresizingMaskIntoConstraints = false;
        addSubview(star);
        stars_.push_back(star);
        NSLayoutConstraint::activateConstraints({
            leftAnchor(star).constraintEqualToAnchor(leftAnchor(me), (10 + 3) * (n - 1)),
            topAnchor(star).constraintEqualToAnchor(topAnchor(me)),
            widthAnchor(star).constraintEqualToConstant(10),
            heightAnchor(star).constraintEqualToConstant(10),
        });
    }
}

void FiveStarBar::setCurrentValue(int value) {
    currentValue_ = value;
    for (int n = 1; n <= int(stars_.size()); ++n)
        stars_[std::size_t(n - 1)]->setImage(UIImage::imageNamed(n <= value ? "star_small" : "star_small_unselected"));
}
