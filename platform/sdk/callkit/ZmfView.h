#pragma once
// The call kit's render view: shows the video sources a render of this view draws (one's own
// camera or a call's remote video), side by side, greyed while the render is frozen. A call's
// remote video shows its latest picture and a camera what the device's camera sees, each with
// its shape kept as the source's fill mode says; a source with no picture yet is a plain
// colour of its own.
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
    // Where a picture of this size is drawn in a part of the view, for a fill mode of Zmf.h.
    static CGRect pictureRect(CGSize picture, CGRect part, int mode);
};
