#pragma once
// Small helpers the album, strategy and purchase views share.
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/net/QMLoginManager.h"

#include <cmath>
#include <memory>

namespace QMAlbumsViewKit {

inline std::shared_ptr<UILabel> label(const UIFontPtr& font, const UIColor& color) {
    auto made = std::make_shared<UILabel>();
    made->setFont(font);
    made->setTextColor(color);
    return made;
}

inline CGFloat screenWidth() { return UIScreen::mainScreen()->bounds().size.width; }

// The two-column grid of an album's courses and of my textbooks: items floor((W - 1) / 2) - 1
// wide (the floor taken in single precision), 0.53125 of that plus 45 high, 1 pt apart.
inline std::shared_ptr<UICollectionViewFlowLayout> albumGridLayout(CGFloat screenWidth) {
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->scrollDirection = UICollectionViewScrollDirection::Vertical;
    const CGFloat w = std::floor(static_cast<float>((screenWidth - 1) * 0.5f)) - 1;
    layout->itemSize = {w, w * 0.53125 + 45};
    layout->minimumLineSpacing = 1;
    layout->minimumInteritemSpacing = 1;
    return layout;
}

inline bool loggedIn() { return QMLoginManager::sharedManager().hasLogin(); }

}  // namespace QMAlbumsViewKit
