#pragma once
// The tag change screen of an existing group: the tags of the group's category ("group_tag"
// with "category_id") as a grid of four per line, the group's current tag marked. Picking a
// tag other than the current one hands its id and name to editTagSuccessBlock and closes the
// screen; picking the current tag does nothing.
//
// Least form: the tags are plain buttons read from the reply's objects; the category grid
// cell and the tag records are completed by the feature that owns group discovery.
#include "platform/core/JsonFwd.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMTeamTaskService;

class QMGroupEditTagViewController : public QMCommonViewController {
public:
    std::string categoryID;
    std::string originTagID;
    std::string groupID;
    std::function<void(const std::string& tagId, const std::string& tagName)> editTagSuccessBlock;

    void viewDidLoad() override;
    // What a tap on a tag does.
    void pickTag(const std::string& tagId, const std::string& tagName);

private:
    void showTags(const Json& tags);
    std::shared_ptr<QMTeamTaskService> teamService_;
    std::vector<std::shared_ptr<UIButton>> buttons_;
};
