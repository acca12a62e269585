#pragma once
// The call kit's render view: shows the video sources a render of this view draws (one's own
// camera or a call's remote video). The stand-in draws each source as a plain picture of its
// own colour, side by side, greyed while the render is frozen; a call's remote video shows its
// latest picture instead.
#include "platform/ui/UIView.h"

#include <string>

class ZmfView : public UIView {
public:
    ZmfView();
    explicit ZmfView(CGRect frame);
    ~ZmfView() override;
    void drawContent(CGContext& context) override;
    // A picture of a remote video arrived (main thread): the views drawing it draw again.
    static void videoFrameArrived(const std::string& source);
    // The colour a source is drawn in (stable for a source's id).
    static UIColor pictureColour(const std::string& source);
};
