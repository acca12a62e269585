#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/core/JsonText.h"

namespace {

struct ConversionCase {
    const char* json;  // the value as JSON text
    int i;
    long l;
    double d;
    bool b;
    const char* s;
};

// Each row is one value as it arrives from a server reply.
const ConversionCase kConversions[] = {
    {"12", 12, 12, 12.0, true, "12"},
    {"-7", -7, -7, -7.0, true, "-7"},
    {"0", 0, 0, 0.0, false, "0"},
    {"3.9", 3, 3, 3.9, true, "3.9"},
    {"-3.9", -3, -3, -3.9, true, "-3.9"},
    {"0.5", 0, 0, 0.5, true, "0.5"},
    {"2.0", 2, 2, 2.0, true, "2"},
    {"1e20", INT_MAX, LONG_MAX, 1e20, true, "1e+20"},
    {"-1e20", INT_MIN, LONG_MIN, -1e20, true, "-1e+20"},
    {"true", 1, 1, 1.0, true, "1"},
    {"false", 0, 0, 0.0, false, "0"},
    {"null", 0, 0, 0.0, false, ""},
    {"\"12abc\"", 12, 12, 12.0, true, "12abc"},
    {"\" 7\"", 7, 7, 7.0, true, " 7"},
    {"\"3.9\"", 3, 3, 3.9, true, "3.9"},
    {"\"-42\"", -42, -42, -42.0, true, "-42"},
    {"\"+8\"", 8, 8, 8.0, true, "+8"},
    {"\"abc\"", 0, 0, 0.0, false, "abc"},
    {"\"\"", 0, 0, 0.0, false, ""},
    {"\"YES\"", 0, 0, 0.0, true, "YES"},
    {"\"yes\"", 0, 0, 0.0, true, "yes"},
    {"\"true\"", 0, 0, 0.0, true, "true"},
    {"\"NO\"", 0, 0, 0.0, false, "NO"},
    {"\"false\"", 0, 0, 0.0, false, "false"},
    {"\"0\"", 0, 0, 0.0, false, "0"},
    {"\"007\"", 7, 7, 7.0, true, "007"},
    {"\"-1\"", -1, -1, -1.0, true, "-1"},
    {"\"000\"", 0, 0, 0.0, false, "000"},
    {"\"0.9\"", 0, 0, 0.9, false, "0.9"},
    {"\"\\t 5x\"", 5, 5, 5.0, true, "\t 5x"},
    {"\"\u3000" "9\"", 9, 9, 9.0, true, "\u3000" "9"},
    {"\"99999999999\"", INT_MAX, 99999999999L, 99999999999.0, true, "99999999999"},
    {"\"-99999999999999999999999\"", INT_MIN, LONG_MIN, -99999999999999999999999.0, true, "-99999999999999999999999"},
    {"\".5\"", 0, 0, 0.5, false, ".5"},
    {"\"1e3\"", 1, 1, 1000.0, true, "1e3"},
    {"\"2e\"", 2, 2, 2.0, true, "2e"},
    {"[1,2]", 0, 0, 0.0, false, nullptr},
    {"{\"a\":1}", 0, 0, 0.0, false, nullptr},
};

TEST(ValueTest, ConversionsReadValuesAsThePlatformDid) {
    for (const auto& c : kConversions) {
        SCOPED_TRACE(c.json);
        const Json v = Json::parse(c.json);
        EXPECT_EQ(intValue(v), c.i);
        EXPECT_EQ(integerValue(v), c.l);
        EXPECT_EQ(longLongValue(v), static_cast<long long>(c.l));
        EXPECT_DOUBLE_EQ(doubleValue(v), c.d);
        EXPECT_FLOAT_EQ(floatValue(v), static_cast<float>(c.d));
        EXPECT_EQ(boolValue(v), c.b);
        if (c.s) {
            EXPECT_EQ(stringValue(v), c.s);
        }
    }
}

TEST(ValueTest, TextsConvertDirectlyWhateverTheirStringType) {
    const std::string text = " 42abc";
    EXPECT_EQ(intValue(text), 42);
    EXPECT_EQ(intValue("42"), 42);
    EXPECT_EQ(integerValue(std::string_view("-3")), -3);
    EXPECT_EQ(longLongValue("9000000000"), 9000000000LL);
    EXPECT_DOUBLE_EQ(doubleValue("2.5e1x"), 25.0);
    EXPECT_FLOAT_EQ(floatValue(std::string("0.25")), 0.25f);
    EXPECT_TRUE(boolValue("Yes"));
    EXPECT_FALSE(boolValue(static_cast<const char*>(nullptr)));
    EXPECT_DOUBLE_EQ(doubleValue("1e999"), HUGE_VAL);
    EXPECT_DOUBLE_EQ(doubleValue("1e-999"), 0.0);
}

TEST(ValueTest, WideIntegersKeepTheirFullValueInWideConversions) {
    const Json big = Json::parse("9007199254740993");  // not representable as a double
    EXPECT_EQ(longLongValue(big), 9007199254740993LL);
    EXPECT_EQ(stringValue(big), "9007199254740993");
    const Json huge = Json::parse("18446744073709551615");
    EXPECT_EQ(unsignedLongLongValue(huge), 18446744073709551615ULL);
    EXPECT_EQ(stringValue(huge), "18446744073709551615");
    EXPECT_EQ(longLongValue(Json::parse("\"9223372036854775808\"")), LLONG_MAX);  // texts saturate
    EXPECT_EQ(intValue(Json(std::nan(""))), 0);
}

TEST(ValueTest, AbsentMembersReadAsNullAndNeverThrow) {
    const Json reply = Json::parse(R"({"data":{"id":"15","list":[{"n":1}]},"status":1})");
    EXPECT_EQ(integerValue(jsonAt(jsonAt(reply, "data"), "id")), 15);
    EXPECT_EQ(intValue(jsonAt(jsonAt(jsonAt(jsonAt(reply, "data"), "list"), 0), "n")), 1);
    const Json& missing = jsonAt(jsonAt(reply, "nothing"), "deeper");
    EXPECT_TRUE(isNull(missing));
    EXPECT_EQ(stringValue(missing), "");
    EXPECT_EQ(describe(missing), "<null>");
    EXPECT_TRUE(isNull(jsonAt(jsonAt(reply, "data"), 3)));     // not an array
    EXPECT_TRUE(isNull(jsonAt(jsonAt(jsonAt(reply, "data"), "list"), 9)));
    EXPECT_TRUE(isNull(jsonAt(Json("text"), "key")));
}

TEST(ValueTest, DescribePrintsAsTheFormatObjectSpecifierDid) {
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {
        {"\"plain text\"", "plain text"},
        {"3", "3"},
        {"2.50", "2.5"},
        {"0.1", "0.1"},
        {"true", "1"},
        {"null", "<null>"},
        {"[]", "(\n)"},
        {"{}", "{\n}"},
        {"[1,\"a b\",null]", "(\n    1,\n    \"a b\",\n    \"<null>\"\n)"},
        {R"({"b":"x","a":[1]})", "{\n    a =     (\n        1\n    );\n    b = x;\n}"},
        {R"({"name":"中"})", "{\n    name = \"\\U4e2d\";\n}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(describe(Json::parse(c.json)), c.expected);
    }
}

TEST(ValueTest, DescribeNumberDropsTrailingZeros) {
    EXPECT_EQ(describeNumber(3.0), "3");
    EXPECT_EQ(describeNumber(-0.25), "-0.25");
    EXPECT_EQ(describeNumber(1e21), "1e+21");
    EXPECT_EQ(describeNumber(1.0 / 3.0), "0.3333333333333333");
}

TEST(ValueTest, MalformedJsonGivesAClearErrorAndNoValue) {
    const char* bad[] = {
        "",                     // no data
        "{",                    // cut short
        "{\"a\":}",             // missing value
        "[1,2,]",               // trailing comma
        "{'a':1}",              // single quotes
        "{\"a\":1} trailing",   // junk after the value
        "nul",                  // broken literal
        "\"\xff\xfe\"",         // invalid UTF-8 in a text
        "{\"a\":\"\\uZZZZ\"}",  // bad escape
        "[1e400]",              // a number beyond any double
        "{\"a\":1,}",            // trailing comma in an object
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        NSError error;
        auto parsed = parseJSON(text, &error, {true});
        EXPECT_FALSE(parsed.has_value());
        EXPECT_EQ(error.domain, NSCocoaErrorDomain);
        EXPECT_EQ(error.code, 3840);
        EXPECT_NE(error.localizedDescription.find("could not be read"), std::string::npos);
        EXPECT_GT(error.localizedDescription.size(), std::string("The JSON text could not be read: ").size());
        EXPECT_FALSE(parseJSON(text).has_value());  // no error object: still no crash
    }
    // A NUL byte ends the text for the underlying reader: what follows it must not be ignored.
    using namespace std::string_literals;
    for (const std::string& text : {"{\"a\":1}\0trailing"s, "{\"a\":1}\0"s, "[1]\0]"s, "\"a\"\0x"s, "{\"a\":\"b\0c\"}"s}) {
        SCOPED_TRACE(text);
        NSError error;
        EXPECT_FALSE(parseJSON(text, &error, {true}).has_value());
        EXPECT_EQ(error.code, 3840);
        EXPECT_FALSE(parseJSON(Bytes(text.begin(), text.end()), nullptr, {true}).has_value());
    }
    NSError error;
    EXPECT_FALSE(parseJSON("{\"a\":}", &error));
    EXPECT_NE(error.localizedDescription.find("byte 6"), std::string::npos) << error.localizedDescription;
}

TEST(ValueTest, DeepNestingIsRefusedRatherThanExhaustingTheStack) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    NSError error;
    EXPECT_FALSE(parseJSON(deep, &error).has_value());
    EXPECT_NE(error.localizedDescription.find("nesting"), std::string::npos);
    const std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(parseJSON(fine).has_value());
}

TEST(ValueTest, FragmentsOnlyWhenAllowed) {
    for (const char* text : {"12", "\"text\"", "true", "null"}) {
        SCOPED_TRACE(text);
        NSError error;
        EXPECT_FALSE(parseJSON(text, &error).has_value());
        EXPECT_NE(error.localizedDescription.find("top-level"), std::string::npos);
        auto ok = parseJSON(text, nullptr, {true});
        ASSERT_TRUE(ok.has_value());
        EXPECT_EQ(*ok, Json::parse(text));
    }
    const std::string body = "{\"status\":1}";
    auto fromBytes = parseJSON(Bytes(body.begin(), body.end()));
    ASSERT_TRUE(fromBytes.has_value());
    EXPECT_EQ(intValue(jsonAt(*fromBytes, "status")), 1);
    EXPECT_FALSE(parseJSON(Bytes{0xFF, 0x00}).has_value());
    auto obj = parseJSON(" {\"k\":[1,2]} ");
    ASSERT_TRUE(obj.has_value());
    EXPECT_EQ(intValue(jsonAt(jsonAt(*obj, "k"), 1)), 2);
}

TEST(ValueTest, WritesCompactAndPrettyTextAsThePlatformDid) {
    Json v = Json::object();
    v["url"] = "http://a.cn/x";
    v["n"] = 1.0;
    v["f"] = 1.5;
    v["name"] = "张三";
    v["list"] = Json::array({1, 2});
    EXPECT_EQ(compactJSON(v), R"({"url":"http:\/\/a.cn\/x","n":1,"f":1.5,"name":"张三","list":[1,2]})");
    EXPECT_EQ(prettyJSON(v),
              "{\n  \"url\" : \"http:\\/\\/a.cn\\/x\",\n  \"n\" : 1,\n  \"f\" : 1.5,\n  \"name\" : \"张三\",\n"
              "  \"list\" : [\n    1,\n    2\n  ]\n}");
    EXPECT_EQ(toJSONString(v, {false, false}), R"({"url":"http://a.cn/x","n":1,"f":1.5,"name":"张三","list":[1,2]})");
    // Texts that hold colons, slashes or ".0" are written untouched apart from slash escapes.
    EXPECT_EQ(prettyJSON(Json::parse(R"({"t":"a: 1.0"})")), "{\n  \"t\" : \"a: 1.0\"\n}");
    // What was written reads back as the same value.
    EXPECT_EQ(*parseJSON(compactJSON(v)), Json::parse(R"({"url":"http://a.cn/x","n":1,"f":1.5,"name":"张三","list":[1,2]})"));
}

TEST(ValueTest, InvalidUtf8InAValueIsWrittenAsAReplacementNotAThrow) {
    Json v = Json::object();
    v["bad"] = std::string("ok\xC3");
    const std::string text = compactJSON(v);
    EXPECT_EQ(text, "{\"bad\":\"ok\xEF\xBF\xBD\"}");
    EXPECT_TRUE(parseJSON(text).has_value());
}

TEST(ValueTest, JsonTextWritesAsTheLibraryDoesAndNeverThrowsOnBytesThatAreNotUtf8) {
    const Json good{{"url", "http://a.cn/x"}, {"name", "张三"}, {"n", 1.0}};
    EXPECT_EQ(jsonText(good), good.dump());
    EXPECT_EQ(jsonText(good, 2), good.dump(2));
    EXPECT_EQ(jsonTextIfValid(good, 2), good.dump(2));

    struct Case { std::string bytes, written; };
    const Case cases[] = {
        {"ok\xC3", "ok\xEF\xBF\xBD"},                 // cut in the middle of a character
        {"\xFF\xFE" "ab", "\xEF\xBF\xBD\xEF\xBF\xBD" "ab"},   // bytes that never start one
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},   // a lone surrogate
    };
    for (const auto& c : cases) {
        Json v = Json::array({Json{{"text", c.bytes}}});
        std::string text;
        EXPECT_NO_THROW(text = jsonText(v));
        EXPECT_EQ(text, "[{\"text\":\"" + c.written + "\"}]");
        EXPECT_TRUE(parseJSON(text).has_value());
        EXPECT_EQ(jsonTextIfValid(v), std::nullopt);
        EXPECT_THROW((void)v.dump(), Json::type_error);   // what the library alone does
    }
}

}  // namespace
