#pragma once
// The word lookup pop-up of the recording screen: a white sheet 200 points high with the
// tapped word, its phonetic and its meaning, which pronounces the word and adds it to the
// word book. The host fills it from the lookup reply (explain, phonetic) and calls
// playPronunciation when the reply arrives.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class AVPlayer;
class QMDirectionButton;
class UIButton;
class UIImageView;
class UILabel;
class UITextView;

struct TranslationViewIds {
    static constexpr UIViewId<QMDirectionButton> addWordButton{"wordLookup.addWordButton"};
    static constexpr UIViewId<UILabel> wordLabel{"wordLookup.wordLabel"};
    static constexpr UIViewId<UILabel> phonetic{"wordLookup.phoneticSymbol"};
    static constexpr UIViewId<UITextView> meaning{"wordLookup.resultTextView"};
};

class TranslationView : public UIView {
public:
    // init: the laid-out pop-up, (0, 0, screen width, 200).
    static std::shared_ptr<TranslationView> create();

    std::shared_ptr<QMDirectionButton> addWordButton;
    std::shared_ptr<UIButton> prononceButton;
    std::shared_ptr<UILabel> wordLabel, phoneticSymbol;
    std::shared_ptr<UITextView> resultTextView;
    std::shared_ptr<UIImageView> bottomLineView;

    std::string explain;            // meaning sent with "words_add"
    std::string phonetic;           // sent as "usphonetic"
    std::string us_phonetic;
    std::string prononciationUrl;
    std::function<void()> enterLoginVCBlock;
    std::shared_ptr<AVPlayer> player;   // the last pronunciation

    void playPronunciation();
    void wordAddButton();
    void prononceButtonTap();
    // POST "words_add" with the word entry; a failed add leaves the button unselected.
    void addWords(const std::string& word);
    // The "word" parameter of "words_add": a one-element JSON array, the object pretty-printed.
    static std::string wordEntry(const std::string& word, const std::string& usphonetic, const std::string& meaning);

    void layoutSubviews() override;

private:
    void setUp();
    void notice(const std::string& text);
};
