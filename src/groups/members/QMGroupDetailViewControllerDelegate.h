#pragma once
// What the group detail screen tells its opener: every freshly loaded group record.
#include <memory>

class QMHotGroupModel;

class QMGroupDetailViewControllerDelegate {
public:
    virtual ~QMGroupDetailViewControllerDelegate() = default;
    virtual void groupDetailViewControllerDidChangeGroupModel(const std::shared_ptr<QMHotGroupModel>& group) {
        (void)group;
    }
};
