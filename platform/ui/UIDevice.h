#pragma once
// The device's physical orientation and the interface rotation that follows it.
//
// The orientation is set by the system (tests set it) and, as some players do, by the app
// itself to force a rotation. A change first turns the interface when the screen in front
// allows the new orientation (shouldAutorotate and supportedInterfaceOrientations): its
// willRotateToInterfaceOrientation hook runs, the status bar takes the orientation, the main
// screen's bounds swap to landscape (or back) and the windows take the new size. Then
// "UIDeviceOrientationDidChangeNotification" is posted. Face up, face down and unknown turn
// nothing.
#include "platform/ui/UIKitTypes.h"

#include <string>

enum class UIDeviceOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3,
                                 LandscapeRight = 4, FaceUp = 5, FaceDown = 6 };

inline const std::string UIDeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

class UIDevice {
public:
    static UIDevice& currentDevice();

    UIDeviceOrientation orientation() const { return orientation_; }
    void setOrientation(UIDeviceOrientation orientation);
    std::string systemVersion = "8.0";

    // The interface orientation a device orientation turns the interface to (Unknown for
    // face up, face down and unknown). The home button on the right is device landscape
    // left and interface landscape right.
    static UIInterfaceOrientation interfaceOrientationFor(UIDeviceOrientation orientation);
    static bool isLandscape(UIInterfaceOrientation orientation) {
        return orientation == UIInterfaceOrientation::LandscapeLeft || orientation == UIInterfaceOrientation::LandscapeRight;
    }

    static void resetForTests();

private:
    UIDeviceOrientation orientation_ = UIDeviceOrientation::Portrait;
};
