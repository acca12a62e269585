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
    QMRequest::send(QMSearchEndpoints::words, QMSearchEndpoints::WordPageParams{type, start, rows}.json(), std::move(success),
                    std::move(failure));
}

void QMMyWordService::addRember(const std::string& word, QMSuccess<QMWordModel> success, QMFailure failure) {
    QMRequest::send(QMSearchEndpoints::grasp, QMSearchEndpoints::GraspParams{word}.json(), std::move(success), std::move(failure));
}

void QMMyWordService::removeRember(const std::string& word, QMSuccess<QMWordModel> success, QMFailure failure) {
    QMRequest::send(QMSearchEndpoints::deleteWords, QMSearchEndpoints::DeleteWordParams{word}.json(), std::move(success), std::move(failure));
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
