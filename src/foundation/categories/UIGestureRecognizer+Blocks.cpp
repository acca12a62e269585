#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"

#include "src/foundation/categories/QMAttachedValue.h"

namespace {
const char* const kActionBlockKey = "UIGestureRecognizer_Blocks.actionBlock";
}

namespace UIGestureRecognizer_Blocks {

ActionBlock actionBlock(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    auto value = QMAttachedValue::get(recognizer, kActionBlockKey);
    if (auto* block = std::any_cast<ActionBlock>(&value)) return *block;
    return {};
}

void setActionBlock(const std::shared_ptr<UIGestureRecognizer>& recognizer, ActionBlock block) {
    if (block) QMAttachedValue::set(recognizer, kActionBlockKey, std::move(block));
    else QMAttachedValue::set(recognizer, kActionBlockKey, {});
}

void handleAction(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    if (auto block = actionBlock(recognizer)) block(recognizer);
}

void initWithActionBlock(const std::shared_ptr<UIGestureRecognizer>& recognizer, ActionBlock block) {
    if (!recognizer) return;
    std::weak_ptr<UIGestureRecognizer> weak = recognizer;
    recognizer->addAction([weak] {
        if (auto self = weak.lock()) handleAction(self);
    });
    setActionBlock(recognizer, std::move(block));
}

}  // namespace UIGestureRecognizer_Blocks
