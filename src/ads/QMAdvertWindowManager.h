#pragma once
// A second way to present the launch splash, in a window of its own above the app's: shown only
// when the home full-screen advert's picture has been downloaded (Caches/
// "kQMAdvertHomeScreenImgName.jpg"), which the splash is handed. No screen uses it yet.
#include "platform/core/Object.h"

#include <memory>

class UIWindow;

class QMAdvertWindowManager : public Object {
public:
    static std::shared_ptr<QMAdvertWindowManager> sharedInstance();

    // Shows the splash in the manager's window, one level below the status bar; false when there
    // is no readable picture.
    bool showFullScreenAdvert();
    // Lowers, hides and drops the window and gives the key window back to the app's.
    void hideFullScreenAdvert();

    std::shared_ptr<UIWindow> window;
};
