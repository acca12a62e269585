#pragma once
// The app bundle: the resources/ folder (fixed at build time, $LARKWELL_RESOURCES overrides,
// tests may point it elsewhere), its Info dictionary (Info.json, the keys the phone kept in
// Info.plist) and resource lookup the way the phone resolved names:
//   - scale variants "name@2x.png", "name@3x.png": the screen's scale first, then larger, then
//     smaller ones, then the plain name;
//   - device variants "name~iphone.png" before the plain name at each scale;
//   - folders "<language>.lproj" after the unlocalised folder, in the preferred languages'
//     order, then the development language.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class NSBundle : public Object {
public:
    static std::shared_ptr<NSBundle> mainBundle();
    // Points the main bundle at another folder (tests, tools); an empty path goes back to
    // $LARKWELL_RESOURCES or the build's resources folder.
    static void setMainBundlePath(const std::string& path);
    // The resources folder of the source tree this build was made from: the build folder's
    // "larkwell-resources" link to it, or "resources" for a program run from outside a build.
    static std::string builtInResourcesPath();
    // The build folder the running program was made in: the nearest folder above the program
    // that holds "larkwell-resources" (made when the build is configured); empty for a program
    // run from outside a build. Nothing compiled names it, so objects stay alike across clones.
    static std::string buildFolder();

    // Scale of the screen the images are for (1, 2 or 3); 2 until the screen sets it.
    static void setPreferredScale(int scale);
    static int preferredScale();
    // Languages in order of preference, as .lproj folder names ("zh-Hans", "en"); the
    // development language is tried after them.
    static void setPreferredLocalizations(std::vector<std::string> languages);
    static std::vector<std::string> preferredLocalizations();
    static constexpr const char* developmentLocalization = "en";

    explicit NSBundle(std::string path);
    ~NSBundle() override;

    const std::string& bundlePath() const { return path_; }
    const std::string& resourcePath() const { return path_; }

    // Info.json as an object; an empty object when the file is missing or broken (logged).
    const Json& infoDictionary() const;
    // A member of the Info dictionary; null when absent.
    const Json& objectForInfoDictionaryKey(const std::string& key) const;
    // "CFBundleIdentifier"; nothing when absent.
    std::optional<std::string> bundleIdentifier() const;

    // Full path of a resource, or nothing. `type` is the extension without the dot; it may be
    // empty when `name` carries it ("icon.png"). `directory` is a folder inside the bundle.
    std::optional<std::string> pathForResource(const std::string& name, const std::string& type) const;
    std::optional<std::string> pathForResource(const std::string& name, const std::string& type,
                                               const std::string& directory) const;
    // Every resource of an extension in a folder (unlocalised ones first), sorted by name.
    std::vector<std::string> pathsForResourcesOfType(const std::string& type, const std::string& directory = {}) const;

private:
    std::string path_;
    mutable std::once_flag infoOnce_;
    mutable std::unique_ptr<Json> info_;
};
