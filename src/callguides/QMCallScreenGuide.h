#pragma once
// The call screen's first-use guide to the lesson-card button: the overlay the screen shows
// once per device on a received lesson call, and the flag that says it has been shown. The
// application installs it into the call screen at launch.
class QMCallScreenGuide {
public:
    static void install();
};
