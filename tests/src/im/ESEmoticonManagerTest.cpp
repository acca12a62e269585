// The emoticon packages from the bundle and the text work on the picture package's names.
#include "platform/core/Utf16.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "src/im/api/ESEmoticonManager.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/AppTest.h"
#include "tests/support/TestResets.h"

namespace {
const bool emoticonReset = TestResets::add("emoticon-manager", [] { ESEmoticonManager::resetForTests(); });

class EmoticonTest : public AppTest {};

// What each UTF-16 unit of an attributed text is: "@" + the attachment's name, or the character.
std::vector<std::string> emoticonUnits(const NSAttributedString& text) {
    std::vector<std::string> out;
    for (unsigned long i = 0; i < text.length(); ++i) {
        const auto attributes = text.attributesAtIndex(i);
        if (attributes.attachment && *attributes.attachment) out.push_back("@" + (*attributes.attachment)->tag);
        else out.push_back(Utf16::fromUtf16(text.utf16().substr(i, 1)));
    }
    return out;
}
}  // namespace

TEST_F(EmoticonTest, BundlePackagesLoadWithTheirNamesAndPictures) {
    auto manager = ESEmoticonManager::sharedManager();
    auto pictures = manager->QQExpressionPackage();
    ASSERT_TRUE(pictures);
    EXPECT_EQ(pictures->type(), 2);
    EXPECT_EQ(pictures->emoticons().size(), 85u);
    EXPECT_EQ(pictures->replacementDictionary().at("[微笑]"), "Expression_1");
    EXPECT_EQ(pictures->regexPattern().substr(0, 10), "\\[微笑]|");
    const auto picture = pictures->emoticons().front()->image();
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->isBlank());
    auto emoji = manager->EmojiPackage();
    ASSERT_TRUE(emoji);
    EXPECT_EQ(emoji->type(), 1);
    EXPECT_FALSE(emoji->emojis().empty());
    EXPECT_FALSE(ESEmoticonPackage::initWithPath("emoticon/none"));
}

TEST_F(EmoticonTest, KnownNamesBecomePicturesInPlaceAndUnknownOnesStayText) {
    const std::string text = "a[微笑][大笑]b[无此]c[流泪]";
    NSAttributedString attributed(text);
    auto last = ESEmoticonManager::sharedManager()->stringByReplacingQQExpressionNameToAttributedString(text, "", attributed);
    ASSERT_TRUE(last);
    const std::vector<std::string> expected = {"a", "@[微笑]", "@[大笑]", "b", "[", "无", "此", "]", "c", "@[流泪]"};
    EXPECT_EQ(emoticonUnits(attributed), expected);
    const auto attachment = *attributed.attributesAtIndex(1).attachment;
    EXPECT_EQ(attachment->bounds, (CGRect{0, -5, 19, 19}));
}

TEST_F(EmoticonTest, TheNameBeforeTheCaretIsFoundOnlyWhenItEndsThere) {
    struct Case {
        const char* text;
        NSRange expected;
    } cases[] = {
        {"ab[微笑]", {2, 4}},
        {"[微笑][大笑]", {4, 4}},
        {"[微笑]x]", {NSNotFound, 0}},
        {"[无此]", {NSNotFound, 0}},
        {"abc", {NSNotFound, 0}},
        {"", {NSNotFound, 0}},
    };
    auto manager = ESEmoticonManager::sharedManager();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const NSRange got = manager->rangeOfLastMatchedEmoticonInString(c.text, {0, Utf16::length(c.text)});
        EXPECT_EQ(got.location, c.expected.location);
        EXPECT_EQ(got.length, c.expected.length);
    }
}

TEST_F(EmoticonTest, MeasuredSizesOfTextWithPictures) {
    auto manager = ESEmoticonManager::sharedManager();
    NSAttributedString one("[微笑]");
    EXPECT_EQ(manager->getSizeWidthExpressionString("[微笑]", 200, 16, one), (CGSize{17, 18}));
    EXPECT_EQ(one.length(), 1u);

    // Without pictures: the caller's text wrapped at the width.
    NSStringAttributes font;
    font.font = UIFont::systemFontOfSize(16);
    NSAttributedString plain("hello", font);
    const CGRect expected = plain.boundingRectWithSize({200, 1e9}, NSStringDrawingUsesLineFragmentOrigin | NSStringDrawingUsesFontLeading);
    EXPECT_EQ(manager->getSizeWidthExpressionString("hello", 200, 16, plain), expected.size);

    // Many pictures wrap into lines and the height stops at 50 text sizes.
    std::string many;
    for (int i = 0; i < 400; ++i) many += "[微笑]";
    NSAttributedString long_(many);
    const CGSize capped = manager->getSizeWidthExpressionString(many, 100, 16, long_);
    EXPECT_EQ(capped.width, 101);
    EXPECT_EQ(capped.height, 800);
}

TEST_F(EmoticonTest, KnownNamesBecomeImageTagsOfThePackageFilesInHtml) {
    auto manager = ESEmoticonManager::sharedManager();
    const std::string html = manager->stringByReplacingQQExpressionNameToHTML("早[微笑][无此]好[大笑]", "width=\"19\"");
    const auto first = html.find("<img src=\"file://");
    ASSERT_NE(first, std::string::npos) << html;
    EXPECT_EQ(html.substr(0, first), "早");
    EXPECT_NE(html.find("/emoticon/default/Expression_1\" width=\"19\"/>[无此]好<img src=\"file://"), std::string::npos) << html;
    EXPECT_NE(html.find("/emoticon/default/Expression_2\" width=\"19\"/>"), std::string::npos) << html;
    EXPECT_EQ(html.find("[微笑]"), std::string::npos);
    EXPECT_NE(manager->stringByReplacingQQExpressionNameToHTML("[微笑]", "").find("\" />"), std::string::npos);
}

TEST_F(EmoticonTest, AMemoryWarningDropsCachedPicturesUntilTheirNextUse) {
    auto emoticon = ESEmoticonManager::sharedManager()->QQExpressionPackage()->emoticons().front();
    ASSERT_TRUE(emoticon->image());
    EXPECT_TRUE(emoticon->isImageCached());
    NSNotificationCenter::defaultCenter().post(UIApplicationDidReceiveMemoryWarningNotification);
    EXPECT_FALSE(emoticon->isImageCached());
    EXPECT_TRUE(emoticon->image());
}
