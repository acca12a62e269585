#include "src/foundation/style/QMLocalization.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/store/NSBundle.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

namespace {

// The key-value string-table loader: one JSON object of texts per language code.
class StringTableLoader {
public:
    static StringTableLoader& shared() {
        static StringTableLoader loader;
        return loader;
    }

    void load(const std::map<std::string, std::string>& files, const std::string& defaultLanguage) {
        std::lock_guard lock(mutex_);
        std::map<std::string, Table> loaded;
        for (const auto& [language, path] : files) {
            std::ifstream in(path, std::ios::binary);
            std::stringstream buffer;
            buffer << in.rdbuf();
            std::string text = buffer.str();
            // A table whose text has not changed since it was last read is kept as parsed.
            if (auto kept = tables_.find(language); kept != tables_.end() && kept->second.text == text) {
                loaded[language] = std::move(kept->second);
                continue;
            }
            NSError error;
            auto table = parseJSON(text, &error);
            if (!table || !table->is_object()) {
                Log::error("text table %@ could not be read: %@", path, error.localizedDescription);
                continue;
            }
            loaded[language] = Table{std::move(text), std::move(*table)};
        }
        tables_ = std::move(loaded);
        current_ = defaultLanguage;
    }

    std::optional<std::string> lookup(const std::string& key) {
        std::lock_guard lock(mutex_);
        const auto table = tables_.find(current_);
        if (table == tables_.end()) return std::nullopt;
        const auto it = table->second.texts.find(key);
        if (it == table->second.texts.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    }

    void noteMissing(const std::string& key) {
        std::lock_guard lock(mutex_);
        if (std::find(missing_.begin(), missing_.end(), key) == missing_.end()) missing_.push_back(key);
    }
    std::vector<std::string> missing() {
        std::lock_guard lock(mutex_);
        return missing_;
    }
    void clearMissing() {
        std::lock_guard lock(mutex_);
        missing_.clear();
    }

    std::string current() {
        std::lock_guard lock(mutex_);
        return current_;
    }
    void setCurrent(const std::string& language) {
        std::lock_guard lock(mutex_);
        current_ = language;
    }

private:
    struct Table {
        std::string text;   // the file as read
        Json texts;
    };
    std::mutex mutex_;
    std::map<std::string, Table> tables_;
    std::string current_ = "ch";
    std::vector<std::string> missing_;
};

void replaceAll(std::string& text, const std::string& token, const std::string& value) {
    if (token.empty()) return;
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
        text.replace(at, token.size(), value);
    }
}

}  // namespace

void QMLocalization::loadLanguageFiles() {
    std::map<std::string, std::string> files;
    for (const auto& language : getSupportedLanguages()) {
        if (auto path = NSBundle::mainBundle()->pathForResource(format("%@.json", language), "")) {
            files[language] = *path;
        }
    }
    StringTableLoader::shared().load(files, getFileNameWithLanguage(0));
}

std::string QMLocalization::stringForKey(const std::string& key) {
    if (auto text = StringTableLoader::shared().lookup(key)) return *text;
    StringTableLoader::shared().noteMissing(key);
    return format("no string for key %@ in language %@", key, getCurrentLanguage());
}

std::vector<std::string> QMLocalization::missingKeys() { return StringTableLoader::shared().missing(); }

void QMLocalization::clearMissingKeys() { StringTableLoader::shared().clearMissing(); }

std::string QMLocalization::textOrKey(const std::string& key) {
    if (auto text = StringTableLoader::shared().lookup(key)) return *text;
    return key;
}

std::string QMLocalization::stringForKey(const std::string& key, const Json& placeholders) {
    std::string text = stringForKey(key);
    if (!placeholders.is_object()) return text;
    for (auto it = placeholders.begin(); it != placeholders.end(); ++it) {
        replaceAll(text, it.key(), describe(it.value()));
    }
    return text;
}

void QMLocalization::switchToLanguage(const std::string& language) {
    StringTableLoader::shared().setCurrent(language);
    NSNotificationCenter::defaultCenter().post(LocalizationLanguageDidSwitchNotification);
}

std::string QMLocalization::getCurrentLanguage() { return StringTableLoader::shared().current(); }

std::vector<std::string> QMLocalization::getSupportedLanguages() { return {"ch"}; }

std::string QMLocalization::getFileNameWithLanguage(int language) {
    switch (language) {
        case 0: return "ch";
        case 2: return "es";
        default: return "";
    }
}

std::string QMLocalization::getCurrentLanguageAbbreviationForServer() {
    const std::string language = getCurrentLanguage();
    if (language == "es") return "ES";
    return "EN";
}

std::string QMLocalization::getCurrentLanguageForBops() {
    const std::string language = getCurrentLanguage();
    if (language == "en") return "english";
    if (language == "es") return "spanish";
    return "EN";
}
