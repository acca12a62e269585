#pragma once
// The video-call library's own text table, loaded once for the host application's project
// type: types 0, 2 and 3 read "videotalksdk_ch.json", type 1 "videotalksdk_en.json".
#include <string>

class QMVideoTalkSDKLocalization {
public:
    static void loadWithProjectType(int projectType);
    // The text for a key; empty when no key is given, no table is loaded or the key is absent.
    static std::string localizedString(const std::string& key);
    // Forgets the loaded table (tests start each case without one).
    static void resetForTests();
};

inline std::string QMVideoTalkSDKLocalizedString(const std::string& key) { return QMVideoTalkSDKLocalization::localizedString(key); }
