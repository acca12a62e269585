#pragma once
// The kit's side of the loopback connection (used by the kit itself, see MtcLoopback.h): requests
// to the service host and a poll thread that hands the far end's frames to the kit's call logic.
#include "platform/core/JsonFwd.h"
#include "platform/sdk/callkit/Mtc.h"

#include <functional>
#include <string>
#include <vector>

namespace MtcLoopbackClient {

bool active();   // a service host is set
// Signs in on the host; answers 0 or a sign-in failure code. Starts the poll thread.
int login(const std::string& account, const std::string& appKey);
void logout();
// Whether the host accepts `code` for `nonce`.
bool authorise(const std::string& nonce, const std::string& code);
// Sends an operation of a call in the background.
void send(const std::string& op, ZUINT sess, const Json& fields);
// Sends an instant message in the background; `done` hears whether the host took it.
void sendIm(const std::string& uri, const std::string& text, const std::string& userData, std::function<void(bool)> done);
void stop();
// The service host went away: every call hears its network gone, and dials fail for want of it.
void hostLost();
// The host is back (and the kit signed in anew): the calls of before end, their far end gone.
void hostBack();
// The far end's speech (16 kHz mono): heard from the speaker and mixed into the call's recording.
void peerSpeech(const std::vector<float>& samples16k);

}  // namespace MtcLoopbackClient
