#pragma once
// Inside the demo server: one request as the API handlers see it, the handlers' table, and the
// replies' building blocks (envelope, file and page URLs, the JSON of users, courses, works and
// comments as the app's models read them).
#include "platform/core/Json.h"
#include "platform/core/Types.h"
#include "src/net/QMParams.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class DemoStore;
namespace demo_media {
struct ClipPlan;
}

struct DemoRequest {
    std::string api;
    std::string method;
    std::vector<std::pair<std::string, std::string>> params;   // query and form values, in order
    long long uid = 0;          // the logged-in user the token belongs to; 0 for a guest
    std::string baseURL;        // "http://127.0.0.1:<port>"
    struct File {
        std::string name;       // the form field
        std::string fileName;
        std::string content;
    };
    std::vector<File> files;    // the files of a multipart form

    bool has(const std::string& name) const;
    // Whether the value is a whole number ("12", "-3"); false when it is missing or empty.
    bool isWhole(const std::string& name) const;
    const File* file(const std::string& name) const;
    std::string text(const std::string& name, const std::string& fallback = {}) const;
    long long number(const std::string& name, long long fallback = 0) const;
};

// What a request carried (valid while the request is), for reading it as the app's parameters
// struct of its endpoint:
// `demoParams<QMActivityEndpoints::JoinParams>(r)` reads the keys the app writes, so a key renamed
// on one side fails to build or to read on the other.
QMParams::Received demoReceived(const DemoRequest& r);
template <class P> P demoParams(const DemoRequest& r) { return QMParams::read<P>(demoReceived(r)); }
// The same, naming the keys whose values did not read as their fields' types (a handler that
// refuses such a value).
template <class P> P demoParams(const DemoRequest& r, QMParams::UnreadKeys* bad) { return QMParams::read<P>(demoReceived(r), bad); }
// A text that is a whole number ("12", "-3", at most 18 characters), as DemoRequest::isWhole reads one.
std::optional<long long> demoWholeNumber(const std::string& text);
// A text read as a number as DemoRequest::number reads one: the fallback where it is empty.
long long demoNumber(const std::string& text, long long fallback = 0);

struct DemoContext {
    DemoStore& store;
    std::function<void(const std::string&)> log;
};

using DemoHandler = std::function<Json(DemoContext&, const DemoRequest&)>;

struct DemoApiEntry {
    DemoHandler handler;
    bool needsLogin = false;   // a guest is refused with a clear message
    bool signedRequest = true; // false: the account APIs the app sends without a signature
};

// Every API the server answers, by API name.
const std::map<std::string, DemoApiEntry>& demoApiTable();
// The APIs of each subsystem of the app, one file each (DemoHome.cpp, DemoWorks.cpp, ...), merged
// into the table above.
std::map<std::string, DemoApiEntry> demoNetApis();   // accounts, log-in, tokens, the pages of the web hosts
std::map<std::string, DemoApiEntry> demoAppApis();   // switches, version check, message centre
std::map<std::string, DemoApiEntry> demoHomeApis();   // the home tab, course and album lists
std::map<std::string, DemoApiEntry> demoStudioApis();   // the material page
std::map<std::string, DemoApiEntry> demoPublishApis();   // publishing a work
std::map<std::string, DemoApiEntry> demoWorksApis();   // works, comments, likes
std::map<std::string, DemoApiEntry> demoPeopleApis();   // people, follows, fans, photos, blacklist
std::map<std::string, DemoApiEntry> demoRanksApis();   // rankings and feeds
std::map<std::string, DemoApiEntry> demoSearchApis();   // search and the word book
std::map<std::string, DemoApiEntry> demoProfileApis();   // the personal centre and settings
std::map<std::string, DemoApiEntry> demoActivitiesApis();   // activities, contests, talents, clock-in
std::map<std::string, DemoApiEntry> demoAdsApis();   // adverts
std::map<std::string, DemoApiEntry> demoAlbumsApis();   // albums, textbooks, strategies
std::map<std::string, DemoApiEntry> demoGroupsApis();   // groups
std::map<std::string, DemoApiEntry> demoTeachersApis();   // foreign and voice teachers, calls
std::map<std::string, DemoApiEntry> demoCallRecordingsApis();   // call records
std::map<std::string, DemoApiEntry> demoCallGuidesApis();   // call guides
std::map<std::string, DemoApiEntry> demoImApis();   // instant messages
std::map<std::string, DemoApiEntry> demoTeacherChatApis();   // the teacher chat
// The wallet's APIs (balance, bills, recharge orders, prices, withdrawal account, redeem codes).
std::map<std::string, DemoApiEntry> demoWalletApis();
// The lesson APIs (entrance tiles, lists, detail, buyers, comments, buying, my lessons).
std::map<std::string, DemoApiEntry> demoLessonApis();

// Paying from a user's balance: the amount (whole cents) leaves the balance with a bill, and
// `alongWith` (the purchase itself) is written in the same transaction, or nothing is.
enum class DemoPayment { Paid, TooLittle, Failed };
class FMDatabase;
DemoPayment demoWalletPay(DemoStore& store, long long uid, long long amount, const std::string& description,
                          const std::function<bool(FMDatabase&)>& alongWith);
// A write an order's payment makes: a statement of the server's own with its arguments, kept
// with the order and carried out when the pay service's notice of the payment comes.
struct DemoPaidWrite {
    std::string sql;
    std::vector<Json> args;
};
// An Alipay or WeChat Pay order ("alipay", "wechat") for a purchase: the order and its pending
// bill ("待付款") are written now, and the purchase itself (`onPaid`, given the order id) only
// when the pay service's notice says the user paid it, in one transaction with the bill
// becoming done. The order as the app's payment clients read it; nothing when it could not be
// stored.
std::optional<Json> demoWalletOrder(DemoStore& store, const DemoRequest& request, long long uid, long long amount, const std::string& kind,
                                    const std::string& description,
                                    const std::function<std::vector<DemoPaidWrite>(const std::string& orderId)>& onPaid);
// A pay service's notice that the user paid an order (form fields, signed with the merchant
// key the app's settings carry, PayNotice): a pending recharge becomes done and the balance
// grows, a pending tip or purchase becomes done and is counted, once however often the notice
// comes. Refused: unsigned, signed with another key, or naming no order of that service,
// another merchant or another amount.
enum class DemoNoticeOutcome { Counted, Refused, Failed };
DemoNoticeOutcome demoWalletPaymentNotice(DemoStore& store, const std::map<std::string, std::string>& fields,
                                          const std::string& merchantKey);
// Where the pay services send their notices (the orders' "return_url").
inline constexpr const char* kDemoPayNoticePath = "/pay/notify";
// A user's balance and, for a teacher, his price a minute (whole cents); the wallet is made
// with its sample bills when the user has none yet.
long long demoWalletBalance(DemoStore& store, long long uid);
long long demoWalletPrice(DemoStore& store, long long uid);
// The sample user who teaches as a foreign teacher too, and that teacher: his person page
// offers the teacher's page ("tch_id") and the teacher's page his person page ("tvm_id").
// Nothing (0) for any other user or teacher.
long long demoForeignTeacherOfUser(long long uid);
long long demoUserOfForeignTeacher(long long teacherId);
// "9.99" and "30" as whole cents.
long long demoCents(const std::string& yuanText);

namespace demo_reply {
Json envelope(long status, const std::string& msg, Json data = nullptr);
inline Json ok(Json data, const std::string& msg = "") { return envelope(1, msg, std::move(data)); }
inline Json refused(const std::string& msg) { return envelope(0, msg, nullptr); }
std::string fileURL(const DemoRequest& request, const std::string& key);
std::string pageURL(const DemoRequest& request, const std::string& kind, long long id);
std::string dateText(long long unixSeconds);   // "yyyy-MM-dd HH:mm" in Asia/Shanghai
long long now();
// The text of a reply, byte for byte what Json::dump() writes (and failing as it does on a text
// that is not UTF-8), written without its per-character decoding of every text.
std::string text(const Json& reply);
}  // namespace demo_reply

// Tokens: a new random text; the owner of a live token of a kind (0 when none).
std::string demoNewToken();
// A verification code: six random digits (a text message's or the wallet's).
std::string demoNewCode();
long long demoTokenOwner(DemoStore& store, const std::string& token, const std::string& kind);
// The log-in reply of a user: profile and fresh tokens (auth, refresh, upload).
Json demoLoginData(DemoContext& context, const DemoRequest& request, long long uid);

// The word list of the translation service: the US phonetic and the meaning of a word (any case).
std::optional<std::pair<std::string, std::string>> demoWordOf(const std::string& word);

// A published work clocks its author in for the day (inside the publishing transaction).
bool demoClockInOnPublish(FMDatabase& d, long long uid, long long at);
// Why a work of the course made now cannot enter the contest (none, ended, not its material),
// or nothing when it can.
std::optional<std::string> demoContestRefusesWork(DemoStore& store, long long contestId, long long courseId, long long at);
// A work entered in a contest (in the publishing transaction): its author plays in the contest.
bool demoContestWorkPublished(FMDatabase& d, long long uid, long long contestId, long long at);

// The first start's content (users, albums, courses with their clips). False with the reason.
bool demoSeed(DemoStore& store, const std::function<void(const std::string&)>& log, std::string* error);
// The plan of a sample clip (its course id), or nothing for a course the first start did not make.
const demo_media::ClipPlan* demoSeedClip(long long courseId);
// The first sample clip of an album the first start made, or 0.
long long demoSeedAlbumClip(long long albumId);
// Pictures drawn once per data folder (also over older ones under the same keys): nothing when
// the meta key is recorded; else `draw`, handed the path of a scratch file in the folder, then
// the key is recorded. False, with the reason, when drawing or recording fails (`what` names
// the pictures).
bool demoDrawOnce(DemoStore& store, const std::string& key, const std::string& what,
                  const std::function<bool(const std::string& scratch)>& draw, std::string* error);
// The lessons' content (teachers, lessons with their pictures and slide-card archives, buyers
// and comments), made once per data folder, also in one seeded before lessons were served.
bool demoSeedLessons(DemoStore& store, const std::function<void(const std::string&)>& log, std::string* error);
// The video network's sample advert (its movie in two sizes and its end card), made once per
// data folder; the network's stand-in serves it, the hot works list asks for it.
bool demoSeedAds(DemoStore& store, const std::function<void(const std::string&)>& log, std::string* error);
inline constexpr const char* kDemoVideoAdvertKind = "network_video";
struct DemoVideoAdvert {
    struct Media {
        std::string key;   // the stored file
        int width, height, bitrate;
    };
    std::string title, line;
    int seconds;
    std::vector<Media> media;   // largest first, as the network lists them
    std::string endCardKey;
    std::string page;   // the advert's page on this server
};
const DemoVideoAdvert& demoVideoAdvert();
// The pictures of the home tab's entrances, made once per data folder.
bool demoSeedHome(DemoStore& store, const std::function<void(const std::string&)>& log, std::string* error);
// The groups' content (categories, groups with members, requests, invitations, tasks and
// contributions), made once per data folder.
bool demoSeedGroups(DemoStore& store, const std::function<void(const std::string&)>& log, std::string* error);
// A work published for a group task (in the publishing transaction): it completes the
// task's material for its author and counts for his contribution. A work that answers no
// task of the author's groups changes nothing.
// The albums' content (terms of the albums, paid, VIP and textbook albums, strategies with their
// audio items, purchases, my textbooks, the brand zone), made once per data folder.
bool demoSeedAlbums(DemoStore& store, const std::function<void(const std::string&)>& log, std::string* error);
// The terms of an album (paid, VIP, strategy, course count, the user's textbook) put into an
// album row of any list.
void demoAlbumTerms(DemoContext& context, const DemoRequest& request, long long albumId, Json& album);
// The refusal of a course list of a brand-zone class ("pelmo") that the user has not opened
// with its code; nothing for any other list.
std::optional<Json> demoBrandClassRefusal(DemoContext& context, const DemoRequest& request);
// The teachers' content (foreign teachers with their pictures, photos and languages, the voice
// teachers among the sample users, earlier calls and ratings), made once per data folder.
bool demoSeedTeachers(DemoStore& store, const std::function<void(const std::string&)>& log, std::string* error);
bool demoGroupTaskWorkPublished(FMDatabase& d, long long uid, long long groupId, long long taskId, long long courseId,
                                long long showId);
// The clock-in medals' pictures, earned and not yet earned, drawn where a data folder lacks them.
bool demoSeedSignMedals(DemoStore& store, std::string* error);
// The community's tables and sample content (more people, visitors, photos, messages, clock-ins,
// activities, contests, adverts), made once per data folder.
bool demoSeedCommunity(DemoStore& store, const std::function<void(const std::string&)>& log, std::string* error);
// The sample people's avatars (drawn portraits) and a new user's (the outline of a person), drawn
// once per data folder after the community's people; a folder seeded when they were letters has
// its people pointed at them, but for an avatar a user chose.
bool demoSeedPortraits(DemoStore& store, std::string* error);
std::string demoPortraitKey(long long uid);   // a sample person's portrait
// The sample people's photos (pictures of the camera roll), drawn once per data folder, also over
// the words on a colour of a folder seeded before.
bool demoSeedSamplePhotos(DemoStore& store, std::string* error);
inline constexpr const char* kDemoDefaultAvatarKey = "avatars/default-person.png";
// More sample works of the community's people, with their likes and comments (the first start's
// clips stand for their dubbings), made once per data folder after the community's people.
bool demoSeedWorks(DemoStore& store, const std::function<void(const std::string&)>& log, std::string* error);

// A new RSA key pair: the private key as Base64 of its PKCS#8 DER form and a self-signed X.509
// certificate of the public key (DER) naming `commonName`. Nothing when the key cannot be made.
struct DemoRSAKey {
    std::string privateKeyBase64;
    Bytes certificateDER;
};
std::optional<DemoRSAKey> demoMakeRSAKey(int bits, const std::string& commonName);
// The address book's key pair (people): the private key in the data folder (readable by its
// owner only), its certificate in the file store under kDemoContactsCertificateKey, which the
// app's bundle carries; made on the first start. The reply's initialisation vector is the app's
// own setting, read from its people settings of `resourcesFolder`. False with the reason.
inline constexpr const char* kDemoContactsCertificateKey = "keys/rsapublic_key.der";
bool demoPrepareContactsKey(DemoStore& store, const std::string& resourcesFolder, std::string* error);
