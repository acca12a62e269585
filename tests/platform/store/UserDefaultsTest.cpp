#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSUserDefaults.h"
#include "StoreTestSupport.h"

#include <functional>
#include <thread>

using namespace storetest;

namespace {

class UserDefaultsTest : public SandboxTest {
protected:
    std::shared_ptr<NSUserDefaults> defaults() { return NSUserDefaults::standardUserDefaults(); }
    // What a fresh launch would see.
    std::shared_ptr<NSUserDefaults> relaunch() {
        NSUserDefaults::resetStandardUserDefaults();
        return NSUserDefaults::standardUserDefaults();
    }
    std::string prefsFile() const { return home_ + "/Library/Preferences/com.larkwell.app.json"; }
};

// Writes a value of every kind.
void storeEveryKind(NSUserDefaults& d) {
    d.setInteger(42, "kUserInfoUserID");
    d.setInteger(-1700000000123, "KSeverClientTimeStamp");
    d.setDouble(2.5, "volume");
    d.setDouble(3.0, "wholeDouble");
    d.setBool(true, "kQMAppNotReviewStatusKey");
    d.setString("北京", "city");
    d.setString("12", "numberAsText");
    d.setData(Bytes{0, 1, 2, 0xff}, "SkinColor");
    d.setObject(Json::array({"a", 1, false}), "history");
    d.setObject(Json{{"1073", Json{{"data", Json{{"isfinal", true}}}}}}, "kAliABTestKeyInNSUserDefaults");
    d.setObject(Json{{"archive", Json::binary({7, 7})}, {"list", Json::array({Json::binary({1})})}}, "nestedData");
}

void expectEveryKind(NSUserDefaults& d) {
    EXPECT_EQ(d.objectForKey("kUserInfoUserID"), Json(42));
    EXPECT_TRUE(d.objectForKey("kUserInfoUserID").is_number_integer());
    EXPECT_EQ(d.integerForKey("KSeverClientTimeStamp"), -1700000000123);
    EXPECT_TRUE(d.objectForKey("volume").is_number_float());
    EXPECT_DOUBLE_EQ(d.doubleForKey("volume"), 2.5);
    // A double stays a double even when it has no fraction.
    EXPECT_TRUE(d.objectForKey("wholeDouble").is_number_float());
    EXPECT_TRUE(d.objectForKey("kQMAppNotReviewStatusKey").is_boolean());
    EXPECT_TRUE(d.boolForKey("kQMAppNotReviewStatusKey"));
    EXPECT_EQ(d.stringForKey("city"), "北京");
    // A number stored as text stays text.
    EXPECT_TRUE(d.objectForKey("numberAsText").is_string());
    EXPECT_EQ(d.dataForKey("SkinColor"), (Bytes{0, 1, 2, 0xff}));
    EXPECT_EQ(d.arrayForKey("history"), Json::array({"a", 1, false}));
    EXPECT_EQ(d.dictionaryForKey("kAliABTestKeyInNSUserDefaults")["1073"]["data"]["isfinal"], true);
    const Json nested = d.dictionaryForKey("nestedData");
    EXPECT_EQ(static_cast<const std::vector<std::uint8_t>&>(nested["archive"].get_binary()), (std::vector<std::uint8_t>{7, 7}));
    EXPECT_EQ(static_cast<const std::vector<std::uint8_t>&>(nested["list"][0].get_binary()), (std::vector<std::uint8_t>{1}));
}

}  // namespace

TEST_F(UserDefaultsTest, ValuesKeepTheirKindAcrossARelaunch) {
    storeEveryKind(*defaults());
    expectEveryKind(*defaults());
    expectEveryKind(*relaunch());
}

TEST_F(UserDefaultsTest, ASecondProcessOnTheSameSandboxReadsTheValues) {
    if (childRole() == "reader") {
        expectEveryKind(*defaults());
        // And its own change is seen by the first process afterwards.
        defaults()->setString("from the second process", "childNote");
        return;
    }
    storeEveryKind(*defaults());
    ASSERT_EQ(runChild("reader"), 0);
    EXPECT_EQ(relaunch()->stringForKey("childNote"), "from the second process");
}

TEST_F(UserDefaultsTest, TypedReadsConvertLikeThePlatform) {
    auto d = defaults();
    struct Case {
        Json stored;
        long integer;
        double number;
        bool flag;
        std::optional<std::string> text;
    } cases[] = {
        {Json("12abc"), 12, 12, true, "12abc"},
        {Json(" 7"), 7, 7, true, " 7"},
        {Json("YES"), 0, 0, true, "YES"},
        {Json("true"), 0, 0, true, "true"},
        {Json("no"), 0, 0, false, "no"},
        {Json("3.9"), 3, 3.9, true, "3.9"},
        {Json(3.9), 3, 3.9, true, "3.9"},
        {Json(-2.5), -2, -2.5, true, "-2.5"},
        {Json(3), 3, 3, true, "3"},
        {Json(0), 0, 0, false, "0"},
        {Json(true), 1, 1, true, std::nullopt},
        {Json::array({1}), 0, 0, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        d->setObject(c.stored, "k");
        EXPECT_EQ(d->integerForKey("k"), c.integer);
        EXPECT_DOUBLE_EQ(d->doubleForKey("k"), c.number);
        EXPECT_EQ(d->boolForKey("k"), c.flag);
        EXPECT_EQ(d->stringForKey("k"), c.text);
        EXPECT_FALSE(d->dataForKey("k").has_value());
    }
    EXPECT_TRUE(d->arrayForKey("k").is_array());
    EXPECT_TRUE(d->dictionaryForKey("k").is_null());
    // Absent keys.
    EXPECT_TRUE(d->objectForKey("absent").is_null());
    EXPECT_EQ(d->integerForKey("absent"), 0);
    EXPECT_FALSE(d->boolForKey("absent"));
    EXPECT_FALSE(d->stringForKey("absent").has_value());
}

TEST_F(UserDefaultsTest, RegisteredDefaultsAnswerButAreNeverSaved) {
    auto d = defaults();
    d->registerDefaults(Json{{"autoPlay", true}, {"rows", 20}});
    EXPECT_TRUE(d->boolForKey("autoPlay"));
    d->setBool(false, "autoPlay");
    EXPECT_FALSE(d->boolForKey("autoPlay"));
    d->removeObjectForKey("autoPlay");
    EXPECT_TRUE(d->boolForKey("autoPlay"));   // the registered value shows through again
    EXPECT_EQ(d->dictionaryRepresentation()["rows"], 20);
    d->setInteger(1, "other");

    auto fresh = relaunch();
    EXPECT_TRUE(fresh->objectForKey("autoPlay").is_null());
    EXPECT_TRUE(fresh->objectForKey("rows").is_null());
    EXPECT_EQ(fresh->integerForKey("other"), 1);
    EXPECT_EQ(readFile(prefsFile()).find("rows"), std::string::npos);
}

TEST_F(UserDefaultsTest, RemovingAndStoringNullDeleteTheKey) {
    auto d = defaults();
    d->setString("token", "a");
    d->setString("token", "b");
    d->removeObjectForKey("a");
    d->setObject(nullptr, "b");
    EXPECT_TRUE(relaunch()->dictionaryRepresentation().empty());
    EXPECT_TRUE(defaults()->synchronize());
}

namespace {
void crashBeforeDefaultsRename(const std::string&) { _exit(0); }
}  // namespace

TEST_F(UserDefaultsTest, AWriteInterruptedBeforeItsRenameLeavesTheOldValuesWhole) {
    if (childRole() == "crash") {
        defaults()->setString("second", "kUserInfoUserID");   // the crash lands while saving this
        FileIO::setBeforeRenameHookForTests(&crashBeforeDefaultsRename);
        defaults()->setString("third", "kUserInfoUserID");
        _exit(3);
    }
    defaults()->setString("first", "kUserInfoUserID");
    defaults()->setInteger(7, "launchCount");
    ASSERT_EQ(runChild("crash"), 0);
    auto d = relaunch();
    EXPECT_EQ(d->stringForKey("kUserInfoUserID"), "second");
    EXPECT_EQ(d->integerForKey("launchCount"), 7);
}

TEST_F(UserDefaultsTest, ADamagedFileStartsEmptyAndIsKeptAside) {
    const std::string damaged = "{\"kUserInfoUserID\": \"42\", \"broken";
    writeFile(prefsFile(), damaged);
    std::string logged;
    Log::setSink([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) logged += message;
    });
    auto d = defaults();
    Log::setSink({});
    EXPECT_NE(logged.find("damaged"), std::string::npos);
    EXPECT_TRUE(d->dictionaryRepresentation().empty());
    EXPECT_EQ(readFile(prefsFile() + ".corrupt"), damaged);

    d->setInteger(1, "fresh");
    EXPECT_EQ(relaunch()->integerForKey("fresh"), 1);

    // A file that is JSON but not a dictionary is no better.
    writeFile(prefsFile(), "[1,2,3]");
    EXPECT_TRUE(relaunch()->dictionaryRepresentation().empty());
}

TEST_F(UserDefaultsTest, AFailedSaveKeepsTheValueInMemoryAndSynchronizeSaysSo) {
    TempDir dir;
    const std::string folder = dir / "prefs";
    fs::create_directories(folder);
    NSUserDefaults d(folder + "/suite.json");
    // The folder disappears under the store: saving cannot work.
    fs::remove_all(folder);
    d.setString("kept", "key");
    EXPECT_EQ(d.stringForKey("key"), "kept");
    EXPECT_FALSE(d.synchronize());
    fs::create_directories(folder);
    EXPECT_TRUE(d.synchronize());
    EXPECT_EQ(NSUserDefaults(folder + "/suite.json").stringForKey("key"), "kept");
}

TEST_F(UserDefaultsTest, WritesFromManyThreadsAreAllKept) {
    auto d = defaults();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([d, t] {
            for (int i = 0; i < 25; ++i) d->setInteger(i, "t" + std::to_string(t) + "_" + std::to_string(i));
        });
    for (auto& t : threads) t.join();
    auto fresh = relaunch();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i) EXPECT_EQ(fresh->integerForKey("t" + std::to_string(t) + "_" + std::to_string(i)), i);
}

TEST_F(UserDefaultsTest, MovingTheSandboxOpensTheDefaultsThere) {
    defaults()->setString("one", "where");
    TempDir other;
    Sandbox::setHome(other.path().string());
    EXPECT_FALSE(defaults()->stringForKey("where").has_value());
    Sandbox::setHome(home_);
    EXPECT_EQ(defaults()->stringForKey("where"), "one");
}

// A reader that keeps something made from a value knows when to make it again: the count moves
// with every change, stored or registered, and reads leave it where it is.
TEST_F(UserDefaultsTest, TheChangeCountMovesWithEveryChangeAndNoRead) {
    auto d = defaults();
    auto count = d->changeCount();
    const std::function<void()> changes[] = {
        [&] { d->setString("a", "key"); },
        [&] { d->setString("a", "key"); },   // the same value again is still a write
        [&] { d->removeObjectForKey("key"); },
        [&] { d->registerDefaults(Json{{"shown", true}}); },
        [&] { d->setObject(Json{{"001", "[微笑]"}}, "FaceMap"); },
    };
    for (const auto& change : changes) {
        change();
        EXPECT_GT(d->changeCount(), count);
        count = d->changeCount();
    }
    d->objectForKey("FaceMap");
    d->boolForKey("shown");
    d->synchronize();
    EXPECT_EQ(d->changeCount(), count);
}

// Finding the standard defaults creates nothing on the disk each time; their folder is made when
// they are opened, and again when a save finds it gone.
TEST_F(UserDefaultsTest, TheStandardDefaultsMakeTheirFolderAgainWhenItWent) {
    defaults()->setString("one", "first");
    fs::remove_all(home_ + "/Library");
    EXPECT_EQ(defaults()->stringForKey("first"), "one");   // still the defaults opened before
    EXPECT_FALSE(fs::exists(home_ + "/Library"));
    defaults()->setString("two", "second");
    EXPECT_TRUE(defaults()->synchronize());
    auto fresh = relaunch();
    EXPECT_EQ(fresh->stringForKey("first"), "one");
    EXPECT_EQ(fresh->stringForKey("second"), "two");
}
