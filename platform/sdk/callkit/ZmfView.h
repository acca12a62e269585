#pragma once
// The call kit's render view: shows the video sources a render of this view draws (one's own
// camera or a call's remote video). The stand-in draws each source as a plain picture of its
// own colour, side by side, greyed while the render is frozen.
#include "platform/ui/UIView.h"

#include <string>

class ZmfView : public UIView {
public:
    ZmfView() = default;
    explicit ZmfView(CGRect frame) : UIView(frame) {}
    void drawContent(CGContext& context) override;
    // The colour a source is drawn in (stable for a source's id).
    static UIColor pictureColour(const std::string& source);
};
