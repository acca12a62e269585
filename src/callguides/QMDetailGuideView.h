#pragma once
// The text block of a first-use guide: one or two white lines placed by an alignment type,
// with a blue "see" button (detail guides) or thin white leader lines towards the hole
// (teacher guides). The block has no height of its own: it is a line across the guide that
// one vertical anchor places, and its texts, lines and button hang from it.
#include "platform/ui/UIView.h"

#include <memory>
#include <string>
#include <utility>

class QMUILabel;
class QMUIButton;

class QMDetailGuideView : public UIView {
public:
    explicit QMDetailGuideView(CGRect frame) : UIView(frame) {}
    void createDetailTitle(const std::string& title, unsigned alignmentType);
    void createTeacherGuideTitle(const std::string& title, unsigned alignmentType);

    // Kept for screens that fill them; the guides' own texts are plain subviews.
    std::shared_ptr<QMUILabel> detailLabel;
    std::shared_ptr<QMUIButton> seeButton;

    // The first line (up to the first line break) and the second (up to the next one), and
    // whether there was a break.
    struct Lines {
        std::string first, second;
        bool twoLines = false;
    };
    static Lines splitLines(const std::string& text);
};
