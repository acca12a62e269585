#include "platform/core/Json.h"
#include "platform/store/Plist.h"
#include "StoreTestSupport.h"

#include <algorithm>

using namespace storetest;

namespace {

Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

const char* kXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>State</key>
	<string>北京</string>
	<key>cityId</key>
	<integer>110000</integer>
	<key>offset</key>
	<integer>-28800</integer>
	<key>ratio</key>
	<real>0.75</real>
	<key>special</key>
	<true/>
	<key>hidden</key>
	<false/>
	<key>updated</key>
	<date>2020-01-02T03:04:05Z</date>
	<key>blob</key>
	<data>AAEC/w==</data>
	<key>Cities</key>
	<array>
		<dict>
			<key>city</key>
			<string>朝阳</string>
			<key>cityId</key>
			<integer>110105</integer>
		</dict>
	</array>
</dict>
</plist>
)";

}  // namespace

TEST(PlistTest, ReadsAnXmlListIntoJson) {
    NSError error;
    auto json = Plist::parse(bytes(kXml), &error);
    ASSERT_TRUE(json.has_value()) << error.localizedDescription;
    const Json& j = *json;
    EXPECT_EQ(j["State"], "北京");
    EXPECT_EQ(j["cityId"], 110000);
    EXPECT_EQ(j["offset"], -28800);
    EXPECT_DOUBLE_EQ(j["ratio"].get<double>(), 0.75);
    EXPECT_EQ(j["special"], true);
    EXPECT_EQ(j["hidden"], false);
    EXPECT_DOUBLE_EQ(j["updated"].get<double>(), 1577934245.0);   // seconds since 1970
    ASSERT_TRUE(j["blob"].is_binary());
    EXPECT_EQ(static_cast<const std::vector<std::uint8_t>&>(j["blob"].get_binary()), (std::vector<std::uint8_t>{0, 1, 2, 255}));
    EXPECT_EQ(j["Cities"][0]["city"], "朝阳");
    EXPECT_EQ(j["Cities"][0]["cityId"], 110105);
    // Keys keep the order of the file.
    EXPECT_EQ(j.begin().key(), "State");
}

TEST(PlistTest, BinaryAndXmlWritingRoundTrip) {
    Json value = {
        {"name", "配音"},
        {"count", 3},
        {"negative", -5},
        {"pi", 3.25},
        {"flags", Json::array({true, false})},
        {"nested", Json{{"empty", Json::object()}, {"list", Json::array()}}},
        {"data", Json::binary({9, 8, 7})},
    };
    auto bin = Plist::toBinary(value);
    ASSERT_TRUE(bin.has_value());
    EXPECT_EQ(std::string(bin->begin(), bin->begin() + 8), "bplist00");
    auto fromBin = Plist::parse(*bin);
    ASSERT_TRUE(fromBin.has_value());
    EXPECT_EQ((*fromBin)["name"], "配音");
    EXPECT_EQ((*fromBin)["negative"], -5);
    EXPECT_EQ(static_cast<const std::vector<std::uint8_t>&>((*fromBin)["data"].get_binary()), (std::vector<std::uint8_t>{9, 8, 7}));
    EXPECT_EQ((*fromBin)["nested"]["empty"], Json::object());

    TempDir dir;
    const std::string path = dir / "Unidic.plist";
    ASSERT_TRUE(Plist::writeXMLFile(value, path));
    EXPECT_NE(readFile(path).find("<key>name</key>"), std::string::npos);
    auto fromXml = Plist::readFile(path);
    ASSERT_TRUE(fromXml.has_value());
    EXPECT_EQ((*fromXml)["count"], 3);
    EXPECT_EQ((*fromXml)["flags"], Json::array({true, false}));
    EXPECT_EQ(static_cast<const std::vector<std::uint8_t>&>((*fromXml)["data"].get_binary()), (std::vector<std::uint8_t>{9, 8, 7}));
}

TEST(PlistTest, BrokenListsGiveAnErrorAndNoCrash) {
    const std::vector<Bytes> broken = {
        {},
        bytes("not a plist at all"),
        bytes("<?xml version=\"1.0\"?><plist><dict><key>a</key>"),
        bytes("<plist version=\"1.0\"><dict><key>a</key><integer>1</integer></array></plist>"),
        bytes("bplist00"),
        bytes("bplist00\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
              "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"),
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(std::string(b.begin(), b.end()));
        NSError error;
        EXPECT_FALSE(Plist::parse(b, &error).has_value());
        EXPECT_EQ(error.domain, PlistErrorDomain);
        EXPECT_FALSE(error.localizedDescription.empty());
    }

    // Cut or scrambled binary lists: whatever they read as, reading never crashes and a refusal
    // always carries its reason.
    const Bytes good = *Plist::toBinary(Json{{"a", Json::array({1, "two", 3.0})}, {"b", "text"}});
    std::vector<Bytes> damaged;
    for (std::size_t cut = 1; cut < good.size(); ++cut) damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(cut));
    for (std::size_t at = 8; at < good.size(); ++at) {
        Bytes b = good;
        b[at] ^= 0x5a;
        damaged.push_back(b);
    }
    for (const auto& b : damaged) {
        NSError error;
        if (!Plist::parse(b, &error)) {
            EXPECT_FALSE(error.localizedDescription.empty());
        }
    }

    NSError error;
    EXPECT_FALSE(Plist::readFile("/nonexistent/ProvincesAndCities.plist", &error).has_value());
    EXPECT_EQ(error.code, 260);
}

TEST(PlistTest, TextsHoldingANulCharacterAreRefusedNotFatal) {
    // The list reader of the system library aborts on such texts; they never reach it.
    const Bytes good = *Plist::toBinary(Json{{"kk", "vv"}, {"w", Json::array({"uu"})}});
    auto replaced = [&](std::string_view from, std::string_view to) {
        Bytes b = good;
        auto it = std::search(b.begin(), b.end(), from.begin(), from.end());
        EXPECT_NE(it, b.end());
        std::copy(to.begin(), to.end(), it);
        return b;
    };
    using namespace std::string_view_literals;
    // A key in UTF-16 ("北京" is stored that way) with a NUL code unit.
    Bytes wide = *Plist::toBinary(Json{{"北京", 1}});
    const std::string_view bei = "\x53\x17"sv;   // U+5317, big-endian
    auto at = std::search(wide.begin(), wide.end(), bei.begin(), bei.end());
    ASSERT_NE(at, wide.end());
    at[0] = 0;
    at[1] = 0;
    for (const Bytes& b : {wide, replaced("kk", "k\0"sv), replaced("vv", "\0v"sv), replaced("uu", "u\0"sv),
                           bytes("<plist><dict><key>a\0b</key><string>x</string></dict></plist>"sv),
                           bytes("<plist><string>a\0b</string></plist>"sv)}) {
        NSError error;
        EXPECT_FALSE(Plist::parse(b, &error).has_value());
        EXPECT_NE(error.localizedDescription.find("NUL"), std::string::npos);
    }
    EXPECT_EQ(Plist::parse(good)->at("kk"), "vv");
}

TEST(PlistTest, NullCannotBeWritten) {
    NSError error;
    EXPECT_FALSE(Plist::toXML(Json{{"a", nullptr}}, &error).has_value());
    EXPECT_NE(error.localizedDescription.find("null"), std::string::npos);
}
