#pragma once
// The app's home folder and its standard sub-folders, as the phone laid them out:
//   <home>/Documents, <home>/Library, <home>/Library/Caches, <home>/Library/Preferences, <home>/tmp
// The home is $LARKWELL_HOME, else $XDG_DATA_HOME/larkwell, else ~/.local/share/larkwell.
// Folders are created when first asked for. Tests point the home at a temporary folder.
#include <string>
#include <vector>

class Sandbox {
public:
    static std::string home();
    // Moves the home (tests, tools). An empty path goes back to the environment's choice.
    static void setHome(const std::string& path);

    static std::string documentsPath();
    static std::string libraryPath();
    static std::string cachesPath();
    static std::string preferencesPath();
    static std::string tmpPath();

    // The preferences folder's path as preferencesPath() gives it, creating nothing: for whoever
    // only needs to know where it is (to tell whether the home moved) and creates it when writing.
    static std::string preferencesPathUncreated();
};

// The platform's functions of the same names. NSTemporaryDirectory ends in "/", as it did.
std::string NSHomeDirectory();
std::string NSTemporaryDirectory();

enum NSSearchPathDirectory {
    NSDocumentDirectory,
    NSLibraryDirectory,
    NSCachesDirectory,
};
enum NSSearchPathDomainMask : unsigned long {
    NSUserDomainMask = 1,
};
// One path (the user domain's folder) for the directories above; empty for other domains.
std::vector<std::string> NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory directory,
                                                             NSSearchPathDomainMask domainMask,
                                                             bool expandTilde = true);
