#include "src/works/views/QMDubbingCommentsContentView.h"

#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "src/works/api/QMDubbingCommentModel.h"

void QMDubbingCommentsContentView::reloadData(const std::vector<std::shared_ptr<QMDubbingCommentContentModel>>& runs,
                                              CGRect frame, long newIndex) {
    contents = runs;
    setFrame(frame);
    index = newIndex;
    setNeedsDisplay();
}

void QMDubbingCommentsContentView::drawContent(CGContext& context) {
    (void)context;
    for (const auto& run : contents) {
        if (!run) continue;
        if (run->isEmoticon) {
            // A picture that cannot be read leaves its place empty rather than show its path.
            if (auto picture = UIImage::imageWithContentsOfFile(run->content)) picture->drawInRect(run->frame);
            continue;
        }
        NSStringAttributes attributes;
        attributes.font = run->contentFont;
        attributes.foregroundColor = run->contentColor;
        NSStringDrawing::drawInRect(run->content, run->frame, attributes);
    }
}
