#pragma once
// Draws the laid-out runs of one comment body or reply in one pass: emoticon runs as their
// pictures, every other run as text in its font and colour. A text is never taken for a
// picture path, whatever it ends with.
#include "platform/ui/UIView.h"

#include <memory>
#include <vector>

class QMDubbingCommentContentModel;

class QMDubbingCommentsContentView : public UIView {
public:
    std::vector<std::shared_ptr<QMDubbingCommentContentModel>> contents;
    long index = -1;   // position of the shown reply in its comment's replies; -1 for the body

    // Stores the runs, sets the frame and the index and asks for a redraw.
    void reloadData(const std::vector<std::shared_ptr<QMDubbingCommentContentModel>>& runs, CGRect frame, long index);
    void drawContent(CGContext& context) override;
};
