#pragma once
// Publishes a freshly composed dubbing from the review screen: the checks before anything is
// sent (network, login, the composed file's MD5, the auth token), the upload of the video and,
// when the user has a video upload token, of its AAC track to the cloud file store (both at
// once), the post of the work ("show_add") with its scores, and the clean-up of the course's
// files and drafts-table rows once the post has succeeded. The publisher shows nothing: it tells
// the screen that owns it (QMDubbingPublisherDelegate) what to show (hints, alerts, the upload's
// progress, the busy HUD of the post, the login) and of the success.
//
// Every failure returns to idle: the upload's progress indicator is stopped, `upLoading` is
// cleared and nothing is deleted, so the next tap starts again from the checks. An attempt
// that has failed (or been replaced by a new tap) is abandoned: late progress and completions
// of its uploads are ignored, so one tap never posts twice.
// Everything runs on the main thread.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"
#include "src/studio/api/QMDubbingSession.h"

#include <memory>
#include <optional>
#include <string>

class QMShowUploadModel;
class QNResponseInfo;

// What the publishing screen adds to the road: the score panel's check box, the share content
// and the after-publish step.
class QMDubbingPublisherDelegate {
public:
    virtual ~QMDubbingPublisherDelegate() = default;
    // The score panel's check box (the last of the five score numbers of a two-file upload).
    virtual bool publisherScoreBoxSelected() { return false; }
    // A publish tap after the work was posted: only the share content is rebuilt.
    virtual void publisherRebuildShareContent() {}
    // The work is posted and its files and rows are cleaned up; `upLoaded` is already set. The
    // screen takes the reply (share URL, work id, work count) and runs its after-publish step.
    virtual void publisherDidPublish(const std::shared_ptr<QMShowUploadModel>& uploadModel) { (void)uploadModel; }

    // What the road shows on the way:
    // a text hint ("发布失败,请检查网络", "请求失败", the token's hints);
    virtual void publisherShowHint(const std::string& text) { (void)text; }
    // an alert with one "取消" button (a wrong file, no token, a failed upload, a refused post);
    virtual void publisherShowAlert(const std::string& title, const std::string& message) { (void)title, (void)message; }
    // the upload's determinate progress ("正在上传"), its fraction done, and its end;
    virtual void publisherStartUploadProgress() {}
    virtual void publisherUploadProgress(double fraction) { (void)fraction; }
    virtual void publisherStopProgress() {}
    // the busy HUD while the work is posted (ended by publisherStopProgress);
    virtual void publisherStartBusy() {}
    // nobody is logged in: the screen shows its navigation bar and the login.
    virtual void publisherNeedsLogin() {}
};

class QMDubbingPublisher : public Object {
public:

    QMDubbingPublisher();
    ~QMDubbingPublisher() override;

    // The screen that shows what the publishing tells it, held weakly: without it the road
    // stops before anything is sent.
    void setDelegate(const std::shared_ptr<QMDubbingPublisherDelegate>& delegate);

    // --- inputs, set by the screen before the first tap (preparePublishing) ---
    void preparePublishing(const QMDubbingSession& session, std::optional<std::string> longitude,
                           std::optional<std::string> latitude);
    // The dubbing: its model (course id, files, scores, album), its draft record (the MD5 stored
    // at composing time), the group task and the contest it answers.
    QMDubbingSession session;
    std::optional<std::string> longitude;
    std::optional<std::string> latitude;

    // --- state ---
    bool upLoading = false;        // an attempt runs: taps are ignored
    bool upLoaded = false;         // posted: a tap only rebuilds the share content
    std::optional<std::string> videoJson;
    std::optional<std::string> audioJson;
    double videoRate = 0;
    double audioRate = 0;
    std::shared_ptr<QMShowUploadModel> uploadModel;
    // Upload replies that came back for an abandoned attempt and were dropped.
    long droppedReplies() const { return droppedReplies_; }

    // --- the road, in calling order ---
    // The publish button.
    void shareUplaod();
    // Login gate; upload, or only rebuild the share content after a success.
    void uploadOrShareLink();
    // File check, keys and tokens, then the upload(s).
    void upLoadToQiniu();
    // Progress of an upload: type 0 the video, 1 the audio.
    void updateProgressRate(double progress, int type, bool isOnly);
    // Completion of the upload in video-only mode (type 1: video).
    void uploadVideoStauts(const std::shared_ptr<QNResponseInfo>& info, const std::string& key, int type,
                           const Json& response);
    // Completion of either upload in two-file mode (type 1: video, 0: audio).
    void uploadVideoAndAudioStauts(const std::shared_ptr<QNResponseInfo>& info, const std::string& key, int type,
                                   const Json& response);
    // The post, once the mode's texts are all there.
    void uploadVideoInfoToServer(const std::optional<std::string>& video, const std::optional<std::string>& audio);
    void uploadVideoAndAudioInfoToServer(const std::optional<std::string>& video, const std::optional<std::string>& audio);

    // Deletes the ".caf" files lying directly in the course's recording folder (after a post,
    // and when the work is kept on the device).
    static void deleteTempCafFile(const std::string& courseId);

private:
    void finishAttempt();
    void failAttempt();
    void storeCompletion(const std::shared_ptr<QNResponseInfo>& info, const std::string& key, int type,
                         const Json& response, bool twoFiles);
    void postWork(const std::optional<std::string>& video, const std::optional<std::string>& audio, bool twoFiles);
    void cleanUpAfterPost();
    std::shared_ptr<QMDubbingPublisherDelegate> delegate() const { return delegate_.lock(); }

    std::weak_ptr<QMDubbingPublisherDelegate> delegate_;
    long attempt_ = 0;   // the running attempt; completions of older ones are ignored
    long droppedReplies_ = 0;
};
