#pragma once
// The full-screen window, one level above alerts, that carries the first-use guide pages of the
// call and whiteboard screens. It starts hidden and appears only through show: an empty window
// at that level would swallow every tap.
#include "platform/ui/UIWindow.h"

class GuideWindow : public UIWindow {
public:
    explicit GuideWindow(CGRect frame);
    void show();
    void dismiss();
    long clickAmnout = 0;   // the guide page the user has reached
};
