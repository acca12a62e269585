#include "src/studio/api/QMDubEvaluationManager.h"
#include "platform/core/JsonText.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/speech/aiengine.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "src/studio/api/QMDubEvaluationScoreBonusModel.h"
#include "src/studio/api/QMDubEvaluationScoreModel.h"
#include "src/foundation/store/QMDiskFolder.h"
#include "src/net/QMLoginUser.h"
#include "src/studio/api/airecorder.h"

#include <cmath>
#include <cstring>

namespace {

// A JSON string literal of the text: quotes, backslashes and control characters escaped.
std::string jsonString(const std::string& text) { return jsonText(Json(text)); }

int chivox_feed_callback(const void* usrdata, const void* data, int size) {
    Log::debug("feed: %d\n", size);
    return aiengine_feed(static_cast<aiengine*>(const_cast<void*>(usrdata)), data, size);
}

int chivox_result_callback(const void* usrdata, const char* /*id*/, int type, const void* message, int size) {
    if (type != AIENGINE_MESSAGE_TYPE_JSON || !message || size < 0) return 0;
    std::string text(static_cast<const char*>(message), static_cast<std::size_t>(size));
    // The manager lives for the process; the result is handled on the main thread.
    auto* manager = static_cast<const QMDubEvaluationManager*>(usrdata);
    std::weak_ptr<QMDubEvaluationManager> weak =
        std::static_pointer_cast<QMDubEvaluationManager>(const_cast<QMDubEvaluationManager*>(manager)->shared_from_this());
    RunLoop::main().post([weak, text] {
        if (auto self = weak.lock()) self->parseChivoxResult(text);
    });
    return 0;
}

std::optional<double> numberAt(const Json& obj, const char* key) {
    const Json& v = jsonAt(obj, key);
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return doubleValue(v);
    return std::nullopt;
}

Json engineSettings() {
    auto path = NSBundle::mainBundle()->pathForResource(QMDubEvaluationManager::kSettingsResource, "");
    if (!path) return Json::object();
    auto bytes = NSFileManager::defaultManager()->contentsAtPath(*path);
    if (!bytes) return Json::object();
    Json settings = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    return settings.is_object() ? settings : Json::object();
}

}  // namespace

std::shared_ptr<QMDubEvaluationManager> QMDubEvaluationManager::sharedManager() {
    static std::shared_ptr<QMDubEvaluationManager> manager = std::make_shared<QMDubEvaluationManager>();
    return manager;
}

QMDubEvaluationManager::~QMDubEvaluationManager() {
    if (aiRecorder) airecorder_delete(aiRecorder);
    if (aiEngine) aiengine_delete(aiEngine);
}

void QMDubEvaluationManager::setEvaluationSupplier(unsigned long s) { setSupplier(s); }

void QMDubEvaluationManager::setSupplier(unsigned long s) {
    supplier = s;
    if (s != 0) createChivoxEvaluator();
    else createIflyEvaluator();
}

void QMDubEvaluationManager::queryEvaluationSupplierFromServerWithDefaultSupplier(unsigned long defaultSupplier) {
    setSupplier(defaultSupplier);
}

void QMDubEvaluationManager::buildRequestHeads(const std::string& userId) {
    const std::string user = jsonString(userId);
    const std::string audio =
        R"("audio":{"audioType":"wav","sampleRate":16000,"channel":1,"sampleBytes":2})";
    aiConfigString = R"({"coreProvideType":"cloud","app":{"userId":)" + user + "}," + audio +
                     R"(,"request":{"coreType":"en.sent.score","rank":100,"attachAudioUrl":1,"refText":)";
    aiParagraphConfigString =
        R"({"coreProvideType":"cloud","app":{"userId":)" + user + "}," + audio +
        R"(,"request":{"coreType":"en.pred.exam","rank":100,"precision":1,"client_params":{"ext_subitem_rank4":0,"ext_word_details":1,"ext_phn_details":1},"userId":)" +
        user + R"(,"refText":)";
    headsUserId_ = userId;
}

void QMDubEvaluationManager::createChivoxEvaluator() {
    // The heads carry the user id: after another login they are built again for that user.
    const std::string userId = QMLoginUser::userID().value_or("");
    if (aiConfigString.empty() || aiParagraphConfigString.empty() || headsUserId_ != userId) buildRequestHeads(userId);
    if (!aiEngine) {
        const std::string provision = NSBundle::mainBundle()->pathForResource("aiengine", "provision").value_or("");
        Log::debug("provision profile: %s\n", provision);
        const Json settings = engineSettings();
        const Json config = {{"appKey", stringValue(jsonAt(settings, "appKey"))},
                             {"secretKey", stringValue(jsonAt(settings, "secretKey"))},
                             {"provision", provision},
                             {"cloud", {{"enable", 1}, {"server", stringValue(jsonAt(settings, "server"))}}}};
        aiEngine = aiengine_new(jsonText(config).c_str());
        if (!aiEngine) Log::error("speech engine cannot be created (check %@)", std::string(kSettingsResource));
    }
    if (!aiRecorder) aiRecorder = airecorder_new();
    const std::string folder = Sandbox::home() + "/Documents/airecord";
    auto fm = NSFileManager::defaultManager();
    if (!fm->fileExistsAtPath(folder)) fm->createDirectoryAtPath(folder, true);
}

void QMDubEvaluationManager::sendStatus(unsigned long status, const std::string& message) {
    if (auto d = delegate.lock()) d->dubEvaluationStatusChanged(status, message);
}

void QMDubEvaluationManager::startRecordWithText(
    const std::string& text, const std::optional<std::vector<std::shared_ptr<QMDubEvaluationScoreBonusModel>>>& rows,
    unsigned long requestType) {
    if (resultNotOK) return;
    resultNotOK = true;
    bonusArray = rows && !rows->empty() ? *rows : std::vector<std::shared_ptr<QMDubEvaluationScoreBonusModel>>{};
    sendStatus(kStatusStart, "语音测评器-开始测评");
    if (supplier != 1) return;
    type = requestType;
    // A user who logged in again since the heads were built is scored under the new id.
    if (headsUserId_ != QMLoginUser::userID().value_or("")) createChivoxEvaluator();
    std::string request;
    if (requestType == 0) request = aiConfigString + jsonString(text) + "}}";
    else request = aiParagraphConfigString + "{\"lm\":" + jsonString(text) + "}}}";
    char token[64] = {};
    const int st = aiEngine ? aiengine_start(aiEngine, request.c_str(), token, &chivox_result_callback, this) : -1;
    if (st != 0) {
        sendStatus(kStatusStartFailed, "语音测评器-启动录音失败");
        return;
    }
    sendStatus(kStatusRecording, "语音测评器-开始录音");
    const std::string tokenId(token, strnlen(token, sizeof token));
    if (auto d = delegate.lock()) d->dubEvaluationRecordToken(tokenId);
    // The token names the capture's WAV file; one that is not a plain name gets no file.
    const std::string wavPath =
        QMDiskFolder::isPlainFileName(tokenId) ? format("%s/Documents/airecord/%s.wav", Sandbox::home(), tokenId) : "";
    const int recorded = airecorder_start(aiRecorder, wavPath.c_str(), &chivox_feed_callback, aiEngine, 100);
    if (recorded != 0) Log::error("airecorder_start() failed: %d\n", recorded);
    else Log::debug("airecorder_start() success");
}

void QMDubEvaluationManager::stopRecord() {
    resultNotOK = false;
    if (supplier != 1) return;
    const int a = airecorder_stop(aiRecorder);
    const int b = aiEngine ? aiengine_stop(aiEngine) : -1;
    if (a != 0 || b != 0) sendStatus(kStatusStopFailed, "语音测评器-结束录音失败");
    else sendStatus(kStatusStopped, "语音测评器-结束录音");
}

void QMDubEvaluationManager::cancelEvaluation() {
    resultNotOK = false;
    if (supplier != 1) return;
    const int a = airecorder_stop(aiRecorder);
    const int b = aiEngine ? aiengine_cancel(aiEngine) : -1;
    if (a != 0 || b != 0) sendStatus(kStatusStopFailed, "语音测评器-结束录音失败");
    else sendStatus(kStatusCancelled, "语音测评器-结束录音");
}

std::optional<double> QMDubEvaluationManager::bonusTotalScore(const std::optional<double>& overall) const {
    if (bonusArray.empty() || !overall) return overall;
    const long s = static_cast<long>(*overall);
    for (const auto& row : bonusArray) {
        if (!row) continue;
        const long low = static_cast<long>(row->lowScore.value_or(0));
        const long high = static_cast<long>(row->highScore.value_or(0));
        if (low <= s && s <= high) {
            // A row without a weight raises nothing.
            if (!row->bonus) return overall;
            return std::min(100.0, std::round(static_cast<double>(s) * *row->bonus));
        }
    }
    return overall;
}

void QMDubEvaluationManager::parseChivoxResult(const std::string& resultText) {
    const Json json = Json::parse(resultText, nullptr, false);
    if (json.is_discarded() || json.is_null()) {
        uploadEvaluationErrorCode(-999, "打分失败，解析json错误");
        sendStatus(kStatusScoreFailed, "评分失败");
        return;
    }
    const Json& errId = jsonAt(json, "errId");
    // The engine's error number, also when it comes as numeric text.
    if (!errId.is_null() && integerValue(errId) > 0) {
        const std::string error = stringValue(jsonAt(json, "error"));
        uploadEvaluationErrorCode(integerValue(errId), error);
        sendStatus(kStatusScoreFailed, format("%@(%@)", error, stringValue(errId)));
        return;
    }
    if (type != 0 && type != 1) return;
    const Json& result = jsonAt(json, "result");
    auto score = std::make_shared<QMDubEvaluationScoreModel>();
    score->chivoxToken = stringValue(jsonAt(json, "tokenId"));
    score->originScore = numberAt(result, "overall");
    score->totalScore = bonusTotalScore(score->originScore);
    score->integrityScore = numberAt(result, "integrity");
    const Json& details = jsonAt(result, "details");
    std::vector<std::shared_ptr<QMDubEvaluationWordScoreModel>> words;
    auto addWord = [&](const Json& item, const char* key) {
        auto w = std::make_shared<QMDubEvaluationWordScoreModel>();
        w->word = stringValue(jsonAt(item, key));
        w->score = numberAt(item, "score");
        words.push_back(w);
    };
    if (type == 0) {
        score->accuracyScore = numberAt(result, "accuracy");
        score->fluencyScore = numberAt(jsonAt(result, "fluency"), "overall");
        if (details.is_array())
            for (const Json& item : details) addWord(item, "char");
    } else {
        score->accuracyScore = -1;
        score->fluencyScore = numberAt(result, "fluency");
        if (details.is_array())
            for (const Json& item : details) {
                const Json& list = jsonAt(item, "words");
                if (list.is_array())
                    for (const Json& w : list) addWord(w, "text");
            }
    }
    if (details.is_array() && !details.empty()) score->wordScoreArray = std::move(words);
    if (auto d = delegate.lock()) d->dubEvaluationSuccess(score);
}

void QMDubEvaluationManager::uploadEvaluationErrorCode(long code, const std::string& message) {
    const Json info = {{"userID", QMLoginUser::userID().value_or("")},
                       {"area", QMLoginUser::area().value_or("")},
                       {"nickname", QMLoginUser::nickname().value_or("")},
                       {"errorCode", code},
                       {"errorMessage", message}};
    // A non-fatal report: the engine's refusals are watched on the crash-report console.
    CrashReporter::reportException("驰声打分错误", format("打分失败（错误码：%ld）", code), info);
}
