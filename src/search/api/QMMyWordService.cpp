#include "src/search/api/QMMyWordService.h"

#include "platform/core/Json.h"
#include "platform/core/URL.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AVPlayer.h"
#include "src/search/api/QMSearchSettings.h"
#include "src/search/api/QMWordModel.h"
#include "src/search/api/QMSearchEndpoints.h"

void QMMyWordService::queryWordWithStart(long start, long rows, const std::string& type,
                                         QMSuccess<QMList<QMWordModel>> success, QMFailure failure) {
    QMSearchEndpoints::words.send(QMSearchEndpoints::WordPageParams{type, start, rows}, std::move(success),
                    std::move(failure));
}

void QMMyWordService::addRember(const std::string& word, QMSuccess<QMWordModel> success, QMFailure failure) {
    QMSearchEndpoints::grasp.send(QMSearchEndpoints::GraspParams{word}, std::move(success), std::move(failure));
}

void QMMyWordService::removeRember(const std::string& word, QMSuccess<QMWordModel> success, QMFailure failure) {
    QMSearchEndpoints::deleteWords.send(QMSearchEndpoints::DeleteWordParams{word}, std::move(success), std::move(failure));
}

std::string QMMyWordService::pronunciationURL(const std::string& word) {
    return QMSearchSettings::dictionaryVoiceBaseURL() + "/dictvoice?audio=" + URLEncoding::escapeQueryValue(word);
}

std::shared_ptr<AVPlayer> QMMyWordService::playPronunciation(const std::string& word) {
    if (word.empty()) return nullptr;
    AVAudioSession::sharedInstance()->setCategory(AVAudioSessionCategoryPlayback, AVAudioSessionCategoryOptionMixWithOthers);
    auto player = AVPlayer::playerWithURL(pronunciationURL(word));
    if (player) player->play();
    return player;
}
