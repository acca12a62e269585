#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"

#include <gtest/gtest.h>

namespace {
NSStringAttributes colour(const UIColor& c) {
    NSStringAttributes a;
    a.foregroundColor = c;
    return a;
}
}  // namespace

TEST(NSAttributedString, LengthsAndRangesAreInUtf16Units) {
    // "你" is one unit, the emoji is a surrogate pair.
    NSAttributedString s("a你😀b");
    EXPECT_EQ(s.length(), 5u);
    EXPECT_EQ(s.attributedSubstringFromRange(NSMakeRange(2, 2)).string(), "😀");
    // A range cutting a pair yields a replacement character, never invalid UTF-8.
    EXPECT_EQ(s.attributedSubstringFromRange(NSMakeRange(2, 1)).string(), "\xEF\xBF\xBD");
    // Invalid UTF-8 input becomes U+FFFD instead of being dropped.
    EXPECT_EQ(NSAttributedString(std::string("x\xFFy")).string(), "x\xEF\xBF\xBDy");
}

TEST(NSAttributedString, AddAttributesSplitsAndMergesRuns) {
    NSMutableAttributedString s("hello world", colour(UIColor::blackColor()));
    s.addAttributes(colour(UIColor::redColor()), NSMakeRange(6, 5));
    NSRange eff;
    EXPECT_EQ(*s.attributesAtIndex(7, &eff).foregroundColor, UIColor::redColor());
    EXPECT_EQ(eff, NSMakeRange(6, 5));
    EXPECT_EQ(*s.attributesAtIndex(0, &eff).foregroundColor, UIColor::blackColor());
    EXPECT_EQ(eff, NSMakeRange(0, 6));
    // Adding a key keeps the others.
    NSStringAttributes font;
    font.font = UIFont::systemFontOfSize(20);
    s.addAttributes(font, NSMakeRange(0, 11));
    EXPECT_EQ(s.runs().size(), 2u);
    EXPECT_TRUE(s.attributesAtIndex(8).font.has_value());
    EXPECT_EQ(*s.attributesAtIndex(8).foregroundColor, UIColor::redColor());
    // Making the colours equal again merges the runs.
    s.addAttributes(colour(UIColor::blackColor()), NSMakeRange(6, 5));
    EXPECT_EQ(s.runs().size(), 1u);
    s.removeAttribute(NSAttributeKey::Font, NSMakeRange(0, 5));
    EXPECT_FALSE(s.attributesAtIndex(0).font.has_value());
    EXPECT_TRUE(s.attributesAtIndex(5).font.has_value());
}

TEST(NSAttributedString, EditsKeepAttributesInStep) {
    NSMutableAttributedString s("abc", colour(UIColor::redColor()));
    s.appendAttributedString(NSAttributedString("def", colour(UIColor::blueColor())));
    // Replaced text takes the attributes of the first replaced character.
    s.replaceCharactersInRange(NSMakeRange(2, 2), "XY");
    EXPECT_EQ(s.string(), "abXYef");
    EXPECT_EQ(*s.attributesAtIndex(3).foregroundColor, UIColor::redColor());
    EXPECT_EQ(*s.attributesAtIndex(4).foregroundColor, UIColor::blueColor());
    // Insertion at a point takes the attributes of the character before it.
    s.replaceCharactersInRange(NSMakeRange(6, 0), "!");
    EXPECT_EQ(*s.attributesAtIndex(6).foregroundColor, UIColor::blueColor());
    s.insertAttributedString(NSAttributedString("0", colour(UIColor::greenColor())), 0);
    EXPECT_EQ(s.string(), "0abXYef!");
    EXPECT_EQ(*s.attributesAtIndex(0).foregroundColor, UIColor::greenColor());
    s.deleteCharactersInRange(NSMakeRange(1, 4));
    EXPECT_EQ(s.string(), "0ef!");
    NSRange eff;
    s.attributesAtIndex(1, &eff);
    EXPECT_EQ(eff, NSMakeRange(1, 3));
    // Appending a string to itself works on a copy.
    s.appendAttributedString(s);
    EXPECT_EQ(s.string(), "0ef!0ef!");
}

TEST(NSAttributedString, OutOfRangeRequestsAreClippedNotFatal) {
    NSMutableAttributedString s("abc");
    s.addAttributes(colour(UIColor::redColor()), NSMakeRange(1, 100));
    EXPECT_EQ(*s.attributesAtIndex(2).foregroundColor, UIColor::redColor());
    s.deleteCharactersInRange(NSMakeRange(10, 5));
    EXPECT_EQ(s.string(), "abc");
    NSRange eff{9, 9};
    EXPECT_TRUE(s.attributesAtIndex(50, &eff).empty());
    EXPECT_EQ(eff.length, 0u);
    EXPECT_EQ(s.attributedSubstringFromRange(NSMakeRange(2, 10)).string(), "c");
    EXPECT_EQ(s.attributedSubstringFromRange(NSMakeRange(7, 1)).length(), 0u);
}

TEST(NSAttributedString, AttachmentIsOneObjectReplacementCharacter) {
    auto img = UIImage::imageWithCGImage(CGImage::create(40, 40), 2);
    auto att = std::make_shared<NSTextAttachment>(img);
    auto s = NSAttributedString::attributedStringWithAttachment(att);
    EXPECT_EQ(s.length(), 1u);
    EXPECT_EQ(s.utf16()[0], NSAttachmentCharacter);
    EXPECT_EQ(*s.attributesAtIndex(0).attachment, att);
    EXPECT_EQ(att->displaySize(), CGSizeMake(20, 20));
    att->bounds = CGRectMake(0, -4, 18, 18);
    EXPECT_EQ(att->displaySize(), CGSizeMake(18, 18));
}
