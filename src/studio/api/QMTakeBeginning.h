#pragma once
// A take of a recording screen's line is about to begin. A host may have the line said into
// the microphone before the take starts (a desktop without a microphone, the headless tour);
// nobody listens by default. Main thread.
#include <functional>
#include <string>

struct QMTakeBeginning {
    long row = 0;              // the line's row on the recording screen
    std::string englishText;   // the line as the learner says it
    double seconds = 0;        // the line's length

    using Listener = std::function<void(const QMTakeBeginning& take)>;
    // Replaces the listener; an empty one stops listening.
    static void setListener(Listener listener);
    static void announce(const QMTakeBeginning& take);
};
