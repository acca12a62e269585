#include "src/foundation/utils/BVUtil.h"
#include "src/foundation/categories/UIImage+Color.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/ImageOps.h"
#include "platform/graphics/UIImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

TEST(BVUtil, DigestsAndBase64) {
    EXPECT_EQ(BVUtil::md5HexString(""), "");
    EXPECT_EQ(BVUtil::md5HexString("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(BVUtil::encodeBase64String("你好"), "5L2g5aW9");
    EXPECT_EQ(BVUtil::decodeBase64String("5L2g5aW9"), "你好");
    EXPECT_EQ(BVUtil::decodeBase64String(""), "");
    EXPECT_EQ(BVUtil::decodeBase64String("5L2g 5aW9"), std::nullopt);   // strict: no skipping
    EXPECT_EQ(BVUtil::decodeBase64String("/w=="), std::nullopt);        // not UTF-8

    const std::string path = testing::TempDir() + "bvutil-empty";
    std::ofstream(path).close();
    EXPECT_EQ(BVUtil::getFileMD5WithPath(path), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(BVUtil::getFileMD5WithPath(path + "-missing"), std::nullopt);
    std::remove(path.c_str());
}

TEST(BVUtil, JsonWriterAlwaysWritesValidJson) {
    const Json value = Json::parse(R"({"a\"b":"line\nquote\" back\\slash \u0001","n":1,"list":["x",2,null,{"k":"v"}]})");
    const auto text = BVUtil::jsonStringWithObject(value);
    ASSERT_TRUE(text);
    const auto reparsed = parseJSON(*text);
    ASSERT_TRUE(reparsed) << *text;
    EXPECT_EQ((*reparsed)["a\"b"], "line\nquote\" back\\slash \u0001");
    EXPECT_FALSE(reparsed->contains("n"));                          // numbers are left out
    EXPECT_EQ((*reparsed)["list"], Json::parse(R"(["x",{"k":"v"}])"));
    EXPECT_EQ(BVUtil::jsonStringWithArray(Json::parse(R"(["t",5])")), R"(["t"])");
    EXPECT_FALSE(BVUtil::jsonStringWithObject(Json(3)));
    EXPECT_FALSE(BVUtil::jsonStringWithObject(Json(nullptr)));

    EXPECT_EQ(BVUtil::dictionaryWithJsonString(std::string("[1,2]")), Json::parse("[1,2]"));
    EXPECT_EQ(BVUtil::dictionaryWithJsonString(std::string("{bad")), std::nullopt);
    EXPECT_EQ(BVUtil::dictionaryWithJsonString(std::nullopt), std::nullopt);
}

TEST(BVUtil, InputChecks) {
    EXPECT_FALSE(BVUtil::isValidateMobilePhoneNumber("1234567890"));
    EXPECT_TRUE(BVUtil::isValidateMobilePhoneNumber("1abcdefghij"));
    EXPECT_FALSE(BVUtil::isValidateMobilePhoneNumber("23456789012"));
    EXPECT_FALSE(BVUtil::isValidateMobilePhoneNumber("null"));

    struct { const char* password; bool ok; } passwords[] = {
        {"123456", false}, {"abcdef", false}, {"abc12", false}, {"abc123", true},
        {"abcdefgh123456789", false}, {"abc_123", false}, {"A1b2C3d4E5f6G7h8", true}};
    for (const auto& c : passwords) EXPECT_EQ(BVUtil::isValidatePassword(c.password), c.ok) << c.password;

    EXPECT_TRUE(BVUtil::isValidateEmail("learner@larkwell.cn"));
    EXPECT_FALSE(BVUtil::isValidateEmail("learner@larkwell.museum"));
    EXPECT_FALSE(BVUtil::isValidateEmail("learner@larkwell.c"));

    EXPECT_TRUE(BVUtil::isPureNumandCharacters("0123"));
    EXPECT_TRUE(BVUtil::isPureNumandCharacters(""));
    EXPECT_FALSE(BVUtil::isPureNumandCharacters("12a"));
    EXPECT_TRUE(BVUtil::isPureLetterChacacters("abc中文"));
    EXPECT_FALSE(BVUtil::isPureLetterChacacters("abc1"));

    EXPECT_TRUE(NSString_QMNumber::isPureInt(" -42\n"));
    EXPECT_FALSE(NSString_QMNumber::isPureInt("4.2"));
    EXPECT_TRUE(NSString_QMNumber::isPureFloat("4.2e3"));
    EXPECT_FALSE(NSString_QMNumber::isPureFloat("4.2x"));
    EXPECT_FALSE(NSString_QMNumber::isPureFloat(""));
}

TEST(BVUtil, DisplayLengthCountsChineseTwiceAndSurrogateHalvesOnce) {
    EXPECT_EQ(BVUtil::stringLengthWithString(std::string("ab中"), 3), (std::vector<long>{4, 2}));
    EXPECT_EQ(BVUtil::stringLengthWithString(std::nullopt, 3), (std::vector<long>{0, 0}));
    EXPECT_EQ(BVUtil::stringLengthWithString(std::string("😀a"), 2), (std::vector<long>{3, 2}));
    EXPECT_EQ(BVUtil::stringLengthWithString(std::string("a b"), 10), (std::vector<long>{4, 3}));
}

TEST(BVUtil, UprightCopiesAreBoundedTo320Pixels) {
    auto wide = ImageOps::imageWithColor(UIColor::redColor(), CGSizeMake(640, 480));
    auto out = BVUtil::rotateImage(wide);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->CGImage()->width(), 320);
    EXPECT_EQ(out->CGImage()->height(), 240);

    auto sideways = wide->imageWithOrientation(UIImageOrientation::Right);
    auto upright = BVUtil::rotateImage(sideways);
    EXPECT_EQ(upright->CGImage()->width(), 240);
    EXPECT_EQ(upright->CGImage()->height(), 320);

    auto small = ImageOps::imageWithColor(UIColor::redColor(), CGSizeMake(100, 50));
    EXPECT_EQ(BVUtil::rotateImage(small)->CGImage()->width(), 100);
}

TEST(BVUtil, CircleImagesHaveTransparentCorners) {
    auto square = ImageOps::imageWithColor(UIColor::blueColor(), CGSizeMake(20, 20));
    auto circle = UIImage_plus::circleImage(square);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->CGImage()->pixelAt(0, 0).a, 0);
    EXPECT_EQ(circle->CGImage()->pixelAt(10, 10).a, 255);

    auto ringed = UIImage_plus::imageCircleWithImage(square, 2, UIColor::whiteColor());
    ASSERT_TRUE(ringed);
    EXPECT_DOUBLE_EQ(ringed->size().width, 24);
}

TEST(BVUtil, BlankValuesAndSecondTexts) {
    for (const char* blank : {"", "null", "nil"}) EXPECT_TRUE(BVUtil::isBlank(Json(blank)));
    EXPECT_TRUE(BVUtil::isBlank(Json::array()));
    EXPECT_FALSE(BVUtil::isBlank(Json("0")));
    EXPECT_EQ(BVUtil::secondChangToDate(""), "");
    // No "en0" interface on this machine: no address, and the line goes to the log below the
    // level the console shows.
    std::vector<std::pair<LogLevel, std::string>> lines;
    Log::setSink([&lines](LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    EXPECT_EQ(BVUtil::macString(), std::nullopt);
    Log::setSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(lines[0].first, LogLevel::Warn);
    EXPECT_NE(lines[0].second.find("Error: if_nametoindex error"), std::string::npos);
}
