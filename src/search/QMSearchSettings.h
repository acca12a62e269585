#pragma once
// Deployment settings of the word lookup, from the bundle resource "QMSearchSettings.json":
// the base addresses of the translation service and of the dictionary's voice service.
#include <string>

class QMSearchSettings {
public:
    static std::string translationBaseURL();
    static std::string dictionaryVoiceBaseURL();
};
