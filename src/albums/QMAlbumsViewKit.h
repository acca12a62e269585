#pragma once
// Small helpers the album, strategy and purchase views share.
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/net/QMLoginManager.h"

#include <memory>

namespace QMAlbumsViewKit {

inline std::shared_ptr<UILabel> label(const UIFontPtr& font, const UIColor& color) {
    auto made = std::make_shared<UILabel>();
    made->setFont(font);
    made->setTextColor(color);
    return made;
}

inline CGFloat screenWidth() { return UIScreen::mainScreen()->bounds().size.width; }

inline bool loggedIn() { return QMLoginManager::sharedManager().hasLogin(); }

}  // namespace QMAlbumsViewKit
