#include "platform/core/Json.h"
#include "platform/store/Archiver.h"
#include "platform/store/NSUserDefaults.h"
#include "StoreTestSupport.h"

using namespace storetest;

namespace {
class ArchiverTest : public SandboxTest {};
}  // namespace

TEST_F(ArchiverTest, ArchivesTaggedJsonToAFileAndBack) {
    const Json contacts = Json::array({
        Json{{"$class", "QMAddressBookModel"}, {"name", "张三"}, {"phones", Json::array({"13800138000"})}},
        Json{{"$class", "QMAddressBookModel"}, {"name", "李四"}, {"avatar", Json::binary({1, 2, 3})}},
    });
    const std::string path = Sandbox::cachesPath() + "/contactArray.text";
    ASSERT_TRUE(Archiver::archiveRootObject(contacts, "NSArray", path));

    NSError error;
    auto back = Archiver::unarchiveObjectWithFile(path, &error);
    ASSERT_TRUE(back.has_value()) << error.localizedDescription;
    EXPECT_EQ(back->className, "NSArray");
    EXPECT_EQ(back->json(), contacts);
    EXPECT_TRUE(back->json()[1]["avatar"].is_binary());
}

TEST_F(ArchiverTest, ArchivedDataRoundTripsThroughUserDefaults) {
    const Json colour = {{"r", 0.2}, {"g", 0.4}, {"b", 0.6}, {"a", 1.0}};
    NSUserDefaults::standardUserDefaults()->setData(Archiver::archivedData(colour, "UIColor"), "SkinColor");
    NSUserDefaults::resetStandardUserDefaults();
    auto data = NSUserDefaults::standardUserDefaults()->dataForKey("SkinColor");
    ASSERT_TRUE(data.has_value());
    auto back = Archiver::unarchiveObjectWithData(*data);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->className, "UIColor");
    EXPECT_EQ(back->json(), colour);
}

TEST_F(ArchiverTest, WhatIsNotAnArchiveGivesAnError) {
    const std::string dir = Sandbox::cachesPath();
    writeFile(dir + "/garbage", "\x01\x02 not json");
    writeFile(dir + "/plain.json", R"({"name": "no header"})");
    writeFile(dir + "/future", R"({"$archiver": "Larkwell", "$version": 99, "$class": "X", "$root": 1})");
    writeFile(dir + "/empty", "");
    for (const char* name : {"garbage", "plain.json", "future", "empty"}) {
        SCOPED_TRACE(name);
        NSError error;
        EXPECT_FALSE(Archiver::unarchiveObjectWithFile(dir + "/" + name, &error).has_value());
        EXPECT_EQ(error.domain, NSCocoaErrorDomain);
        EXPECT_NE(error.localizedDescription.find("archive"), std::string::npos);
    }
    NSError error;
    EXPECT_FALSE(Archiver::unarchiveObjectWithFile(dir + "/missing", &error).has_value());
    EXPECT_EQ(error.code, 260);
}
