// The media module's single instances start fresh in every test of this program.
#include "src/media/QMAACAudioConverter.h"
#include "src/media/QMM3U8DownLoad.h"
#include "src/media/QMModelStore.h"
#include "src/media/QMTcpScoket.h"
#include "src/media/player/QMVideoPlayerView.h"
#include "tests/support/TestResets.h"

namespace {
const bool mediaResetsRegistered = TestResets::add("media-player", [] {
    QMVideoPlayerView::resetForTests();
    QMTcpScoket::resetForTests();
    QMM3U8DownLoad::resetForTests();
    QMModelStore::cleanUp();
    QMAACAudioConverter::setAvailableForTests(std::nullopt);
});
}  // namespace
