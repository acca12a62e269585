#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/device/ABAddressBook.h"
#include "platform/device/ALAssetsLibrary.h"
#include "platform/device/CLLocationManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/OtherApps.h"
#include "platform/device/UILocalNotification.h"
#include "platform/device/UIPasteboard.h"
#include "platform/graphics/ImageOps.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

namespace {

constexpr Date kStart = 1'700'000'000.0;   // 2023-11-14 22:13:20 UTC

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::useVirtual(kStart);
        RunLoop::main().reset();
        UIApplication::resetForTests();
        LocationTestHandle::reset();
        AddressBookTestHandle::reset();
        PhotoLibraryTestHandle::reset();
        LocalNotificationTestHandle::reset();
        DeviceInfoTestHandle::reset();
        OtherApps::reset();
    }
};

// ---- location ------------------------------------------------------------------------------

struct LocationLog : CLLocationManagerDelegate {
    std::vector<std::string> events;
    void didUpdateLocations(CLLocationManager&, const std::vector<std::shared_ptr<CLLocation>>& l) override {
        events.push_back("fix " + std::to_string(int(l.at(0)->coordinate.latitude)));
    }
    void didFailWithError(CLLocationManager&, const NSError& e) override { events.push_back("error " + std::to_string(e.code)); }
    void didChangeAuthorizationStatus(CLLocationManager&, CLAuthorizationStatus s) override {
        events.push_back("status " + std::to_string(s));
    }
};

TEST_F(DeviceTest, LocationAsksOnceThenReportsFixesOnTheClock) {
    auto log = std::make_shared<LocationLog>();
    auto manager = CLLocationManager::create();
    manager->delegate = log;
    LocationTestHandle::setLocation(31.23, 121.47);
    LocationTestHandle::setUpdateInterval(5);
    manager->requestWhenInUseAuthorization();
    manager->requestWhenInUseAuthorization();
    manager->startUpdatingLocation();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(LocationTestHandle::authorizationRequests(), 1);
    EXPECT_EQ(log->events, (std::vector<std::string>{"status 4", "fix 31"}));
    RunLoop::main().advance(10);
    EXPECT_EQ(log->events.size(), 4u);
    manager->stopUpdatingLocation();
    RunLoop::main().advance(20);
    EXPECT_EQ(log->events.size(), 4u);

    // One fix only, then the manager stops.
    log->events.clear();
    manager->requestLocation();
    RunLoop::main().advance(20);
    EXPECT_EQ(log->events, std::vector<std::string>{"fix 31"});
    EXPECT_FALSE(manager->isUpdating());
}

TEST_F(DeviceTest, LocationRefusalsAndMissingFixesAreErrors) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"user refuses", [] { LocationTestHandle::setAuthorizationAnswer(kCLAuthorizationStatusDenied); }, "error 1"},
        {"services off", [] { LocationTestHandle::setServicesEnabled(false); }, "error 1"},
        {"no fix", [] {
             LocationTestHandle::setAuthorizationStatus(kCLAuthorizationStatusAuthorizedWhenInUse);
             LocationTestHandle::clearLocation();
         }, "error 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocationTestHandle::reset();
        c.setup();
        auto log = std::make_shared<LocationLog>();
        auto manager = CLLocationManager::create();
        manager->delegate = log;
        manager->requestWhenInUseAuthorization();
        manager->startUpdatingLocation();
        RunLoop::main().advance(1);
        ASSERT_FALSE(log->events.empty());
        EXPECT_EQ(log->events.back(), c.expected);
        manager->stopUpdatingLocation();
    }
}

TEST_F(DeviceTest, ReverseGeocodingFindsTheNearestPlaceAfterItsLatency) {
    CLPlacemark beijing;
    beijing.ISOcountryCode = "CN";
    beijing.country = "中国";
    beijing.locality = "北京市";
    LocationTestHandle::addPlace(39.9042, 116.4074, beijing);
    CLPlacemark hongkong;
    hongkong.ISOcountryCode = "HK";
    LocationTestHandle::addPlace(22.3193, 114.1694, hongkong);

    auto geocoder = std::make_shared<CLGeocoder>();
    std::vector<std::shared_ptr<CLPlacemark>> found;
    std::optional<NSError> error;
    int calls = 0;
    auto done = [&](const std::vector<std::shared_ptr<CLPlacemark>>& p, const std::optional<NSError>& e) {
        found = p;
        error = e;
        ++calls;
    };
    geocoder->reverseGeocodeLocation(std::make_shared<CLLocation>(39.95, 116.30), done);
    RunLoop::main().advance(0.1);
    EXPECT_EQ(calls, 0);
    RunLoop::main().advance(0.2);
    ASSERT_EQ(calls, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->ISOcountryCode, "CN");
    EXPECT_EQ(found[0]->locality, "北京市");

    geocoder->reverseGeocodeLocation(std::make_shared<CLLocation>(-33.86, 151.2), done);   // nowhere known
    RunLoop::main().advance(1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, kCLErrorGeocodeFoundNoResult);
    LocationTestHandle::setGeocoderFailure(kCLErrorNetwork);
    geocoder->reverseGeocodeLocation(std::make_shared<CLLocation>(39.9, 116.4), done);
    RunLoop::main().advance(1);
    EXPECT_EQ(error->code, kCLErrorNetwork);
    geocoder->reverseGeocodeLocation(std::make_shared<CLLocation>(39.9, 116.4), done);
    geocoder->cancelGeocode();
    RunLoop::main().advance(1);
    EXPECT_EQ(calls, 3);
}

// ---- address book --------------------------------------------------------------------------

TEST_F(DeviceTest, AddressBookNeedsPermissionAndReportsOutsideChanges) {
    ABPerson zhang;
    zhang.firstName = "三";
    zhang.lastName = "张";
    zhang.phones = {{"_$!<Mobile>!$_", "+86 138-0013-8000"}, {"_$!<Home>!$_", "010 6552 9988"}};
    AddressBookTestHandle::addPerson(zhang);

    AddressBookTestHandle::setAccessAnswer(false);
    auto book = ABAddressBook::create();
    ASSERT_TRUE(book);
    std::optional<bool> granted;
    book->requestAccess([&](bool g, const std::optional<NSError>&) { granted = g; });
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(granted, false);
    EXPECT_TRUE(book->copyArrayOfAllPeople().empty());
    std::optional<NSError> error;
    EXPECT_EQ(ABAddressBook::create(&error), nullptr);
    EXPECT_TRUE(error);

    AddressBookTestHandle::reset();
    AddressBookTestHandle::addPerson(zhang);
    book = ABAddressBook::create();
    book->requestAccess([&](bool g, const std::optional<NSError>&) { granted = g; });
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(granted, true);
    auto people = book->copyArrayOfAllPeople();
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people[0].compositeName(), "张三");
    EXPECT_EQ(people[0].phones[0].value, "+86 138-0013-8000");

    int changes = 0;
    book->registerExternalChangeCallback([&](ABAddressBook&) { ++changes; });
    ABPerson smith;
    smith.firstName = "John";
    smith.lastName = "Smith";
    int id = AddressBookTestHandle::addPerson(smith);
    AddressBookTestHandle::removePerson(id);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(smith.compositeName(), "John Smith");
}

// The book as a phone has it: people whose mobile numbers are the demo server's sample users',
// people who are nobody's, a landline and a company; its changes reach the callbacks.
TEST_F(DeviceTest, TheSampleAddressBookHoldsTheSampleUsersNumbersAndOthers) {
    AddressBookTestHandle::setAuthorizationStatus(kABAuthorizationStatusAuthorized);
    auto book = ABAddressBook::create();
    ASSERT_TRUE(book);
    int changes = 0;
    book->registerExternalChangeCallback([&](ABAddressBook&) { ++changes; });
    AddressBookTestHandle::restoreSampleContacts();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(changes, 1);
    std::vector<std::string> names, numbers;
    for (const auto& person : book->copyArrayOfAllPeople()) {
        names.push_back(person.compositeName().empty() ? person.organization : person.compositeName());
        for (const auto& phone : person.phones) numbers.push_back(phone.value);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"王丽", "张伟", "Tom", "李老师", "Amy", "妈妈", "陈晨", "快递服务"}));
    for (const char* number : {"138 0000 0002", "+86138-0000-0003", "13800000004", "+8613800000006", "13698765432", "400-800-8888"})
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), number), numbers.end()) << number;
    // Record ids go on after the sample people.
    EXPECT_EQ(AddressBookTestHandle::addPerson(ABPerson{}), 9);
}

TEST_F(DeviceTest, TheAddressBookFunctionsReadNamesAndPhonesAsTheApplicationDoes) {
    ABPerson li;
    li.lastName = "李";
    li.firstName = "雷";
    li.phones = {{"_$!<Mobile>!$_", "+86 139-1111-2222"}, {"iPhone", "138 0000 1111"}};
    AddressBookTestHandle::addPerson(li);
    ABPerson company;
    company.organization = "配音社";
    AddressBookTestHandle::addPerson(company);
    AddressBookTestHandle::setAuthorizationStatus(kABAuthorizationStatusAuthorized);

    ASSERT_EQ(ABAddressBookGetAuthorizationStatus(), kABAuthorizationStatusAuthorized);
    std::optional<NSError> error;
    auto book = ABAddressBookCreateWithOptions(&error);
    ASSERT_TRUE(book);
    EXPECT_EQ(ABAddressBookGetPersonCount(book), 2);
    auto people = ABAddressBookCopyArrayOfAllPeople(book);
    ASSERT_EQ(people.size(), 2u);
    EXPECT_EQ(ABRecordCopyValue(people[0], kABPersonLastNameProperty), "李");
    EXPECT_EQ(ABRecordCopyValue(people[0], kABPersonMiddleNameProperty), std::nullopt);
    auto phones = ABRecordCopyMultiValue(people[0], kABPersonPhoneProperty);
    ASSERT_EQ(ABMultiValueGetCount(phones), 2);
    EXPECT_EQ(ABMultiValueCopyValueAtIndex(phones, 1), "138 0000 1111");
    EXPECT_EQ(ABMultiValueCopyLabelAtIndex(phones, 0), "_$!<Mobile>!$_");
    EXPECT_EQ(ABMultiValueCopyValueAtIndex(phones, 2), std::nullopt);
    EXPECT_EQ(ABRecordCopyMultiValue(people[1], kABPersonPhoneProperty), nullptr);
    EXPECT_EQ(ABMultiValueGetCount(nullptr), 0);
    EXPECT_EQ(ABRecordCopyValue(people[1], kABPersonOrganizationProperty), "配音社");
}

// ---- photo library ---------------------------------------------------------------------------

TEST_F(DeviceTest, PhotoLibraryListsAlbumsByKindWithFilteredCountsAndThumbnails) {
    auto roll = PhotoLibraryTestHandle::cameraRoll();
    PhotoLibraryTestHandle::addPhoto(roll, 3000, 2000, kStart - 100, 1);
    PhotoLibraryTestHandle::addVideo(roll, "/tmp/clip.mov", 12.5, kStart - 50);
    auto travel = PhotoLibraryTestHandle::addAlbum("旅行", ALAssetsGroupAlbum);
    PhotoLibraryTestHandle::addPhoto(travel, 800, 600, kStart, 2);
    PhotoLibraryTestHandle::addAlbum("空相册", ALAssetsGroupEvent);

    ALAssetsLibrary library;
    std::vector<std::string> names;
    bool ended = false;
    library.enumerateGroupsWithTypes(
        ALAssetsGroupAlbum | ALAssetsGroupEvent | ALAssetsGroupFaces | ALAssetsGroupSavedPhotos,
        [&](std::shared_ptr<ALAssetsGroup> g, bool&) {
            if (!g) {
                ended = true;
                return;
            }
            g->setAssetsFilter(ALAssetsFilter::allPhotos);
            names.push_back(g->valueForProperty(ALAssetsGroupPropertyName) + ":" + std::to_string(g->numberOfAssets()));
        },
        [](const NSError&) { FAIL(); });
    EXPECT_TRUE(names.empty());   // enumeration reports on the main queue
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(ended);
    EXPECT_EQ(names, (std::vector<std::string>{"旅行:1", "空相册:0", "相机胶卷:1"}));
    EXPECT_EQ(ALAssetsLibrary::authorizationStatus(), ALAuthorizationStatusAuthorized);

    std::shared_ptr<ALAsset> photo;
    library.groupForURL("assets-library://group/?id=roll", [&](std::shared_ptr<ALAssetsGroup> g) {
        g->enumerateAssetsUsingBlock([&](std::shared_ptr<ALAsset> a, long, bool& stop) {
            if (a && a->type() == ALAssetTypePhoto) {
                photo = a;
                stop = true;
            }
        });
    }, nullptr);
    RunLoop::main().runUntilIdle();
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->valueForProperty(ALAssetPropertyAssetURL).rfind("assets-library://asset/", 0), 0u);
    EXPECT_EQ(photo->thumbnail()->size(), (CGSize{150, 150}));
    auto rep = photo->defaultRepresentation();
    EXPECT_EQ(rep->fullResolutionImage()->size(), (CGSize{3000, 2000}));
    EXPECT_EQ(rep->fullScreenImage()->size().width, 1334);
}

TEST_F(DeviceTest, PhotoLibrarySavesAndRefusesWithoutPermission) {
    ALAssetsLibrary library;
    std::string url;
    std::optional<NSError> error;
    auto done = [&](const std::string& u, const std::optional<NSError>& e) {
        url = u;
        error = e;
    };
    library.writeImageToSavedPhotosAlbum(ImageOps::imageWithColor(UIColor::whiteColor(), CGSize{40, 30}), done);
    RunLoop::main().runUntilIdle();
    ASSERT_FALSE(error);
    std::shared_ptr<ALAsset> saved;
    library.assetForURL(url, [&](std::shared_ptr<ALAsset> a) { saved = a; }, nullptr);
    RunLoop::main().runUntilIdle();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->date(), kStart);
    EXPECT_EQ(PhotoLibraryTestHandle::savedCount(), 1);

    library.writeImageDataToSavedPhotosAlbum(Bytes{1, 2, 3}, done);
    RunLoop::main().runUntilIdle();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ALAssetsLibraryWriteDataEncodingError);
    library.writeVideoAtPathToSavedPhotosAlbum("/no/such/video.mp4", done);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(error->code, ALAssetsLibraryWriteFailedError);

    PhotoLibraryTestHandle::setAuthorizationStatus(ALAuthorizationStatusDenied);
    std::optional<NSError> failure;
    library.enumerateGroupsWithTypes(ALAssetsGroupAll, [](std::shared_ptr<ALAssetsGroup>, bool&) { FAIL(); },
                                     [&](const NSError& e) { failure = e; });
    library.writeImageToSavedPhotosAlbum(ImageOps::imageWithColor(UIColor::whiteColor(), CGSize{4, 3}), done);
    RunLoop::main().runUntilIdle();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, ALAssetsLibraryAccessUserDeniedError);
    EXPECT_EQ(error->code, ALAssetsLibraryAccessUserDeniedError);
    EXPECT_EQ(PhotoLibraryTestHandle::savedCount(), 1);
}

// The image picker reads an album's items in background work while the app may be saving into
// the camera roll on the main thread: each read sees a whole album, before or after a save.
TEST_F(DeviceTest, PhotoLibraryReadsInBackgroundWorkWhileTheMainThreadSaves) {
    ALAssetsLibrary library;
    std::shared_ptr<ALAssetsGroup> roll;
    library.groupForURL("assets-library://group/?id=roll", [&](std::shared_ptr<ALAssetsGroup> g) { roll = g; }, nullptr);
    RunLoop::main().runUntilIdle();
    ASSERT_TRUE(roll);

    std::atomic<bool> saving{true};
    std::atomic<long> reads{0}, torn{0};
    dispatch_async(dispatch_get_global_queue(), [roll, &saving, &reads, &torn] {
        long seen = 0;
        while (saving) {
            auto items = roll->assets();
            for (const auto& item : items)
                if (!item->defaultRepresentation() || item->defaultRepresentation()->size() <= 0) ++torn;
            if (long(items.size()) < seen) ++torn;   // an album only grows here
            seen = long(items.size());
            ++reads;
        }
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return reads > 0; }, 10));
    constexpr int kSaves = 300;
    int saved = 0;
    for (int i = 0; i < kSaves; ++i)
        library.writeImageToSavedPhotosAlbum(ImageOps::imageWithColor(UIColor::whiteColor(), CGSize{2, 2}),
                                             [&](const std::string&, const std::optional<NSError>& e) { saved += !e; });
    RunLoop::main().runUntilIdle();
    saving = false;
    dispatch_drain_pool_for_tests();
    EXPECT_EQ(saved, kSaves);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(roll->numberOfAssets(), kSaves);
}

// ---- local notifications and badge -------------------------------------------------------------

class Shell : public UIApplicationDelegate, public LocalNotificationReceiver, public Object {
public:
    std::vector<std::string> received;
    void didReceiveLocalNotification(const std::shared_ptr<UILocalNotification>& n) override {
        received.push_back(n->alertBody);
    }
    void handleActionWithIdentifier(const std::string& id, const std::shared_ptr<UILocalNotification>&) override {
        received.push_back("action " + id);
    }
};

TEST_F(DeviceTest, LocalNotificationsFireOnTheClockRepeatAndSetTheBadge) {
    auto shell = std::make_shared<Shell>();
    UIApplication::sharedApplication().setDelegate(shell);

    auto daily = std::make_shared<UILocalNotification>();
    daily->fireDate = kStart + 3600;
    daily->repeatInterval = NSCalendarUnitDay;
    // A notification repeats by the calendar's own units.
    EXPECT_EQ(Calendar(TimeZone::gmt()).dateByAdding(daily->repeatInterval, 1, kStart), kStart + 86400);
    daily->alertBody = "今天还没有练习哦";
    daily->soundName = UILocalNotificationDefaultSoundName;
    daily->applicationIconBadgeNumber = 3;
    daily->userInfo = std::make_shared<const Json>(Json{{"type", "daily"}});
    daily->category = "CallIncomingNotificationCategory";
    LocalNotifications::scheduleLocalNotification(daily);
    ASSERT_EQ(LocalNotifications::scheduledLocalNotifications().size(), 1u);

    RunLoop::main().advance(3599);
    EXPECT_TRUE(shell->received.empty());
    RunLoop::main().advance(1);
    EXPECT_EQ(shell->received, std::vector<std::string>{"今天还没有练习哦"});
    EXPECT_EQ(UIApplication::sharedApplication().applicationIconBadgeNumber, 3);
    EXPECT_EQ(LocalNotifications::scheduledLocalNotifications().size(), 1u);   // the next day's

    // In the background the notification waits for the user; opening it activates the app.
    UIApplication::sharedApplication().setApplicationState(UIApplicationState::Background);
    RunLoop::main().advance(86400);
    EXPECT_EQ(shell->received.size(), 1u);
    ASSERT_EQ(LocalNotificationTestHandle::delivered().size(), 1u);
    LocalNotificationTestHandle::open(LocalNotificationTestHandle::delivered()[0], "CallIncomingNotificationActionAnswer");
    LocalNotificationTestHandle::open(daily);
    EXPECT_EQ(shell->received.back(), "今天还没有练习哦");
    EXPECT_EQ(shell->received[1], "action CallIncomingNotificationActionAnswer");
    EXPECT_EQ(UIApplication::sharedApplication().applicationState(), UIApplicationState::Active);

    LocalNotifications::cancelLocalNotification(daily);
    RunLoop::main().advance(3 * 86400);
    EXPECT_EQ(shell->received.size(), 3u);
    EXPECT_TRUE(LocalNotifications::scheduledLocalNotifications().empty());

    auto now = std::make_shared<UILocalNotification>();
    now->alertBody = "来电";
    LocalNotifications::presentLocalNotificationNow(now);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(shell->received.back(), "来电");
}

// ---- pasteboard, identifiers, carrier, camera, other applications ------------------------------

TEST_F(DeviceTest, PasteboardKeepsTheLastTextOrImageWithItsTypes) {
    auto board = UIPasteboard::generalPasteboard();
    long start = board->changeCount();
    board->setString("邀请码 8F3K");
    EXPECT_EQ(board->string(), "邀请码 8F3K");
    EXPECT_TRUE(board->containsPasteboardTypes({kUTTypeUTF8PlainText}));
    EXPECT_FALSE(board->containsPasteboardTypes({kUTTypePNG}));
    board->setImage(ImageOps::imageWithColor(UIColor::blackColor(), CGSize{2, 2}));
    EXPECT_FALSE(board->string());
    EXPECT_TRUE(board->containsPasteboardTypes({kUTTypePNG}));
    EXPECT_EQ(board->changeCount(), start + 2);
}

TEST_F(DeviceTest, IdentifiersCarrierAndCameraFollowTheirSettings) {
    DeviceInfoTestHandle::setAdvertising("6D92078A-8246-4BA4-AE5B-76104861E7DC", true);
    EXPECT_EQ(ASIdentifierManager::sharedManager().advertisingIdentifier(), "6D92078A-8246-4BA4-AE5B-76104861E7DC");
    DeviceInfoTestHandle::setAdvertising("6D92078A-8246-4BA4-AE5B-76104861E7DC", false);
    EXPECT_EQ(ASIdentifierManager::sharedManager().advertisingIdentifier(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(DeviceIdentifiers::identifierForVendor().size(), 36u);
    EXPECT_EQ(DeviceIdentifiers::openUDID().size(), 40u);
    EXPECT_EQ(DeviceIdentifiers::openUDID(), DeviceIdentifiers::openUDID());
    DeviceInfoTestHandle::setMachineName("iPhone10,3");
    EXPECT_EQ(DeviceIdentifiers::machineName(), "iPhone10,3");

    CTTelephonyNetworkInfo info;
    ASSERT_TRUE(info.subscriberCellularProvider());
    EXPECT_EQ(info.subscriberCellularProvider()->carrierName, "中国移动");
    EXPECT_EQ(info.currentRadioAccessTechnology(), CTRadioAccessTechnologyLTE);
    DeviceInfoTestHandle::setCarrier(nullptr);
    EXPECT_FALSE(info.subscriberCellularProvider());
    EXPECT_EQ(info.currentRadioAccessTechnology(), "");
    CTCallCenter calls;
    EXPECT_TRUE(calls.currentCalls().empty());
    DeviceInfoTestHandle::setCellularCalls({CTCallStateConnected, CTCallStateDisconnected});
    EXPECT_EQ(calls.currentCalls().size(), 2u);

    EXPECT_TRUE(DeviceCamera::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera));
    DeviceInfoTestHandle::setCameraAvailable(false);
    EXPECT_FALSE(DeviceCamera::isSourceTypeAvailable(UIImagePickerControllerSourceTypeCamera));
    EXPECT_TRUE(DeviceCamera::isSourceTypeAvailable(UIImagePickerControllerSourceTypePhotoLibrary));
    DeviceInfoTestHandle::setAccessAnswer(AVMediaTypeAudio, false);
    std::vector<bool> answers;
    DeviceCamera::requestAccessForMediaType(AVMediaTypeVideo, [&](bool g) { answers.push_back(g); });
    DeviceCamera::requestAccessForMediaType(AVMediaTypeAudio, [&](bool g) { answers.push_back(g); });
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(DeviceCamera::authorizationStatusForMediaType(AVMediaTypeAudio), AVAuthorizationStatusDenied);
}

TEST_F(DeviceTest, OpenURLReachesInstalledApplicationsAndTheBrowserAndIsRecorded) {
    std::vector<std::string> reached;
    OtherApps::install("weixin", [&](const std::string& url) { reached.push_back(url); });
    auto& app = UIApplication::sharedApplication();
    EXPECT_TRUE(app.canOpenURL("weixin://app/x"));
    EXPECT_TRUE(app.canOpenURL("https://example.com"));
    EXPECT_FALSE(app.canOpenURL("mqqapi://share"));
    EXPECT_TRUE(app.openURL("WEIXIN://app/x"));
    EXPECT_TRUE(app.openURL("https://example.com/page"));
    EXPECT_FALSE(app.openURL("mqqapi://share"));
    EXPECT_FALSE(app.openURL("not a url"));
    EXPECT_TRUE(reached.empty());   // the other application runs once this one has yielded
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(reached, std::vector<std::string>{"WEIXIN://app/x"});
    EXPECT_EQ(OtherApps::openedURLs().size(), 4u);
    EXPECT_EQ(OtherApps::schemeOf("Larkwell://play_course?id=1"), "larkwell");
}

}  // namespace
