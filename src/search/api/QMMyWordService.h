#pragma once
// The word book's requests: a page of learning ("1") or grasped ("2") words, marking a word
// as grasped and deleting words; and the pronunciation of a word from the dictionary's voice
// service ("/dictvoice?audio=<word>"), played by a new player per tap.
#include "src/net/QMBaseService.h"
#include "src/net/QMEndpoint.h"

#include <memory>
#include <string>

class AVPlayer;
class QMWordModel;

class QMMyWordService : public QMBaseService {
public:

    // "type", "start" and "rows".
    static void queryWordWithStart(long start, long rows, const std::string& type,
                                   QMSuccess<QMList<QMWordModel>> success, QMFailure failure);
    // "word".
    static void addRember(const std::string& word, QMSuccess<QMWordModel> success, QMFailure failure);
    // "word" (one word, or several joined by ",") and "isclear" 0.
    static void removeRember(const std::string& word, QMSuccess<QMWordModel> success, QMFailure failure);

    // The pronunciation address of a word.
    static std::string pronunciationURL(const std::string& word);
    // Plays the word (the session set to playback mixed with other audio); the caller keeps
    // the player while it plays. Nothing for an empty word.
    static std::shared_ptr<AVPlayer> playPronunciation(const std::string& word);
};
