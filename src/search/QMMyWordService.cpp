#include "src/search/QMMyWordService.h"

#include "platform/core/Json.h"
#include "platform/core/URL.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AVPlayer.h"
#include "src/net/QMAPIGenerate.h"
#include "src/search/QMSearchSettings.h"
#include "src/search/QMWordModel.h"

namespace {
std::string wordServiceURL(const char* name) { return QMAPIGenerate::sharedInstance()->API(name).value_or(""); }
}  // namespace

void QMMyWordService::queryWordWithStart(long start, long rows, const std::string& type, QMNetSuccess success,
                                         QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(wordServiceURL("words_index"), false,
                                            Json{{"type", type}, {"start", start}, {"rows", rows}}, &QMWordModel::table(),
                                            std::move(success), std::move(failure));
}

void QMMyWordService::addRember(const std::string& word, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(wordServiceURL("words_grasp"), false, Json{{"word", word}}, &QMWordModel::table(),
                                             std::move(success), std::move(failure));
}

void QMMyWordService::removeRember(const std::string& word, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(wordServiceURL("words_delete"), false, Json{{"word", word}, {"isclear", 0}},
                                            &QMWordModel::table(), std::move(success), std::move(failure));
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
