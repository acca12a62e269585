#include "platform/core/Base64.h"

#include <gtest/gtest.h>

namespace {

std::string text(const std::optional<Bytes>& b) { return b ? std::string(b->begin(), b->end()) : "<none>"; }

struct Vector {
    const char* plain;
    const char* encoded;
};

// RFC 4648 test vectors: every padding length.
const Vector kVectors[] = {
    {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

}  // namespace

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    for (const auto& v : kVectors) {
        SCOPED_TRACE(v.plain);
        EXPECT_EQ(Base64::encode(std::string_view(v.plain)), v.encoded);
        EXPECT_EQ(text(Base64::decode(v.encoded)), v.plain);
        EXPECT_EQ(text(Base64::decodeLenient(v.encoded)), v.plain);
    }
}

TEST(Base64Test, RoundTripsEveryByteValue) {
    Bytes all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    for (std::size_t cut = 0; cut < 4; ++cut) {
        Bytes part(all.begin(), all.end() - static_cast<long>(cut));
        auto encoded = Base64::encode(part);
        EXPECT_EQ(encoded.find('\n'), std::string::npos);
        EXPECT_EQ(Base64::decode(encoded), part);
        EXPECT_EQ(Base64::decodeURLSafe(Base64::encodeURLSafe(part)), part);
    }
}

TEST(Base64Test, StrictDecodingRefusesAnythingOutsideTheForm) {
    const char* bad[] = {
        "Zg=",         // length not a multiple of four
        "Zm9v\n",      // line break
        "Zm9 v",       // space
        "Zm9*",        // foreign character
        "Z===",        // too much padding
        "Zg==Zg==",    // padding in the middle
        "Zh==",        // stray bits after the last byte
        "Zm-_",        // URL-safe characters
        "====",
    };
    for (const char* s : bad) {
        SCOPED_TRACE(s);
        EXPECT_FALSE(Base64::decode(s).has_value());
    }
}

TEST(Base64Test, LenientDecodingSkipsForeignCharactersAndMissingPadding) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Zm9v\r\nYmFy", "foobar"},
        {"  Zm9vYg\n", "foob"},
        {"Zg", "f"},
        {"Zm8", "fo"},
        {"Zm9v*YmE=", "fooba"},
        {"Zh==", "f"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(text(Base64::decodeLenient(c.in)), c.out);
    }
    // What cannot be Base64 at all still fails.
    EXPECT_FALSE(Base64::decodeLenient("Z").has_value());
    EXPECT_FALSE(Base64::decodeLenient("Zg==Zg==").has_value());
}

TEST(Base64Test, URLSafeUsesItsOwnAlphabetWithoutPadding) {
    const Bytes data = {0xfb, 0xff, 0xbf};
    EXPECT_EQ(Base64::encode(data), "+/+/");
    EXPECT_EQ(Base64::encodeURLSafe(data), "-_-_");
    EXPECT_EQ(Base64::encodeURLSafe(Bytes{'f'}), "Zg");
    EXPECT_EQ(text(Base64::decodeURLSafe("Zg==")), "f");
    EXPECT_FALSE(Base64::decodeURLSafe("+/+/").has_value());
}
