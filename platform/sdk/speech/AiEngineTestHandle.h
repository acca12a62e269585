#pragma once
// The speech engine's other side in tests: scripted verdicts, latency, refused starts, and
// what the application sent.
#include "platform/core/JsonFwd.h"
#include "platform/core/Types.h"

#include <optional>
#include <string>

namespace AiEngineTestHandle {

// Result objects used, in order, for the next stopped captures instead of the built-in
// rule. `result` becomes the reply's "result" object (overall, accuracy, ...).
void pushResult(const Json& result);
// An error answer for the next stopped capture: {"errId": errId, "error": text}.
void pushError(long errId, const std::string& text);
// Makes the next start return AIENGINE_REFUSED.
void refuseNextStart();
// Seconds of clock time between a stop and its answer (default 0.3). The answer is handed to
// the engine's thread when the main run loop reaches that time.
void setLatency(double seconds);

// The last request JSON a start accepted (Json null when none), and the PCM bytes fed to
// the last capture.
Json lastRequest();
Bytes lastAudio();
// The configuration the last engine was created with.
Json lastConfig();
long enginesAlive();

// Clears scripts, settings and records (tests start fresh).
void reset();

}  // namespace AiEngineTestHandle
