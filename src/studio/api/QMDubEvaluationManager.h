#pragma once
// Scores one spoken sentence at a time with the speech-evaluation engine: captures the
// microphone at 16 kHz while the learner records, streams it to the engine, turns the
// engine's result into a sentence score with word scores and the material's bonus, and
// reports to its delegate on the main thread.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct airecorder;
struct aiengine;
class QMDubEvaluationScoreBonusModel;
class QMDubEvaluationScoreModel;

class QMDubEvaluationDelegate {
public:
    virtual ~QMDubEvaluationDelegate() = default;
    virtual void dubEvaluationSuccess(const std::shared_ptr<QMDubEvaluationScoreModel>& score) {}
    virtual void dubEvaluationStatusChanged(unsigned long status, const std::string& message) {}
    virtual void dubEvaluationRecordToken(const std::string& token) {}
};

class QMDubEvaluationManager : public Object {
public:
    static std::shared_ptr<QMDubEvaluationManager> sharedManager();
    ~QMDubEvaluationManager() override;

    airecorder* aiRecorder = nullptr;
    aiengine* aiEngine = nullptr;
    bool resultNotOK = false;   // busy: a start was accepted and not yet stopped or cancelled
    std::weak_ptr<QMDubEvaluationDelegate> delegate;
    std::string aiConfigString;            // request head for sentence scoring
    std::string aiParagraphConfigString;   // request head for exam scoring
    unsigned long supplier = 0;            // 1 the cloud engine, 0 none
    std::vector<std::shared_ptr<QMDubEvaluationScoreBonusModel>> bonusArray;
    unsigned long type = 0;                // 0 sentence scoring, 1 exam scoring

    void setEvaluationSupplier(unsigned long supplier);
    void setSupplier(unsigned long supplier);
    void queryEvaluationSupplierFromServerWithDefaultSupplier(unsigned long defaultSupplier);
    void createChivoxEvaluator();
    void createIflyEvaluator() {}

    void startRecordWithText(const std::string& text,
                             const std::optional<std::vector<std::shared_ptr<QMDubEvaluationScoreBonusModel>>>& bonusArray,
                             unsigned long type);
    void stopRecord();
    void cancelEvaluation();
    // Main thread.
    void parseChivoxResult(const std::string& result);
    // The bonus rule: the first row whose [low, high] holds the score's whole part raises it to
    // min(100, round(score x weight)); without a matching row the score is kept as it is.
    std::optional<double> bonusTotalScore(const std::optional<double>& overall) const;
    void uploadEvaluationErrorCode(long code, const std::string& message);

    // Status codes sent to the delegate.
    static constexpr unsigned long kStatusStart = 0, kStatusRecording = 1, kStatusStartFailed = 2,
                                   kStatusStopped = 4, kStatusStopFailed = 5, kStatusScoreFailed = 8,
                                   kStatusCancelled = 9;

    // Where the engine's app key, secret key and server come from (the bundle's settings file).
    static constexpr const char* kSettingsResource = "QMSpeechEvaluation.json";

private:
    void sendStatus(unsigned long status, const std::string& message);
    void buildRequestHeads(const std::string& userId);
    std::string headsUserId_;   // the user the request heads were built for
};
