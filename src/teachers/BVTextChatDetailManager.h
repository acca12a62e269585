#pragma once
// The teacher text chat screen.
// Least form: the screen shown over a call in video-call mode for one partner; completed by the
// teacher text chat feature.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class BVTextChatDetailManager : public QMCommonViewController {
public:
    std::string speakerID;        // the partner's kit account ID
    bool isVideoCallMode = false;
    bool remoteVideoOff = false;  // the partner's camera is off: the chat sits lower
    bool opensKeyboard = false;
};
