#pragma once
// A base screen that also dismisses the keyboard on request and has two HUD operations of
// its own.
#include "src/foundation/screens/QMCommonViewController.h"

class QMBaseViewController : public QMCommonViewController {
public:
    // Ends editing in the view, forced: the keyboard goes whoever holds it.
    void clearKeyboard();
    // A HUD with the text that hides itself after 10 s.
    void showHudWithString(const std::string& text);
    // A text-only HUD, margin 10, offset 10, that hides itself after 1.5 s.
    void showText(const std::string& text);
    // Hides every HUD of the view.
    void hideHud();
};
