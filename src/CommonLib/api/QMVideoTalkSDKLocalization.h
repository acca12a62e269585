#pragma once
// The call library's own text table, loaded once for the host application's project type
// (types 0, 2 and 3 read "videotalksdk_ch.json", type 1 "videotalksdk_en.json", other types
// none), and the library's small shared functions: the kit log, the application's display
// name, system version tests and the phone dialler.
#include <optional>
#include <string>

class QMVideoTalkSDKLocalization {
public:
    // Loads the table unless one is loaded; a missing or broken table shows an alert and
    // leaves none, so a later call tries again.
    static void loadWithProjectType(unsigned projectType);
    static std::string chJsonFileName() { return "videotalksdk_ch"; }
    static std::string enJsonFileName() { return "videotalksdk_en"; }
    // The text for a key; empty when no key is given, no table is loaded or the key is absent.
    static std::string localizedString(const std::optional<std::string>& key);
    // Forgets the loaded table (tests start each case without one).
    static void resetForTests();
};

inline std::string QMVideoTalkSDKLocalizedString(const std::optional<std::string>& key) {
    return QMVideoTalkSDKLocalization::localizedString(key);
}

// One line of the kit's log under the tag "Larkwell"; the text is data, never a format.
void QMVideoTalkLog(const std::string& line);
// The bundle's "CFBundleDisplayName", read once found.
std::optional<std::string> AppDisplayName();
// Whether the device's system version is below the major version `major`.
bool SystemVersionBelow(int major);
// Dials the number through the phone application ("tel:" with the number percent-escaped).
void DialPhoneNumber(const std::string& number);
// Compares two dotted version texts part by part as numbers: <0, 0 or >0.
int QMCompareVersions(const std::string& a, const std::string& b);
