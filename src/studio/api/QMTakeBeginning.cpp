#include "src/studio/api/QMTakeBeginning.h"

namespace {
QMTakeBeginning::Listener& currentListener() {
    static QMTakeBeginning::Listener listener;
    return listener;
}
}  // namespace

void QMTakeBeginning::setListener(Listener listener) { currentListener() = std::move(listener); }

void QMTakeBeginning::announce(const QMTakeBeginning& take) {
    // A copy: the listener may replace itself.
    if (auto listener = currentListener()) listener(take);
}
