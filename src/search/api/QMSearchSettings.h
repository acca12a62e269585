#pragma once
// Deployment settings of the word lookup, from the bundle resource "QMSearchSettings.json":
// the base addresses of the translation service and of the dictionary's voice service, and the
// host and the application's key of the outside translation service that the recording
// screen asks when the translation service has no meaning.
#include <string>

class QMSearchSettings {
public:
    static std::string translationBaseURL();
    static std::string dictionaryVoiceBaseURL();
    static std::string outsideTranslationBaseURL();
    static std::string outsideTranslationKey();
};
