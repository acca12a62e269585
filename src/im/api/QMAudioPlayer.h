#pragma once
// The one player of voice messages: one clip at a time, from bytes held in a message or from a
// file fetched by name from the message-file server and kept in the "chatCacheDir" cache. A
// voice row that starts a clip first has the player stop the clip playing and reset the row
// that showed it. The end of a clip goes to the completion callback and, where noted, to
// "QMVoiceMessageDidPlayFinishedNotification" (so a chat can play the next unread voice).
// While a clip plays with proximity monitoring on, the phone at the ear moves the sound to
// the earpiece and away back to the loudspeaker; moving away with nothing playing turns the
// monitoring off.
//
// A clip name comes from a message: only a plain file name is fetched or looked up, anything
// else is refused like a failed download (the row reset, the completion told YES).
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/media/AVAudioPlayer.h"

#include <functional>
#include <memory>
#include <string>

class NSTimer;
class QMDiskCacheManager;
class HTTPTask;

inline const std::string QMVoiceMessageDidPlayFinishedNotification = "QMVoiceMessageDidPlayFinishedNotification";

// A voice row the player can reset when another clip takes over: its row's play state goes
// to 0 and it shows the still icon.
class QMVoicePlayingCell {
public:
    virtual ~QMVoicePlayingCell() = default;
    virtual void resetVoicePlayStatus() = 0;
};

class QMAudioPlayer : public Object, public AVAudioPlayerDelegate {
public:
    static std::shared_ptr<QMAudioPlayer> sharedInstance();
    static void resetForTests();
    QMAudioPlayer();
    ~QMAudioPlayer() override;

    std::shared_ptr<AVAudioPlayer> soundPlayer;
    std::shared_ptr<QMDiskCacheManager> diskCacheManager;
    std::string audioFileName;   // the last clip asked for by name
    std::function<void(float)> recordPlayProgressBlock;
    std::function<void(bool)> recordPlayCompletedBlock;

    // The chat's voice row and the assistant chat's voice row that started the current clip
    // (held weakly).
    void setLastPlayCell(const std::shared_ptr<QMVoicePlayingCell>& cell) { lastPlayCell_ = cell; }
    void setLastPlayCe(const std::shared_ptr<QMVoicePlayingCell>& cell) { lastPlayCe_ = cell; }

    void playRecordAudioWithData(const Bytes& data);
    void playRecordAudioWithURLPath(const std::string& path);
    // Plays the cached file of that name, or fetches it from the message-file base address
    // followed by the name first (and plays it then, if it is still the one wanted).
    void setRecordAudioWithFileName(const std::string& fileName);
    void downloadRecordFile(const std::string& fileName);

    bool startPlayRecordAudio();
    void pauseRecordAudio();
    void stopPlayRecordAudio();
    void setTimerFire(bool fire);
    // Stops playback and resets the rows that showed the last clips.
    void resetLastAudioCellStopPlaying();
    bool isPlaying() const;

    // Proximity changes: the earpiece near the ear, the loudspeaker away.
    void sensorStateChange();

    void audioPlayerDidFinishPlaying(AVAudioPlayer& player, bool successfully) override;
    void audioPlayerDecodeErrorDidOccur(AVAudioPlayer& player, const NSError& error) override;

private:
    void resetSoundPlayerWithData(const Bytes& data);
    void resetSoundPlayerWithURL(const std::string& path);
    void preparePlayer(const std::shared_ptr<AVAudioPlayer>& player, const NSError& error);
    void updateRecordProgress();
    void endOfClip(bool completed, bool notify);
    void downloadFailed();
    std::weak_ptr<QMVoicePlayingCell> lastPlayCell_;
    std::weak_ptr<QMVoicePlayingCell> lastPlayCe_;
    std::shared_ptr<NSTimer> timer_;
    std::vector<std::shared_ptr<HTTPTask>> downloads_;
};
