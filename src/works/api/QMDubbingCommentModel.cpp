#include "src/works/api/QMDubbingCommentModel.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/UIWindow.h"
#include "platform/store/NSBundle.h"
#include "platform/store/NSUserDefaults.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/foundation/utils/QMCommonTool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace {

constexpr CGFloat kCommentFontSize = 13;
constexpr CGFloat kCommentFirstLineTop = 4;
constexpr CGFloat kCommentLineStep = 24;
constexpr CGFloat kCommentEmoticonSize = 20;
constexpr CGFloat kCommentVoiceHeight = 40;

// Fonts and colours never change once made: the runs of every comment share these.
const UIFontPtr& commentFont() {
    static const UIFontPtr font = UIFont::systemFontOfSize(kCommentFontSize);
    return font;
}
const UIColor& commentTextColor() {
    static const UIColor color = UIColor_Hex::colorWithHexString("#1B1B1B");
    return color;
}
const UIColor& commentNameColor() {
    static const UIColor color = UIColor_Hex::colorWithHexString("#2BC329");
    return color;
}

// W: the width of the screen's application frame.
CGFloat commentScreenWidth() { return UIScreen::mainScreen()->bounds().size.width; }

// The size of a text in the comment font on one line. A lone surrogate is measured as the
// replacement character, which the text system draws in its place.
CGSize commentTextSize(const std::u16string& text) {
    NSStringAttributes attributes;
    attributes.font = commentFont();
    const NSAttributedString measured(text, attributes);
    return measured.boundingRectWithSize({CGFLOAT_MAX, CGFLOAT_MAX}, NSStringDrawingUsesLineFragmentOrigin).size;
}

// The size of one UTF-16 unit, measured once per unit while the same text measurer is in use:
// a comment page measures every character of every comment, and most are the same few.
// `measurer` is the text measurer in use (TextMeasurer::current(), asked once per text).
CGSize commentUnitSize(char16_t unit, const TextMeasurer* measurer) {
    static const TextMeasurer* measuredWith = nullptr;
    static std::array<std::optional<CGSize>, 128> ascii;
    static std::unordered_map<char16_t, CGSize> sizes;
    if (measuredWith != measurer) {
        measuredWith = measurer;
        ascii.fill(std::nullopt);
        sizes.clear();
    }
    if (unit < ascii.size()) {
        auto& known = ascii[unit];
        if (!known) known = commentTextSize(std::u16string(1, unit));
        return *known;
    }
    auto found = sizes.find(unit);
    if (found != sizes.end()) return found->second;
    const CGSize size = commentTextSize(std::u16string(1, unit));
    sizes.emplace(unit, size);
    return size;
}

// The size of a name run ("回复" and the names of the two people), measured once per text while
// the same text measurer is in use: a reply page names the same few people on every row.
CGSize commentNameSize(const std::string& text) {
    static const TextMeasurer* measurer = nullptr;
    static std::unordered_map<std::string, CGSize> sizes;
    if (measurer != &TextMeasurer::current() || sizes.size() > 1024) {
        measurer = &TextMeasurer::current();
        sizes.clear();
    }
    if (auto found = sizes.find(text); found != sizes.end()) return found->second;
    const CGSize size = commentTextSize(Utf16::toUtf16(text));
    sizes.emplace(text, size);
    return size;
}

bool commentIsLineBreak(char16_t unit) { return unit == u'\n' || unit == u'\r'; }

}  // namespace

// --- runs ---

std::shared_ptr<QMDubbingCommentContentModel> QMDubbingCommentContentModel::initWithContent(const std::string& content,
                                                                                           CGRect frame) {
    return initWithContent(content, commentTextColor(), frame, commentFont());
}

std::shared_ptr<QMDubbingCommentContentModel> QMDubbingCommentContentModel::initWithContent(const std::string& content,
                                                                                           const UIColor& color,
                                                                                           CGRect frame) {
    return initWithContent(content, color, frame, commentFont());
}

std::shared_ptr<QMDubbingCommentContentModel> QMDubbingCommentContentModel::initWithContent(const std::string& content,
                                                                                           const UIColor& color,
                                                                                           CGRect frame, UIFontPtr font) {
    auto run = std::make_shared<QMDubbingCommentContentModel>();
    run->content = content;
    run->contentColor = color;
    run->frame = frame;
    run->contentFont = std::move(font);
    return run;
}

// --- mapping ---

QM_MODEL_TABLE(QMDubbingCommentModel, QMBaseModel) {
    QM_NUMBER(t, commentPid, "pid");
    QM_NUMBER(t, commentId, "id");
    QM_NUMBER(t, commentUid, "uid");
    QM_FIELD(t, commentNickname, "nickname");
    QM_FIELD(t, commentAvatar, "avatar");
    QM_FIELD(t, commentComment, "comment");
    QM_FIELD(t, commentAudio, "audio");
    QM_FIELD(t, commentAudioTimelen, "audio_timelen");
    QM_FIELD(t, commentShowTime, "show_time");
    QM_FIELD(t, commentCreateTime, "create_time");
    QM_FIELD(t, commentToNickname, "to_nickname");
    QM_NUMBER(t, commentToUid, "to_uid");
    QM_MODEL_LIST(t, commentReply, "reply");
    QM_FIELD(t, dubbingRank, "rank");
    QM_NUMBER(t, talentStatus, "is_talent");
    QM_FIELD(t, dav);
}

std::shared_ptr<QMDubbingCommentModel> QMDubbingCommentModel::initWithJSONDictionary(const Json& dictionary) {
    if (!dictionary.is_object()) {
        Log::warn("QMDubbingCommentModel_initWithJSONDictionary_error: %@", "a comment is not an object");
        return nullptr;
    }
    // Replies that are null (or not objects at all) are left out before mapping; only a comment
    // that has such replies is copied to leave them out.
    std::optional<Json> cleaned;
    if (auto reply = dictionary.find("reply"); reply != dictionary.end() && reply->is_array() &&
                                               !std::all_of(reply->begin(), reply->end(), [](const Json& e) { return e.is_object(); })) {
        cleaned = dictionary;
        Json kept = Json::array();
        for (const auto& element : *reply) {
            if (element.is_object()) kept.push_back(element);
        }
        (*cleaned)["reply"] = std::move(kept);
    }
    auto comment = QMModelAdapter::modelOfClass<QMDubbingCommentModel>(cleaned ? *cleaned : dictionary);
    if (!comment) {
        Log::warn("QMDubbingCommentModel_initWithJSONDictionary_error: %@", "the comment does not map");
        return nullptr;
    }
    for (auto& reply : comment->commentReply) {
        if (reply) reply->contentSCotrol();
    }
    comment->contentSCotrol();
    return comment;
}

// --- layout ---

void QMDubbingCommentModel::contentSCotrol() {
    const CGFloat W = commentScreenWidth();
    parserContents.clear();
    parserContentModels.clear();
    replyContentSize = {W - 80, 0};

    if (!commentComment.empty() && (commentComment.back() == '\n' || commentComment.back() == '\r')) {
        commentComment.pop_back();
    }
    const bool voiceLength = integerValue(commentAudioTimelen) > 0;
    if (voiceLength) {
        isAudio = true;
        commentComment.clear();
    }
    if (commentToUid < 1) {
        const long long time = commentShowTime.empty() ? -1 : longLongValue(commentShowTime);
        commentShowTime = QMCommonTool::dateToDetailDisplayStringForTimeInterval(time);
        commentCreateTimeWidth = QMCommonTool::getRectwithString(commentShowTime, kCommentFontSize, 200).size.width;
    } else {
        isReply = true;
        commentComment = " : " + commentComment;
    }
    if (!voiceLength || isReply) {
        parserContentSegments(Utf16::toUtf16(commentComment));
        parserContentModel();
    }
    if (isAudio) contentSize = {W - 80, contentSize.height + kCommentVoiceHeight};
    for (const auto& reply : commentReply) {
        if (reply) replyContentSize.height += reply->contentSize.height;
    }
}

void QMDubbingCommentModel::parserContentSegments(const std::u16string& whole) {
    // The rest of the text is whole[at, ...): a segment runs up to its first '[', or from a
    // leading '[' to its first ']', while the rest has both.
    const std::u16string_view text = whole;
    std::size_t at = 0;
    while (true) {
        const auto open = text.find(u'[', at);
        const auto close = text.find(u']', at);
        if (open == std::u16string_view::npos || close == std::u16string_view::npos) break;
        const std::size_t end = open != at ? open : close + 1;
        parserContents.emplace_back(text.substr(at, end - at));
        at = end;
    }
    if (at < text.size()) parserContents.emplace_back(text.substr(at));
}

void QMDubbingCommentModel::parserNickNameContentModel() {
    const std::pair<std::string, UIColor> names[] = {
        {commentNickname, commentNameColor()},
        {" 回复 ", commentTextColor()},
        {commentToNickname, commentNameColor()},
    };
    for (const auto& [text, color] : names) {
        const CGSize size = commentNameSize(text);
        parserContentModels.push_back(
            QMDubbingCommentContentModel::initWithContent(text, color, {pointX, pointY, size.width, size.height}));
        pointX += size.width;
    }
}

namespace {

// The emoticon texts of the "FaceMap" default (picture name -> text), each with the first
// picture name that has it and, once asked for, the bundle's picture of that name. A comment
// page asks for the same few dozen texts again and again: the map is read and indexed once, and
// again only when the defaults, their values or the bundle change.
class EmoticonPictures {
public:
    // The index for the defaults and bundle in use now.
    static EmoticonPictures& current() {
        thread_local EmoticonPictures pictures;
        pictures.refresh();
        return pictures;
    }

    // The picture's path for an emoticon text ("[微笑]"); null when the text is no emoticon or
    // the app has no picture of its name.
    const std::string* pictureFor(const std::string& text) {
        auto found = byText_.find(text);
        if (found == byText_.end()) return nullptr;
        Entry& entry = found->second;
        if (!entry.looked) {
            entry.picture = bundle_->pathForResource(entry.name, "png");
            entry.looked = true;
        }
        return entry.picture ? &*entry.picture : nullptr;
    }

private:
    struct Entry {
        std::string name;
        bool looked = false;
        std::optional<std::string> picture;
    };

    void refresh() {
        auto defaults = NSUserDefaults::standardUserDefaults();
        auto bundle = NSBundle::mainBundle();
        const std::uint64_t changes = defaults->changeCount();
        if (defaults == defaults_.lock() && changes == changes_ && bundle == bundle_) return;
        defaults_ = defaults;
        changes_ = changes;
        bundle_ = std::move(bundle);
        byText_.clear();
        const Json faceMap = defaults->objectForKey("FaceMap");
        if (!faceMap.is_object()) return;
        for (const auto& [name, value] : faceMap.items()) {
            if (value.is_string()) byText_.try_emplace(value.get<std::string>(), Entry{name, false, std::nullopt});
        }
    }

    std::weak_ptr<NSUserDefaults> defaults_;
    std::uint64_t changes_ = 0;
    std::shared_ptr<NSBundle> bundle_;
    std::unordered_map<std::string, Entry> byText_;
};

}  // namespace

void QMDubbingCommentModel::parserContentModel() {
    const CGFloat W = commentScreenWidth();
    pointX = 0;
    pointY = kCommentFirstLineTop;
    if (isReply) parserNickNameContentModel();

    // The emoticons are looked up once a comment has a segment that can be one.
    EmoticonPictures* emoticons = nullptr;
    for (const auto& segment : parserContents) {
        const std::string* picture = nullptr;
        if (!segment.empty() && segment.front() == u'[') {
            if (!emoticons) emoticons = &EmoticonPictures::current();
            picture = emoticons->pictureFor(Utf16::fromUtf16(segment));
        }
        if (!picture) {
            parserContentSizeCommon(segment);
            continue;
        }
        addContentModelByText();
        if (pointX > W - 100) {
            pointX = 0;
            pointY += kCommentLineStep;
        }
        auto run = QMDubbingCommentContentModel::initWithContent(
            *picture, {pointX, pointY, kCommentEmoticonSize, kCommentEmoticonSize});
        run->isEmoticon = true;
        parserContentModels.push_back(run);
        pointX += kCommentEmoticonSize;
    }
    addContentModelByText();
    contentSize = {W - 80, pointY + kCommentLineStep + kCommentFirstLineTop};
    parserContent.clear();
    collecting_ = false;
    parserContents.clear();
}

namespace {

// A unit of a word of an alphabetic script (Latin, Greek, Cyrillic and their punctuation): a line
// does not break inside such a word. Spaces, ideographs and other scripts break anywhere.
bool commentUnitStaysWithWord(char16_t unit) {
    return unit > u' ' && unit < 0x0530 && unit != 0x00A0;
}

}  // namespace

void QMDubbingCommentModel::parserContentSizeCommon(const std::u16string& segment) {
    const CGFloat W = commentScreenWidth();
    const TextMeasurer* measurer = &TextMeasurer::current();
    for (const char16_t unit : segment) {
        const CGFloat width = commentUnitSize(unit, measurer).width;
        if (commentIsLineBreak(unit) || pointX > W - 93) {
            // A line full in the middle of a word: the word's start goes down to the next line
            // with the rest of it, unless it began the line (a word longer than a line is cut).
            std::u16string word;
            CGFloat wordWidth = 0;
            if (!commentIsLineBreak(unit) && commentUnitStaysWithWord(unit) && collecting_) {
                std::size_t start = parserContent.size();
                while (start > 0 && commentUnitStaysWithWord(parserContent[start - 1])) --start;
                for (std::size_t i = start; i < parserContent.size(); ++i) wordWidth += commentUnitSize(parserContent[i], measurer).width;
                if (start < parserContent.size() && pointX - wordWidth > 0) {
                    word = parserContent.substr(start);
                    parserContent.erase(start);
                    pointX -= wordWidth;
                } else {
                    wordWidth = 0;
                }
            }
            addContentModelByText();
            pointX = 0;
            pointY += kCommentLineStep;
            if (!word.empty()) {
                parserContent = word;
                collecting_ = true;
                pointX = wordWidth;
            }
        }
        if (!collecting_) {
            parserContent.clear();
            collecting_ = true;
        }
        if (!commentIsLineBreak(unit)) {
            pointX += width;
            parserContent.push_back(unit);
        }
    }
}

void QMDubbingCommentModel::addContentModelByText() {
    if (!collecting_ || parserContent.empty()) return;
    const CGSize size = commentTextSize(parserContent);
    parserContentModels.push_back(QMDubbingCommentContentModel::initWithContent(
        Utf16::fromUtf16(parserContent), {pointX - size.width, pointY, size.width, size.height}));
    parserContent.clear();
    collecting_ = false;
}

// --- the older comment models ---

QM_MODEL_TABLE(QMOtherDubbingDiscussReplayInfoModel, QMBaseModel) {
    QM_FIELD(t, infoId, "id");
    QM_FIELD(t, infoPid, "pid");
    QM_FIELD(t, infoUid, "uid");
    QM_FIELD(t, infoToUid, "to_uid");
    QM_FIELD(t, firstId, "first_id");
    QM_FIELD(t, createTime, "create_time");
    QM_FIELD(t, comment, "comment");
    QM_FIELD(t, audio, "audio");
    QM_FIELD(t, audioTimelen, "audio_timelen");
    QM_FIELD(t, toNickname, "to_nickname");
    QM_FIELD(t, nickName, "nickname");
    QM_FIELD(t, avatar, "avatar");
}

QM_MODEL_TABLE(QMOtherDubbingDiscussInfoModel, QMOtherDubbingDiscussReplayInfoModel) {
    QM_MODEL_LIST(t, replyArray, "reply");
}
