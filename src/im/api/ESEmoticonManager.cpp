#include "src/im/api/ESEmoticonManager.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Regex.h"
#include "platform/core/URL.h"
#include "platform/core/Utf16.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSBundle.h"
#include "platform/store/Plist.h"
#include "platform/ui/UIWindow.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <mutex>

namespace {
std::mutex emoticonManagerMutex;
std::shared_ptr<ESEmoticonManager> emoticonManagerInstance;
const char* const kEmoticonDefaultFolder = "emoticon/default";
const char* const kEmoticonEmojiFolder = "emoticon/emoji";

std::shared_ptr<UIImage> emoticonPicture(const std::string& key) {
    return UIImage::imageNamed(std::string(kEmoticonDefaultFolder) + "/" + key);
}
}  // namespace

std::shared_ptr<ESEmoticon> ESEmoticon::emoticonWithKey(const std::string& key, const std::string& name,
                                                        const std::shared_ptr<ESEmoticonPackage>& package) {
    auto emoticon = std::make_shared<ESEmoticon>();
    emoticon->key = key;
    emoticon->name = name;
    emoticon->package = package;
    return emoticon;
}

std::shared_ptr<UIImage> ESEmoticon::image() {
    if (image_) return image_;
    if (auto owner = package.lock()) image_ = UIImage::imageNamed(owner->path() + "/" + key);
    return image_;
}

std::shared_ptr<ESEmoticonPackage> ESEmoticonPackage::initWithPath(const std::string& path) {
    const auto file = NSBundle::mainBundle()->pathForResource(path + "/expression", "plist");
    if (!file) return nullptr;
    const auto plist = Plist::readFile(*file);
    if (!plist || !plist->is_object()) return nullptr;
    const auto name = plist->find("name");
    if (name == plist->end() || !name->is_string()) return nullptr;
    const auto list = plist->find("emoticon");
    if (list == plist->end() || !list->is_array() || list->empty()) return nullptr;
    auto package = std::make_shared<ESEmoticonPackage>();
    package->path_ = path;
    package->name_ = name->get<std::string>();
    const Json& first = list->front();
    if (first.is_string()) {
        package->type_ = 1;
        for (const auto& item : *list)
            if (item.is_string()) package->emojis_.push_back(item.get<std::string>());
    } else if (first.is_object()) {
        package->type_ = 2;
        for (const auto& item : *list) {
            if (!item.is_object() || item.empty() || !item.begin().value().is_string()) continue;
            const std::string key = item.begin().key();
            const std::string text = item.begin().value().get<std::string>();
            package->emoticons_.push_back(ESEmoticon::emoticonWithKey(key, text, package));
            package->replacement_[text] = key;
        }
    } else {
        return nullptr;
    }
    return package;
}

const std::string& ESEmoticonPackage::regexPattern() {
    if (!pattern_) {
        std::string joined;
        for (const auto& emoticon : emoticons_) joined += emoticon->name + "|";
        if (!joined.empty()) joined.pop_back();
        std::string escaped;
        for (char c : joined) {
            if (c == '[') escaped += "\\[";
            else escaped += c;
        }
        pattern_ = escaped;
    }
    return *pattern_;
}

const NSRegularExpression* ESEmoticonPackage::regex() {
    if (!regex_ && !regexPattern().empty()) regex_ = NSRegularExpression::regularExpressionWithPattern(regexPattern());
    return regex_.get();
}

void ESEmoticonPackage::flushEmoticonImageCaches() {
    if (type_ != 2) return;
    for (const auto& emoticon : emoticons_) emoticon->flushImageCache();
}

std::shared_ptr<ESEmoticonManager> ESEmoticonManager::sharedManager() {
    std::lock_guard<std::mutex> lock(emoticonManagerMutex);
    if (!emoticonManagerInstance) {
        emoticonManagerInstance = std::make_shared<ESEmoticonManager>();
        NSNotificationCenter::defaultCenter().addObserver(
            emoticonManagerInstance, UIApplicationDidReceiveMemoryWarningNotification,
            [manager = emoticonManagerInstance.get()](const NSNotification&) { manager->flushEmoticonImageCaches(); });
    }
    return emoticonManagerInstance;
}

void ESEmoticonManager::resetForTests() {
    std::lock_guard<std::mutex> lock(emoticonManagerMutex);
    emoticonManagerInstance.reset();
}

ESEmoticonManager::ESEmoticonManager() {
    for (const char* folder : {kEmoticonDefaultFolder, kEmoticonEmojiFolder}) {
        if (auto package = ESEmoticonPackage::initWithPath(folder)) packages[package->name()] = package;
        else Log::warn("emoticon package missing: %@", std::string(folder));
    }
}

std::shared_ptr<ESEmoticonPackage> ESEmoticonManager::packageForName(const std::string& name) const {
    const auto it = packages.find(name);
    return it == packages.end() ? nullptr : it->second;
}

void ESEmoticonManager::flushEmoticonImageCaches() {
    for (const auto& [name, package] : packages) package->flushEmoticonImageCaches();
}

std::string ESEmoticonManager::stringByReplacingQQExpressionNameToHTML(const std::string& text,
                                                                      const std::string& styleString) {
    const auto package = QQExpressionPackage();
    const NSRegularExpression* regex = package ? package->regex() : nullptr;
    if (!regex) return text;
    if (htmlFolder_.empty()) {
        const auto plist = NSBundle::mainBundle()->pathForResource(package->path() + "/expression", "plist");
        htmlFolder_ = plist ? std::filesystem::path(*plist).parent_path().string() : package->path();
    }
    std::string html = text;
    long shift = 0;   // in UTF-16 units, as the matches count
    for (const auto& match : regex->matchesInString(text)) {
        const std::string name = match.substring(text);
        const auto key = package->replacementDictionary().find(name);
        if (key == package->replacementDictionary().end()) continue;
        const long at = long(match.range.location) + shift;
        if (at < 0 || std::size_t(at) + match.range.length > Utf16::length(html)) continue;
        const std::string url = NSURL::fileURLWithPath((std::filesystem::path(htmlFolder_) / key->second).string()).absoluteString();
        const std::string tag = "<img src=\"" + url + "\" " + styleString + "/>";
        html = Utf16::substringWithRange(html, {0, std::size_t(at)}) + tag +
               Utf16::substringWithRange(html, {std::size_t(at) + match.range.length,
                                                Utf16::length(html) - std::size_t(at) - match.range.length});
        shift += long(Utf16::length(tag)) - long(match.range.length);
    }
    return html;
}

void ESEmoticonManager::replaceNames(const std::string& text, NSAttributedString& target, CGRect bounds,
                                     std::optional<NSAttributedString>* last) {
    const auto package = QQExpressionPackage();
    const NSRegularExpression* regex = package ? package->regex() : nullptr;
    if (!regex) return;
    unsigned long shift = 0;
    for (const auto& match : regex->matchesInString(text)) {
        const std::string name = match.substring(text);
        const auto key = package->replacementDictionary().find(name);
        if (key == package->replacementDictionary().end()) continue;
        auto attachment = std::make_shared<NSTextAttachment>(emoticonPicture(key->second), bounds);
        attachment->tag = name;
        const auto picture = NSAttributedString::attributedStringWithAttachment(attachment);
        const NSRange at{match.range.location - shift, match.range.length};
        if (at.location + at.length > target.length()) continue;
        target.replaceCharactersInRange(at, picture);
        shift += match.range.length - 1;
        if (last) *last = picture;
    }
}

std::optional<NSAttributedString> ESEmoticonManager::stringByReplacingQQExpressionNameToAttributedString(
    const std::string& text, const std::string&, NSAttributedString& mutableAttri) {
    std::optional<NSAttributedString> last;
    replaceNames(text, mutableAttri, {0, -5, 19, 19}, &last);
    return last;
}

void ESEmoticonManager::replacingExpressionNameToAttributedString(const std::string& text, double textSize,
                                                                  NSAttributedString& mutableAttri) {
    replaceNames(text, mutableAttri, {0, -2, textSize, textSize}, nullptr);
}

NSRange ESEmoticonManager::rangeOfLastMatchedEmoticonInString(const std::string& text, NSRange range) {
    const NSRange notFound{NSNotFound, 0};
    const std::string sub = Utf16::substringWithRange(text, range);
    if (sub.empty() || sub.back() != ']') return notFound;
    const auto package = QQExpressionPackage();
    const NSRegularExpression* regex = package ? package->regex() : nullptr;
    if (!regex) return notFound;
    const auto matches = regex->matchesInString(sub);
    if (matches.empty()) return notFound;
    const NSRange lastMatch = matches.back().range;
    return lastMatch.location + lastMatch.length == Utf16::length(sub) ? lastMatch : notFound;
}

CGSize ESEmoticonManager::getSizeWidthExpressionString(const std::string& text, long maxWidth, double textSize,
                                                       NSAttributedString& attributed) {
    NSStringAttributes font;
    font.font = UIFont::systemFontOfSize(textSize);
    NSAttributedString measuring(text, font);
    long pictureWidth = 0;
    unsigned long removed = 0, shift = 0;
    bool foundPicture = false;
    const auto package = QQExpressionPackage();
    const NSRegularExpression* regex = package ? package->regex() : nullptr;
    if (regex) {
        for (const auto& match : regex->matchesInString(text)) {
            const auto key = package->replacementDictionary().find(match.substring(text));
            if (key == package->replacementDictionary().end()) continue;
            measuring.deleteCharactersInRange({match.range.location - removed, match.range.length});
            removed += match.range.length;
            auto attachment = std::make_shared<NSTextAttachment>(emoticonPicture(key->second), CGRect{0, -2, textSize, textSize});
            attachment->tag = key->first;
            attributed.replaceCharactersInRange({match.range.location - shift, match.range.length},
                                                NSAttributedString::attributedStringWithAttachment(attachment));
            shift += match.range.length - 1;
            pictureWidth = long(double(pictureWidth) + textSize);
            foundPicture = true;
        }
    }
    const unsigned options = NSStringDrawingUsesLineFragmentOrigin | NSStringDrawingUsesFontLeading;
    CGSize size;
    if (foundPicture) {
        double lineHeight = textSize;
        if (measuring.length() > 0) {
            const CGRect rect = measuring.boundingRectWithSize({double(FLT_MAX), 1.5 * textSize}, options);
            lineHeight = rect.size.height;
            pictureWidth += long(rect.size.width);
        }
        const long w = std::min(pictureWidth, maxWidth);
        const long lines = w > 0 ? (pictureWidth + w - 1) / w : 1;
        size = {double(w + 1), (lineHeight + 2) * double(lines)};
    } else {
        const CGRect rect = attributed.boundingRectWithSize({double(maxWidth), double(FLT_MAX)}, options);
        size = rect.size;
    }
    size.height = std::min(size.height, 50 * textSize);
    return size;
}
