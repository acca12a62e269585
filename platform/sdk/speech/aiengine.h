#pragma once
// The speech-evaluation engine's C interface, as the scoring manager calls it.
//
// An engine scores one capture at a time: start (request JSON, receives a token id), feed
// 16 kHz mono 16-bit PCM, stop (the engine then scores and answers through the callback)
// or cancel (nothing is answered). The callback runs on the engine's own thread.
//
// This engine scores locally (PronunciationScorer.h): the speech is aligned to the reference
// text and each word is scored by how well it matches against a free phone loop, so the
// right sentence scores high and silence, noise or another sentence low; tests can script
// the verdicts (AiEngineTestHandle.h). It never uses the network. A reference text may hold
// up to 1000 characters and a capture up to 120 seconds of audio.

#ifdef __cplusplus
extern "C" {
#endif

struct aiengine;

// Message types passed to the callback.
enum {
    AIENGINE_MESSAGE_TYPE_JSON = 1,
    AIENGINE_MESSAGE_TYPE_BIN = 2,
};

// Error ids carried as "errId" in an error result (with an "error" text).
enum {
    AIENGINE_ERR_PARAM = 40092,          // request JSON malformed or missing its request object
    AIENGINE_ERR_CORE_TYPE = 40093,      // request.coreType unknown
    AIENGINE_ERR_NO_AUDIO = 41001,       // stop without any audio fed
    AIENGINE_ERR_AUDIO_FORMAT = 41002,   // audio description other than 16 kHz mono 16-bit
    AIENGINE_ERR_AUDIO_TOO_LONG = 41003, // more than 120 seconds of audio fed
    AIENGINE_ERR_SCORER = 42001,         // the speech model could not be loaded
};

// Return codes of the functions below.
enum {
    AIENGINE_OK = 0,
    AIENGINE_FAIL = -1,          // bad argument (null engine, null buffer, negative size ...)
    AIENGINE_BUSY = -2,          // start while a capture is running
    AIENGINE_NOT_STARTED = -3,   // feed or stop without a running capture
    AIENGINE_REFUSED = -4,       // the engine refused the start (scripted by tests)
};

// The callback: user value, token id, message type, message bytes and size. Its result is
// ignored.
typedef int (*aiengine_callback)(const void* usrdata, const char* id, int type, const void* message, int size);

// Creates an engine from a configuration JSON text with "appKey", "secretKey", "provision"
// and "cloud" ({"enable", "server"}). Returns null when the text is not JSON or a key is
// missing or empty.
struct aiengine* aiengine_new(const char* cfg);
// Stops the engine's thread and frees it; pending results are dropped. Must not be called
// from the engine's own callback (returns AIENGINE_FAIL there).
int aiengine_delete(struct aiengine* engine);

// Starts a capture. `id` (64 bytes) receives the token id as a C string on success.
int aiengine_start(struct aiengine* engine, const char* param, char id[64], aiengine_callback callback,
                   const void* usrdata);
int aiengine_feed(struct aiengine* engine, const void* data, int size);
// Ends the capture; the result (or an error result) follows through the callback.
int aiengine_stop(struct aiengine* engine);
// Ends the capture, or drops the answer of a stopped capture that is not delivered yet.
int aiengine_cancel(struct aiengine* engine);

#ifdef __cplusplus
}
#endif
