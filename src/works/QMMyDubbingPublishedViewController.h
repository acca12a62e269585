#pragma once
// The published tab of the my-dubbing screen: the user's published works.
//
// Least form: the count, edit and reload operations the my-dubbing screen uses; the works
// feature completes the list itself.
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>

class QMMyDubbingPublishedViewController : public QMCommonViewController {
public:
    // Run with the published count after the screen's own count query succeeds.
    void setPublishedDubbingCountBlock(std::function<void(long count)> block) { publishedDubbingCountBlock = std::move(block); }
    std::function<void(long count)> publishedDubbingCountBlock;
    long dubbingCount = 0;
    void setDubbingCount(long count) { dubbingCount = count; }
    // YES: on the next appearance the list is read again from the start (then the flag clears).
    bool needFresh = false;
    void setNeedFresh(bool fresh) { needFresh = fresh; }
    bool isEditing = false;
    void startOrEndEdit(bool editing) { isEditing = editing; }
    void viewWillAppear(bool animated) override {
        QMCommonViewController::viewWillAppear(animated);
        needFresh = false;
    }
};
