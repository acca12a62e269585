// The media module's single instances start fresh in every test of this program.
#include "src/media/player/QMVideoPlayerView.h"
#include "tests/support/TestResets.h"

namespace {
const bool mediaResetsRegistered = TestResets::add("media-player", [] { QMVideoPlayerView::resetForTests(); });
}  // namespace
