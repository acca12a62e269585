#include "src/foundation/categories/UIImageView+plus.h"

#include "platform/ui/UIImageView.h"

namespace UIImageView_plus {
void install() { UIImageView::setDimsWhilePressed(true); }
void uninstall() { UIImageView::setDimsWhilePressed(false); }
bool isInstalled() { return UIImageView::dimsWhilePressed(); }
}  // namespace UIImageView_plus
