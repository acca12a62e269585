#pragma once
// The headless tour: the app launched without a window, driven through the UI driver on the
// real clock against the server of its resources (the demo server), along the main road:
// the guide, logging in as a sample user, a course's material page, recording every line
// (each take is the line read aloud by espeak-ng into the microphone, scored by the speech
// engine), composing, publishing and opening the published work. It writes a PNG of every screen it passes and
// the composed video into its folder, prints one line per step with its time, and ends with
// a non-zero code naming the step that failed.
#include <string>

class LarkwellWindow;

namespace LarkwellTour {
// Runs the tour into `folder` (made when absent) on a phone `phoneWidth` points wide.
// Returns the exit code: 0 when every step passed.
int run(const std::string& folder, int phoneWidth);

// The chat road: the guide, logging in (LARKWELL_TOUR_USER, "mobile:password", else the first
// sample user), the personal page of `peerId` and its message button, then `say` typed and
// sent in the chat, and the road waits until `expect` shows in it (from another window, or
// the sample user's own answer). In `window` when one is given (its pictures are what the
// window shows), else headless.
struct Chat {
    std::string peerId;
    std::string say;
    std::string expect;
};
int runChat(const std::string& folder, int phoneWidth, const Chat& chat, LarkwellWindow* window);

// The teacher call road: the guide, logging in (as the chat road), the teachers tab, the page
// of `teacher` and its call button; the teacher rings, answers and shows video; the call goes on
// until the bought minutes run out (the recharge question declined), then the end-of-call
// report is rated, the share screen closed and the call found in the personal centre's call
// records. In `window` when one is given, else headless.
struct Call {
    std::string teacher;
};
int runCall(const std::string& folder, int phoneWidth, const Call& call, LarkwellWindow* window);
}  // namespace LarkwellTour
