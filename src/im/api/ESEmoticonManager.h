#pragma once
// Picture emoticons in chat text. Text carries an emoticon as its bracketed name ("[微笑]");
// the name turns into a picture only for display. A package is a bundle folder
// ("emoticon/default", "emoticon/emoji") with an "expression.plist": {"name", "emoticon"},
// where "emoticon" lists emoji strings (type 1) or one-entry dictionaries from a picture's
// file key to its bracketed name (type 2). The manager holds both packages and does the text
// work with the picture package's names: pictures in attributed text, the name that ends at
// the caret, and the measured size of text with pictures.
// Cached pictures are dropped on a memory warning and loaded again on their next use.
#include "platform/core/JsonFwd.h"
#include "platform/core/NSRange.h"
#include "platform/core/Object.h"
#include "platform/graphics/Geometry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NSAttributedString;
class NSRegularExpression;
class UIImage;
class ESEmoticonPackage;

class ESEmoticon : public Object {
public:
    static std::shared_ptr<ESEmoticon> emoticonWithKey(const std::string& key, const std::string& name,
                                                       const std::shared_ptr<ESEmoticonPackage>& package);
    std::string key;    // the picture's file key
    std::string name;   // the bracketed name
    // Held weakly: the package owns its emoticons.
    std::weak_ptr<ESEmoticonPackage> package;
    // Loaded once from the package folder, kept until flushImageCache.
    std::shared_ptr<UIImage> image();
    void flushImageCache() { image_.reset(); }
    bool isImageCached() const { return image_ != nullptr; }

private:
    std::shared_ptr<UIImage> image_;
};

class ESEmoticonPackage : public Object {
public:
    // Nothing when the folder's "expression.plist" is missing, is no dictionary, has no "name"
    // or its first "emoticon" item is neither a string nor a dictionary.
    static std::shared_ptr<ESEmoticonPackage> initWithPath(const std::string& path);

    const std::string& path() const { return path_; }   // the bundle-relative folder
    const std::string& name() const { return name_; }
    long type() const { return type_; }                  // 1 strings, 2 pictures
    const std::vector<std::string>& emojis() const { return emojis_; }
    const std::vector<std::shared_ptr<ESEmoticon>>& emoticons() const { return emoticons_; }
    const std::map<std::string, std::string>& replacementDictionary() const { return replacement_; }
    std::size_t count() const { return type_ == 1 ? emojis_.size() : emoticons_.size(); }
    // Every name joined by "|", with "[" escaped; built on first use.
    const std::string& regexPattern();
    const NSRegularExpression* regex();
    void flushEmoticonImageCaches();

private:
    std::string path_, name_;
    long type_ = 0;
    std::vector<std::string> emojis_;
    std::vector<std::shared_ptr<ESEmoticon>> emoticons_;
    std::map<std::string, std::string> replacement_;
    std::optional<std::string> pattern_;
    std::shared_ptr<NSRegularExpression> regex_;
};

class ESEmoticonManager : public Object {
public:
    static std::shared_ptr<ESEmoticonManager> sharedManager();
    static void resetForTests();
    ESEmoticonManager();

    std::map<std::string, std::shared_ptr<ESEmoticonPackage>> packages;
    std::shared_ptr<ESEmoticonPackage> packageForName(const std::string& name) const;
    std::shared_ptr<ESEmoticonPackage> QQExpressionPackage() const { return packageForName("Default"); }
    std::shared_ptr<ESEmoticonPackage> EmojiPackage() const { return packageForName("Emoji"); }
    void flushEmoticonImageCaches();

    // Each known name becomes `<img src="file:///…/Expression_N" style/>` (the picture package's
    // folder joined with the file key); unknown names stay text.
    std::string stringByReplacingQQExpressionNameToHTML(const std::string& text, const std::string& styleString);
    // Replaces each known name of `text` in `mutableAttri` (the same characters) by a 19 by 19
    // picture sitting 5 points below the baseline; unknown names stay text. The style text is
    // not used. Returns the last attachment text inserted, if any.
    std::optional<NSAttributedString> stringByReplacingQQExpressionNameToAttributedString(
        const std::string& text, const std::string& styleString, NSAttributedString& mutableAttri);
    // The same with pictures of the text size, 2 points below the baseline.
    void replacingExpressionNameToAttributedString(const std::string& text, double textSize, NSAttributedString& mutableAttri);
    // The range (within `range` of the text, counted from its start) of the known name that
    // ends exactly at the range's end; {NSNotFound, 0} otherwise.
    NSRange rangeOfLastMatchedEmoticonInString(const std::string& text, NSRange range);
    // The size of message text with pictures of the text size, at most maxWidth wide and
    // 50 text sizes high; `attributed` (the text with the caller's attributes) gets the pictures.
    CGSize getSizeWidthExpressionString(const std::string& text, long maxWidth, double textSize, NSAttributedString& attributed);

private:
    std::string htmlFolder_;   // the picture package's folder, found once
    void replaceNames(const std::string& text, NSAttributedString& target, CGRect bounds,
                      std::optional<NSAttributedString>* last);
};
