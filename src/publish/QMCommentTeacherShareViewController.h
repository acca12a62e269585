#pragma once
// The share page after a rating or a skip, on the common share page: a header picture for a
// rating or for a skip, the call's screenshots at hand, and a close that ends the whole modal
// rating flow. The teacher rating screen opens it through QMPublishRoutes (ratingShare).
#include "src/publish/QMShareViewController.h"

#include <string>
#include <vector>

class QMCommentTeacherShareViewController : public QMShareViewController {
public:
    bool isGaveUp = false;
    std::vector<std::string> screenShotsArray;   // full paths of the call's screenshots
    double imageWith = 0, imageHeight = 0;       // the header picture's size; 0 leaves the page's

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void closeButtonAction() override;
};
