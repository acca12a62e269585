// The address-book matcher's speed on a large book: reading and normalising 5 000 contacts
// from the address book, building and encrypting the upload with a 2048-bit key, and
// decrypting and matching a reply of 2 000 registered users; against parsing and mapping the
// same reply alone. The counter "ratio_vs_parse_and_map" is the whole match over the parse
// and map, from one run.
#include "platform/core/Base64.h"
#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/device/ABAddressBook.h"
#include "platform/store/FileIO.h"
#include "platform/store/Keychain.h"
#include "platform/store/Sandbox.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/net/QMNetworkSettings.h"
#include "src/people/api/QMAddressBookFriendModel.h"
#include "src/people/api/QMAddressBookManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestCertificates.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

constexpr int kContacts = 5000;
constexpr int kRegistered = 2000;
constexpr const char* kClientKey = "k3Y9aZ0q";

std::string numberOf(int i) { return "1380" + std::to_string(1000000 + i); }

Bytes makeCertificate() { return TestCertificates::makeRSAKeys(2048, "bench", 1).certificateDer; }

struct Fixture {
    TempDir home, bundle;
    std::string replyText;   // the decrypted reply, for the parse-and-map baseline
    std::string replyData;   // the reply as the server sends it
    Fixture() {
        Sandbox::setHome(home.str());
        // A bundle of the deployment's two settings: the certificate and the people settings.
        FileIO::writeFileAtomically(bundle.file("QMPeopleSettings.json"),
                                    std::string(R"({"addressBookCertificate": "rsapublic_key.der", "addressBookDESIV": "57340619"})"));
        FileIO::writeFileAtomically(bundle.file("rsapublic_key.der"), makeCertificate());
        setenv("LARKWELL_RESOURCES", bundle.str().c_str(), 1);

        // The bench's own book: without the phone's sample people it holds exactly kContacts.
        AddressBookTestHandle::reset();
        AddressBookTestHandle::setAuthorizationStatus(kABAuthorizationStatusAuthorized);
        for (int i = 0; i < kContacts; ++i) {
            ABPerson person;
            person.lastName = "张";
            person.firstName = "三" + std::to_string(i);
            person.phones.push_back({"_$!<Mobile>!$_", "+86" + numberOf(i)});
            if (i % 3 == 0) person.phones.push_back({"_$!<Home>!$_", "138-" + std::to_string(2000 + i) + "-0000"});
            AddressBookTestHandle::addPerson(std::move(person));
        }
        Json members = Json::array(), followed = Json::array();
        for (int i = 0; i < kRegistered; ++i) {
            const int contact = i * 2;
            members.push_back({{"uid", std::to_string(10000 + i)}, {"mobile", numberOf(contact)}, {"realname", i % 2 ? "" : "用户"},
                               {"nickname", "昵称" + std::to_string(i)}, {"avatar", "https://a.example.com/" + std::to_string(i) + ".png"},
                               {"isFollowing", 0}, {"isFollowed", 1}, {"fans", i}, {"shows", i % 50}, {"is_talent", i % 3},
                               {"dvname", ""}, {"isVIP", i % 2}, {"tvmID", std::to_string(880000 + i)}});
            if (i % 4 == 0) followed.push_back(std::to_string(10000 + i));
        }
        replyText = Json{{"follw_users", followed}, {"contacts_members", members}}.dump();
        auto sealed = Crypto::desCBCEncrypt(Bytes(replyText.begin(), replyText.end()), Bytes(kClientKey, kClientKey + 8),
                                            Bytes{'5', '7', '3', '4', '0', '6', '1', '9'});
        replyData = Base64::encode(*sealed);
        // The flag of an earlier upload of this many contacts: reading the book uploads nothing.
        Keychain::setPassword("1", QMNetworkSettings::keychainService(), kLastUploadAddressBooksSuccess);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

double seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reading the book, the upload, and the reply decrypted and matched.
void matchOnce() {
    QMAddressBookManager::resetSharedManagerForTests();
    auto manager = QMAddressBookManager::sharedManager();
    manager->authStatus = kABAuthorizationStatusAuthorized;
    manager->lastUploadCount = kContacts;
    auto book = ABAddressBookCreateWithOptions(nullptr);
    manager->copyAddressBook(*book);
    // The book is read on the calling thread and handed to the main thread whole.
    RunLoop::main().runUntil([&] { return !manager->addressBooks().empty(); }, 60);
    auto encrypted = manager->encrypAddressBookDataJsonString(QMAddressBookManager::uploadJSONText(manager->addressBooks(), kClientKey));
    benchmark::DoNotOptimize(encrypted);
    manager->parseJsonDict(QMAddressBookManager::decrypAddressBookDataString(fixture().replyData, kClientKey));
    QMAddressBookManager::waitForPendingWrites();
}

void parseAndMapOnce() {
    auto parsed = parseJSON(fixture().replyText);
    auto users = QMModelAdapter::modelsOfClass<QMAddressBookFriendModel>(jsonAt(*parsed, "contacts_members"));
    benchmark::DoNotOptimize(users);
}

void BM_AddressBookMatch(benchmark::State& state) {
    fixture();
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        ours = seconds(matchOnce);
        baseline = seconds(parseAndMapOnce);
    }
    auto manager = QMAddressBookManager::sharedManager();
    state.counters["contacts_left"] = static_cast<double>(manager->addressBooks().size());
    state.counters["unfollowed"] = static_cast<double>(manager->unFollows().size());
    state.counters["match_s"] = ours;
    state.counters["parse_and_map_s"] = baseline;
    state.counters["ratio_vs_parse_and_map"] = baseline > 0 ? ours / baseline : 0;
}
BENCHMARK(BM_AddressBookMatch)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
