#pragma once
// User-interface texts by key, from one JSON table per language shipped in the bundle
// ("ch.json"). An absent key answers "no string for key <key> in language <code>".
#include "platform/core/JsonFwd.h"

#include <string>
#include <vector>

inline constexpr const char* LocalizationLanguageDidSwitchNotification = "LocalizationLanguageDidSwitchNotification";

class QMLocalization {
public:
    // Loads the tables of every supported language; the current language becomes "ch".
    static void loadLanguageFiles();
    static std::string stringForKey(const std::string& key);
    // Every key asked of stringForKey that the current table lacks, in the order first asked,
    // since the last clear (a text key without its text is a fault the screen gallery reports).
    static std::vector<std::string> missingKeys();
    static void clearMissingKeys();
    // The key's text, or the key itself when the table has no entry for it (English texts that
    // are their own keys).
    static std::string textOrKey(const std::string& key);
    // The key's text with every placeholder token ("[[number]]") replaced by its value, in the
    // dictionary's order; tokens and values that are not texts are used in their printed form.
    static std::string stringForKey(const std::string& key, const Json& placeholders);
    static void switchToLanguage(const std::string& language);
    static std::string getCurrentLanguage();
    static std::vector<std::string> getSupportedLanguages();
    static std::string getFileNameWithLanguage(int language);
    static std::string getCurrentLanguageAbbreviationForServer();
    static std::string getCurrentLanguageForBops();
};
