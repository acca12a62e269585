#include "platform/core/RunLoop.h"
#include "platform/media/AVAsset.h"
#include "platform/media/AVAssetExportSession.h"
#include "platform/media/AVAssetImageGenerator.h"
#include "platform/media/AVAssetResourceLoader.h"
#include "tests/support/media/MediaFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <fstream>

using namespace media_fixtures;

namespace {

CMTime sec(double s) { return CMTimeMakeWithSeconds(s, 600); }

struct ExportResult {
    AVAssetExportSessionStatus status;
    NSError error;
    float progress;
};

ExportResult exportTo(const std::shared_ptr<AVAsset>& asset, const std::string& path) {
    auto session = AVAssetExportSession::exportSessionWithAsset(asset, AVAssetExportPresetPassthrough);
    EXPECT_TRUE(session);
    session->outputURL = path;
    session->outputFileType = AVFileTypeMPEG4;
    session->shouldOptimizeForNetworkUse = true;
    std::atomic<bool> done{false};
    session->exportAsynchronouslyWithCompletionHandler([&] { done = true; });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return done.load(); }, 60));
    return {session->status(), session->error(), session->progress()};
}

// The composition the app's merge of a clip with a new audio file builds.
std::shared_ptr<AVMutableComposition> clipWithNewAudio(const std::shared_ptr<AVAsset>& video, const std::shared_ptr<AVAsset>& audio) {
    auto comp = AVMutableComposition::composition();
    auto vt = comp->addMutableTrackWithMediaType(AVMediaTypeVideo, kCMPersistentTrackID_Invalid);
    auto at = comp->addMutableTrackWithMediaType(AVMediaTypeAudio, kCMPersistentTrackID_Invalid);
    CMTimeRange range = CMTimeRangeMake(kCMTimeZero, video->duration());
    EXPECT_TRUE(vt->insertTimeRange(range, video->tracksWithMediaType(AVMediaTypeVideo).at(0), kCMTimeZero));
    EXPECT_TRUE(at->insertTimeRange(range, audio->tracksWithMediaType(AVMediaTypeAudio).at(0), kCMTimeZero));
    return comp;
}

}  // namespace

TEST(AVAsset, ReadsDurationTracksAndSizeOfAFile) {
    TempDir dir;
    VideoParams params;
    params.seconds = 2;
    params.width = 176;
    params.height = 96;
    writeVideo(dir.file("clip.mp4"), params);
    auto asset = AVURLAsset::URLAssetWithURL("file://" + dir.file("clip.mp4"));
    EXPECT_NEAR(CMTimeGetSeconds(asset->duration()), 2.0, 0.05);
    auto video = asset->tracksWithMediaType(AVMediaTypeVideo);
    ASSERT_EQ(video.size(), 1u);
    EXPECT_EQ(video[0]->naturalSize, (CGSize{176, 96}));
    EXPECT_EQ(video[0]->preferredTransform, CGAffineTransformIdentity);
    EXPECT_NEAR(video[0]->nominalFrameRate, 25, 0.01);
    EXPECT_NEAR(CMTimeGetSeconds(video[0]->timeRange.duration), 2.0, 0.05);
    EXPECT_EQ(asset->tracksWithMediaType(AVMediaTypeAudio).size(), 1u);
    EXPECT_TRUE(asset->isPlayable());

    auto missing = AVURLAsset::URLAssetWithURL(dir.file("none.mp4"));
    NSError error;
    EXPECT_FALSE(missing->load(&error));
    EXPECT_EQ(error.domain, AVFoundationErrorDomain);
    EXPECT_TRUE(CMTIME_IS_INVALID(missing->duration()));
    EXPECT_TRUE(missing->tracks().empty());
    writeFile(dir.file("junk.mp4"), std::vector<uint8_t>(3000, 0x42));
    EXPECT_FALSE(AVURLAsset::URLAssetWithURL(dir.file("junk.mp4"))->isPlayable());
}

TEST(AVMutableComposition, InsertAndRemoveMoveLaterMedia) {
    TempDir dir;
    AudioParams params;
    params.seconds = 3;
    writeAudio(dir.file("a.m4a"), "ipod", params);
    auto src = AVURLAsset::URLAssetWithURL(dir.file("a.m4a"))->tracksWithMediaType(AVMediaTypeAudio).at(0);
    auto comp = AVMutableComposition::composition();
    auto t = comp->addMutableTrackWithMediaType(AVMediaTypeAudio, kCMPersistentTrackID_Invalid);
    EXPECT_EQ(t->trackID, 1);
    EXPECT_EQ(comp->addMutableTrackWithMediaType(AVMediaTypeAudio, 1), nullptr);  // the id is taken

    // A range past the end of the source is cut to the source's media.
    ASSERT_TRUE(t->insertTimeRange(CMTimeRangeMake(kCMTimeZero, sec(10)), src, kCMTimeZero));
    EXPECT_NEAR(CMTimeGetSeconds(comp->duration()), 3.0, 0.05);
    // [1, 2) of the source in front: everything after moves back by 1 s.
    ASSERT_TRUE(t->insertTimeRange(CMTimeRangeMake(sec(1), sec(1)), src, kCMTimeZero));
    ASSERT_EQ(t->segments().size(), 2u);
    EXPECT_NEAR(CMTimeGetSeconds(t->segments()[1].targetRange.start), 1.0, 1e-6);
    // Cutting [0.5, 1.5) splits both pieces and pulls the rest forward.
    t->removeTimeRange(CMTimeRangeMake(sec(0.5), sec(1)));
    ASSERT_EQ(t->segments().size(), 2u);
    EXPECT_NEAR(CMTimeGetSeconds(t->segments()[0].targetRange.duration), 0.5, 1e-6);
    EXPECT_NEAR(CMTimeGetSeconds(t->segments()[1].sourceRange.start), 0.5, 1e-6);
    EXPECT_NEAR(CMTimeGetSeconds(t->segments()[1].targetRange.start), 0.5, 1e-6);
    EXPECT_NEAR(CMTimeGetSeconds(comp->duration()), 3.0, 0.05);

    auto empty = std::make_shared<AVAssetTrack>();
    NSError error;
    EXPECT_FALSE(t->insertTimeRange(CMTimeRangeMake(kCMTimeZero, sec(1)), nullptr, kCMTimeZero, &error));
    EXPECT_EQ(error.domain, AVFoundationErrorDomain);
}

TEST(AVAssetExportSession, PassThroughCopiesVideoPacketsAndBoundsNewAudioToTheVideo) {
    TempDir dir;
    VideoParams params;
    params.seconds = 2;
    writeVideo(dir.file("clip.mp4"), params);
    AudioParams dub;
    dub.seconds = 3.5;  // longer than the clip
    dub.signal = Signal::Voice;
    writeAudio(dir.file("dub.m4a"), "ipod", dub);
    auto video = AVURLAsset::URLAssetWithURL(dir.file("clip.mp4"));
    auto audio = AVURLAsset::URLAssetWithURL(dir.file("dub.m4a"));

    auto r = exportTo(clipWithNewAudio(video, audio), dir.file("merged.mp4"));
    ASSERT_EQ(r.status, AVAssetExportSessionStatus::Completed) << r.error.localizedDescription;
    EXPECT_FLOAT_EQ(r.progress, 1.0f);
    EXPECT_TRUE(indexBeforeMedia(dir.file("merged.mp4")));

    auto srcVideo = packetsOf(dir.file("clip.mp4"), "video");
    auto outVideo = packetsOf(dir.file("merged.mp4"), "video");
    ASSERT_EQ(outVideo.size(), srcVideo.size());
    for (size_t i = 0; i < srcVideo.size(); ++i) {
        EXPECT_EQ(outVideo[i].data, srcVideo[i].data) << i;
        EXPECT_NEAR(outVideo[i].pts, srcVideo[i].pts, 1e-4) << i;
        EXPECT_NEAR(outVideo[i].dts, srcVideo[i].dts, 1e-4) << i;
        EXPECT_EQ(outVideo[i].key, srcVideo[i].key) << i;
    }
    auto srcAudio = packetsOf(dir.file("dub.m4a"), "audio");
    auto outAudio = packetsOf(dir.file("merged.mp4"), "audio");
    ASSERT_FALSE(outAudio.empty());
    // The new audio is copied from its start and ends with the picture (within one AAC frame).
    for (size_t i = 0; i < outAudio.size(); ++i) EXPECT_EQ(outAudio[i].data, srcAudio[i].data) << i;
    double audioEnd = outAudio.back().pts + 1024.0 / 44100;
    EXPECT_LE(audioEnd, 2.0 + 1024.0 / 44100 + 1e-6);
    EXPECT_GE(audioEnd, 2.0 - 1e-6);
    auto merged = AVURLAsset::URLAssetWithURL(dir.file("merged.mp4"));
    EXPECT_EQ(merged->tracksWithMediaType(AVMediaTypeVideo).at(0)->naturalSize, (CGSize{160, 120}));
}

TEST(AVAssetExportSession, ShorterAudioEndsEarlyAndTheClipKeepsItsLength) {
    TempDir dir;
    VideoParams params;
    params.seconds = 2;
    params.withAudio = false;
    writeVideo(dir.file("clip.mp4"), params);
    AudioParams dub;
    dub.seconds = 1;
    writeAudio(dir.file("dub.aac"), "adts", dub);
    auto video = AVURLAsset::URLAssetWithURL(dir.file("clip.mp4"));
    auto r = exportTo(clipWithNewAudio(video, AVURLAsset::URLAssetWithURL(dir.file("dub.aac"))), dir.file("m.mp4"));
    ASSERT_EQ(r.status, AVAssetExportSessionStatus::Completed) << r.error.localizedDescription;
    auto out = AVURLAsset::URLAssetWithURL(dir.file("m.mp4"));
    EXPECT_NEAR(CMTimeGetSeconds(out->tracksWithMediaType(AVMediaTypeVideo).at(0)->timeRange.duration), 2.0, 0.05);
    EXPECT_NEAR(CMTimeGetSeconds(out->tracksWithMediaType(AVMediaTypeAudio).at(0)->timeRange.duration), 1.0, 0.1);
}

TEST(AVAssetExportSession, AnExistingOutputFailsAndStaysUntouched) {
    TempDir dir;
    VideoParams params;
    params.seconds = 1;
    writeVideo(dir.file("clip.mp4"), params);
    writeFile(dir.file("out.mp4"), {9, 9, 9});
    auto r = exportTo(AVURLAsset::URLAssetWithURL(dir.file("clip.mp4")), dir.file("out.mp4"));
    EXPECT_EQ(r.status, AVAssetExportSessionStatus::Failed);
    EXPECT_EQ(r.error.code, AVErrorFileAlreadyExists);
    EXPECT_EQ(readFile(dir.file("out.mp4")), (std::vector<uint8_t>{9, 9, 9}));

    // A source that cannot be read fails and leaves no file behind.
    writeFile(dir.file("bad.mp4"), std::vector<uint8_t>(2000, 1));
    r = exportTo(AVURLAsset::URLAssetWithURL(dir.file("bad.mp4")), dir.file("none.mp4"));
    EXPECT_EQ(r.status, AVAssetExportSessionStatus::Failed);
    EXPECT_FALSE(std::ifstream(dir.file("none.mp4")).good());
}

TEST(AVAssetExportSession, PiecesCodedDifferentlyFailInsteadOfWritingABrokenTrack) {
    TempDir dir;
    AudioParams a, b;
    a.seconds = b.seconds = 1;
    b.sampleRate = 22050;
    writeAudio(dir.file("a.m4a"), "ipod", a);
    writeAudio(dir.file("b.m4a"), "ipod", b);
    auto comp = AVMutableComposition::composition();
    auto t = comp->addMutableTrackWithMediaType(AVMediaTypeAudio, kCMPersistentTrackID_Invalid);
    auto range = CMTimeRangeMake(kCMTimeZero, sec(1));
    ASSERT_TRUE(t->insertTimeRange(range, AVURLAsset::URLAssetWithURL(dir.file("a.m4a"))->tracks().at(0), kCMTimeZero));
    ASSERT_TRUE(t->insertTimeRange(range, AVURLAsset::URLAssetWithURL(dir.file("b.m4a"))->tracks().at(0), sec(1)));
    auto r = exportTo(comp, dir.file("out.mp4"));
    EXPECT_EQ(r.status, AVAssetExportSessionStatus::Failed);
    EXPECT_EQ(r.error.code, AVErrorInvalidSourceMedia);
    EXPECT_FALSE(std::ifstream(dir.file("out.mp4")).good());
}

namespace {
// Serves a file's bytes for "streaming://" URLs, answering each request from the main queue
// in pieces, as a download would.
class FileLoader : public AVAssetResourceLoaderDelegate {
public:
    explicit FileLoader(Bytes bytes) : bytes_(std::move(bytes)) {}
    bool resourceLoaderShouldWaitForLoadingOfRequestedResource(
        AVAssetResourceLoader&, const std::shared_ptr<AVAssetResourceLoadingRequest>& request) override {
        ++requests;
        if (auto info = request->contentInformationRequest()) {
            info->contentType = "public.mpeg-4";
            info->contentLength = (long long)bytes_.size();
            info->byteRangeAccessSupported = true;
        }
        auto* d = request->dataRequest();
        long long from = d->requestedOffset();
        long long to = d->requestsAllDataToEndOfResource() ? (long long)bytes_.size()
                                                           : std::min<long long>(bytes_.size(), from + d->requestedLength());
        for (long long at = from; at < to; at += 4096)
            d->respondWithData(bytes_.data() + at, size_t(std::min<long long>(4096, to - at)));
        request->finishLoading();
        return true;
    }
    int requests = 0;

private:
    Bytes bytes_;
};
}  // namespace

TEST(AVAsset, CustomSchemeUrlsReadThroughTheResourceLoader) {
    TempDir dir;
    VideoParams params;
    params.seconds = 1;
    writeVideo(dir.file("clip.mp4"), params);
    auto loader = std::make_shared<FileLoader>(readFile(dir.file("clip.mp4")));
    auto asset = AVURLAsset::URLAssetWithURL("streaming://example.com/clip.mp4");
    asset->resourceLoader()->setDelegate(loader);
    std::atomic<bool> loaded{false};
    asset->loadValuesAsynchronouslyForKeys({"duration", "tracks"}, [&] { loaded = true; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return loaded.load(); }, 30));
    EXPECT_EQ(asset->statusOfValueForKey("duration"), AVKeyValueStatus::Loaded);
    EXPECT_NEAR(CMTimeGetSeconds(asset->duration()), 1.0, 0.05);
    EXPECT_EQ(asset->tracksWithMediaType(AVMediaTypeVideo).size(), 1u);
    EXPECT_GT(loader->requests, 0);

    // Pictures asked for on the main thread are served too (the loader answers there).
    auto gen = AVAssetImageGenerator::assetImageGeneratorWithAsset(asset);
    auto frame = gen->copyCGImageAtTime(CMTimeMake(1, 2), nullptr, nullptr);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, 160);

    // Without a delegate the resource is unavailable: the asset fails, it does not hang.
    auto orphan = AVURLAsset::URLAssetWithURL("streaming://example.com/other.mp4");
    loaded = false;
    orphan->loadValuesAsynchronouslyForKeys({"duration"}, [&] { loaded = true; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return loaded.load(); }, 30));
    EXPECT_EQ(orphan->statusOfValueForKey("duration"), AVKeyValueStatus::Failed);
}
