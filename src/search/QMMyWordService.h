#pragma once
// The word book's requests: a page of learning ("1") or grasped ("2") words, marking a word
// as grasped and deleting words; and the pronunciation of a word from the dictionary's voice
// service ("/dictvoice?audio=<word>"), played by a new player per tap.
#include "src/net/QMBaseService.h"

#include <memory>
#include <string>

class AVPlayer;

class QMMyWordService : public QMBaseService {
public:
    // GET "words_index" with "type", "start" and "rows"; rows map to QMWordModel.
    static void queryWordWithStart(long start, long rows, const std::string& type, QMNetSuccess success, QMNetFailure failure);
    // POST "words_grasp" with "word".
    static void addRember(const std::string& word, QMNetSuccess success, QMNetFailure failure);
    // GET "words_delete" with "word" (one word, or several joined by ",") and "isclear" 0.
    static void removeRember(const std::string& word, QMNetSuccess success, QMNetFailure failure);

    // The pronunciation address of a word.
    static std::string pronunciationURL(const std::string& word);
    // Plays the word (the session set to playback mixed with other audio); the caller keeps
    // the player while it plays. Nothing for an empty word.
    static std::shared_ptr<AVPlayer> playPronunciation(const std::string& word);
};
