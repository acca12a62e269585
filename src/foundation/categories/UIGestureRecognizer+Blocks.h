#pragma once
// Gesture recognisers that call a block with themselves when they act.
#include "platform/ui/UIGestureRecognizer.h"

#include <functional>
#include <memory>

namespace UIGestureRecognizer_Blocks {
using ActionBlock = std::function<void(const std::shared_ptr<UIGestureRecognizer>&)>;

// Calls the attached block, when there is one, with the recogniser.
void handleAction(const std::shared_ptr<UIGestureRecognizer>& recognizer);
ActionBlock actionBlock(const std::shared_ptr<UIGestureRecognizer>& recognizer);
void setActionBlock(const std::shared_ptr<UIGestureRecognizer>& recognizer, ActionBlock block);
// Makes the recogniser its own target (weakly, so it never keeps itself alive) and attaches
// the block.
void initWithActionBlock(const std::shared_ptr<UIGestureRecognizer>& recognizer, ActionBlock block);

// A new recogniser of type T (any recogniser kind) that calls the block.
template <class T = UIGestureRecognizer>
std::shared_ptr<T> instanceWithActionBlock(ActionBlock block) {
    auto recognizer = std::make_shared<T>();
    initWithActionBlock(recognizer, std::move(block));
    return recognizer;
}
}  // namespace UIGestureRecognizer_Blocks
