#include "platform/store/NSBundle.h"

#include "platform/core/Json.h"
#include "platform/store/FileIO.h"
#include "platform/store/StoreLog.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

std::mutex settingsMutex;
std::string mainPathOverride;
std::shared_ptr<NSBundle> mainInstance;
int scale = 2;
std::vector<std::string> localizations = {"zh-Hans", "Base"};

std::string mainPath() {
    if (!mainPathOverride.empty()) return mainPathOverride;
    if (const char* env = std::getenv("LARKWELL_RESOURCES"); env && *env) return env;
    return NSBundle::builtInResourcesPath();
}


bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A resource name must stay inside the bundle: no parent steps, no absolute paths.
bool staysInside(const std::string& part) {
    if (!part.empty() && part.front() == '/') return false;
    std::size_t start = 0;
    while (start <= part.size()) {
        std::size_t end = part.find('/', start);
        if (end == std::string::npos) end = part.size();
        if (part.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::string join(const std::string& a, const std::string& b) {
    if (b.empty()) return a;
    if (a.empty()) return b;
    return a.back() == '/' ? a + b : a + "/" + b;
}

// The file names to try, in order, for a base name and an extension.
std::vector<std::string> candidateNames(const std::string& base, const std::string& ext, int preferred) {
    const std::string dotExt = ext.empty() ? std::string() : "." + ext;
    std::vector<std::string> out;
    const bool hasScale = base.find('@') != std::string::npos;
    const bool hasDevice = base.find('~') != std::string::npos;
    auto add = [&](const std::string& stem) {
        if (!hasDevice) out.push_back(stem + "~iphone" + dotExt);
        out.push_back(stem + dotExt);
    };
    if (hasScale) {
        add(base);
        return out;
    }
    // The screen's own scale, then sharper images (scaled down), then coarser ones; scale 1
    // is the plain name.
    std::vector<int> scales = {preferred};
    for (int s = preferred + 1; s <= 3; ++s) scales.push_back(s);
    for (int s = preferred - 1; s >= 1; --s) scales.push_back(s);
    for (int s : scales) add(s == 1 ? base : base + "@" + std::to_string(s) + "x");
    return out;
}

}  // namespace

std::shared_ptr<NSBundle> NSBundle::mainBundle() {
    std::lock_guard lock(settingsMutex);
    const std::string path = mainPath();
    if (!mainInstance || mainInstance->bundlePath() != path) mainInstance = std::make_shared<NSBundle>(path);
    return mainInstance;
}

void NSBundle::setMainBundlePath(const std::string& path) {
    std::lock_guard lock(settingsMutex);
    mainPathOverride = path;
}

void NSBundle::setPreferredScale(int s) {
    std::lock_guard lock(settingsMutex);
    scale = std::clamp(s, 1, 3);
}

int NSBundle::preferredScale() {
    std::lock_guard lock(settingsMutex);
    return scale;
}

void NSBundle::setPreferredLocalizations(std::vector<std::string> languages) {
    std::lock_guard lock(settingsMutex);
    localizations = std::move(languages);
}

std::vector<std::string> NSBundle::preferredLocalizations() {
    std::lock_guard lock(settingsMutex);
    return localizations;
}

NSBundle::NSBundle(std::string path) : path_(std::move(path)) {
    while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
}

NSBundle::~NSBundle() = default;

const Json& NSBundle::infoDictionary() const {
    std::call_once(infoOnce_, [this] {
        info_ = std::make_unique<Json>(Json::object());
        const std::string file = join(path_, "Info.json");
        NSError error;
        auto text = FileIO::readText(file, &error);
        if (!text) {
            StoreLog::error("no Info dictionary: " + error.localizedDescription);
            return;
        }
        Json parsed = Json::parse(*text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            StoreLog::error("Info dictionary " + file + " is not a JSON object; using an empty one");
            return;
        }
        *info_ = std::move(parsed);
    });
    return *info_;
}

const Json& NSBundle::objectForInfoDictionaryKey(const std::string& key) const {
    static const Json null;
    const Json& info = infoDictionary();
    auto it = info.find(key);
    return it == info.end() ? null : *it;
}

std::optional<std::string> NSBundle::bundleIdentifier() const {
    const Json& id = objectForInfoDictionaryKey("CFBundleIdentifier");
    if (!id.is_string() || id.get_ref<const std::string&>().empty()) return std::nullopt;
    return id.get<std::string>();
}

std::optional<std::string> NSBundle::pathForResource(const std::string& name, const std::string& type) const {
    return pathForResource(name, type, {});
}

std::optional<std::string> NSBundle::pathForResource(const std::string& name, const std::string& type,
                                                     const std::string& directory) const {
    if (name.empty() || !staysInside(name) || !staysInside(directory) || type.find('/') != std::string::npos)
        return std::nullopt;
    std::string base = name;
    std::string ext = type;
    if (ext.empty()) {
        // "icon.png" with no type: the extension comes from the name.
        const auto dot = base.rfind('.');
        const auto slash = base.rfind('/');
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash) && dot > 0) {
            ext = base.substr(dot + 1);
            base.resize(dot);
        }
    } else if (ext.front() == '.') {
        ext.erase(0, 1);
    }
    const auto names = candidateNames(base, ext, preferredScale());

    std::vector<std::string> folders = {join(path_, directory)};
    auto languages = preferredLocalizations();
    languages.push_back(developmentLocalization);
    for (const auto& lang : languages) {
        const std::string folder = join(join(path_, directory), lang + ".lproj");
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    for (const auto& folder : folders) {
        // A language folder the bundle does not have holds none of the names (most bundles
        // have none): one look at the folder instead of one for every name.
        if (folder != folders.front() && !isFolder(folder)) continue;
        for (const auto& n : names) {
            const std::string candidate = join(folder, n);
            if (isFile(candidate)) return candidate;
        }
    }
    return std::nullopt;
}

std::vector<std::string> NSBundle::pathsForResourcesOfType(const std::string& type, const std::string& directory) const {
    std::vector<std::string> out;
    if (!staysInside(directory)) return out;
    std::string suffix = type.empty() ? std::string() : (type.front() == '.' ? type : "." + type);
    std::error_code ec;
    std::filesystem::directory_iterator it(join(path_, directory), ec);
    if (ec) return out;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string n = it->path().filename().string();
        if (!it->is_regular_file(ec)) continue;
        if (n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(it->path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

namespace {
// The link the build folder holds to the source tree's resources.
constexpr const char* kResourcesLink = "larkwell-resources";
}  // namespace

std::string NSBundle::buildFolder() {
    static const std::string folder = [] {
        std::error_code ec;
        auto dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
        if (ec) return std::string();
        for (;; dir = dir.parent_path()) {
            if (isFolder((dir / kResourcesLink).string())) return dir.string();
            if (dir == dir.parent_path()) return std::string();
        }
    }();
    return folder;
}

std::string NSBundle::builtInResourcesPath() {
    static const std::string path = [] {
        const std::string folder = buildFolder();
        if (folder.empty()) return std::string("resources");
        // The source tree's own path, as callers that copy or list resources expect.
        std::error_code ec;
        const auto resolved = std::filesystem::canonical(join(folder, kResourcesLink), ec);
        return ec ? join(folder, kResourcesLink) : resolved.string();
    }();
    return path;
}
