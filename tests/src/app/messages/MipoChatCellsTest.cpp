// The assistant chat's rows: frames on both sides, time texts, message-file addresses, voice
// widths and playing, the card's geometry, and the whole chat as it looks.
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/WebImage.h"
#include "src/app/messages/QMImageTextMessageCell.h"
#include "src/app/api/QMMipoChatMessageModel.h"
#include "src/app/messages/QMMipoChatTableViewCells.h"
#include "src/app/messages/QMMipoChatViewController.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/im/api/QMAudioPlayer.h"
#include "src/im/QMBuddleImageView.h"
#include "src/net/QMLoginUser.h"
#include "src/app/api/QMAppEndpoints.h"
#include "tests/src/app/messages/MessagesTestSupport.h"
#include "tests/support/media/MediaFixtures.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
class MipoCellsTest : public MessagesTest {
protected:
    template <class T> std::shared_ptr<T> cell(const std::shared_ptr<QMMipoChatMessageModel>& model, CGFloat width = 375) {
        auto made = std::static_pointer_cast<T>(QMMipoChatBaseTableViewCell::make<T>("test"));
        made->setFrame({0, 0, width, 80});
        made->updateCellInfo(model);
        made->layoutIfNeeded();
        return made;
    }
    static std::shared_ptr<QMMipoChatMessageModel> message(long long kind, const std::string& content, bool outgoing, bool time) {
        auto m = std::make_shared<QMMipoChatMessageModel>();
        m->messageType = kind;
        m->content = content;
        m->isOutgoing = outgoing;
        m->needShowTime = time;
        m->create_time = (long long)kStartDate;
        return m;
    }
    std::string voiceFile(const std::string& name, double seconds) {
        std::filesystem::create_directories(Sandbox::cachesPath() + "/chatCacheDir");
        const std::string path = Sandbox::cachesPath() + "/chatCacheDir/" + name;
        media_fixtures::writeAudio(path, "wav", {.seconds = seconds, .sampleRate = 8000, .channels = 1});
        return path;
    }
};

class MipoCellsWidthTest : public ScreenWidthTest<MipoCellsTest> {};
}  // namespace

TEST_F(MipoCellsTest, BubblesSitBesideTheAvatarOnTheSendersSide) {
    struct Case {
        bool outgoing, time;
        CGRect avatar, content;
    } cases[] = {
        {false, false, {10, 10, 40, 40}, {60, 10, 15 + 24, 40}},
        {false, true, {10, 20, 40, 40}, {60, 20, 15 + 24, 40}},
        {true, false, {325, 10, 40, 40}, {375 - 60 - 39, 10, 39, 40}},
        {true, true, {325, 20, 40, 40}, {375 - 60 - 39, 20, 39, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.outgoing) + std::to_string(c.time));
        auto m = message(1, "", c.outgoing, c.time);
        auto row = cell<QMMipoImageTableViewCell>(m);
        EXPECT_EQ(driver().find(QMMipoChatRowIds::avatar, row)->frame(), c.avatar);
        m->width = 24;
        m->height = 30;
        row->layoutMessageContentViewWithOutgoing(c.outgoing);
        EXPECT_EQ(driver().find(QMMipoChatRowIds::content, row)->frame(), c.content);
        EXPECT_EQ(driver().find(QMMipoChatRowIds::bubble, row)->frame(), (CGRect{0, 0, c.content.size.width, c.content.size.height}));
        EXPECT_EQ(driver().find(QMMipoChatRowIds::timeline, row)->isHidden(), !c.time);
        EXPECT_EQ(driver().find(QMMipoChatRowIds::timeline, row)->frame(), (CGRect{0, 0, 375, 15}));
    }
    // An own message of width 0: a 15-point bubble ending 60 points from the right.
    auto own = message(0, "", true, false);
    auto row = cell<QMMipoChatBaseTableViewCell>(own);
    EXPECT_EQ(driver().find(QMMipoChatRowIds::content, row)->frame().size.width, 15);
    EXPECT_EQ(driver().find(QMMipoChatRowIds::content, row)->frame().origin.x + 15, 375 - 60);
}

TEST_F(MipoCellsTest, TimeTextsAndMessageFileAddresses) {
    // Now: 2026-03-02 10:00 in China.
    struct Case {
        const char* name;
        Date date;
        const char* text;
    } cases[] = {
        {"today", kStartDate - 3600, "09:00"},
        {"yesterday", kStartDate - 86400, "昨天 10:00"},
        {"the last day of February from the 2nd", kStartDate - 2 * 86400, "2026-02-28 10:00"},
        {"31 December", 1767196800.0 - 3600, "2025-12-31 23:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QMMipoChatBaseTableViewCell::getMessageDateString(c.date), c.text);
    }
    // The first of a month: yesterday is the last day of the month before.
    Clock::useVirtual(1772294400.0 + 3600);   // 2026-03-01 01:00 in China
    RunLoop::main().reset();
    EXPECT_EQ(QMMipoChatBaseTableViewCell::getMessageDateString(1772294400.0 - 3600), "昨天 23:00");

    QMLoginUser::setMessageLogURL("https://files.example.com/msg/");
    EXPECT_EQ(QMMipoChatBaseTableViewCell::fullSendImageURL(std::string("a/b.jpg")), "https://files.example.com/msg/a/b.jpg");
    EXPECT_EQ(QMMipoChatBaseTableViewCell::fullSendImageURL(std::string("http://cdn.example.com/x.png")), "http://cdn.example.com/x.png");
    EXPECT_EQ(QMMipoChatBaseTableViewCell::fullSendImageURL(std::nullopt), std::nullopt);
}

TEST_P(MipoCellsWidthTest, VoiceWidthsGrowWithTheLength) {
    struct Row {
        long seconds;
        long w320, w375, w414;
    } rows[] = {{0, 69, 69, 69}, {5, 69, 69, 69}, {6, 71, 71, 72}, {30, 119, 138, 151}, {59, 177, 218, 247}, {60, 180, 221, 250}, {90, 180, 221, 250}};
    const CGFloat W = screenWidth();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.seconds);
        EXPECT_EQ(long(QMMipoChatAudioTableViewCell::audioViewWidthForTimeInterval(r.seconds)), W == 320 ? r.w320 : W == 375 ? r.w375 : r.w414);
    }
    // The card on this row width.
    auto card = std::static_pointer_cast<QMImageTextMessageCell>(QMImageTextMessageCell::make("card"));
    card->setFrame({0, 0, W, 307});
    card->layoutIfNeeded();
    EXPECT_EQ(driver().find(QMImageTextCardIds::card, card)->frame(), (CGRect{10, 15, W - 20, 280}));
    EXPECT_EQ(driver().find(QMImageTextCardIds::title, card)->frame().size.width, W - 35);
    EXPECT_EQ(driver().find(QMImageTextCardIds::prompt, card)->frame().origin.y, 244);
}

INSTANTIATE_TEST_SUITE_P(Widths, MipoCellsWidthTest, ::testing::Values(320.0, 375.0, 414.0));

TEST_F(MipoCellsTest, OneVoicePlaysAtATimeFromTheCacheOrTheMessageFileServer) {
    voiceFile("AudioComment_a.wav", 3);
    FakeApiServer files;
    ASSERT_TRUE(files.start());
    QMLoginUser::setMessageLogURL(files.baseURL() + "/msg/");
    const std::string other = voiceFile("other.wav", 3);
    std::ifstream in(other, std::ios::binary);
    std::stringstream body;
    body << in.rdbuf();
    const std::string bytes = body.str();
    files.on("/msg/AudioComment_b.wav", [bytes](const RecordedRequest&, LoopbackResponse& response) { response.body = bytes; });

    auto a = message(2, "AudioComment_a.wav", false, false);
    a->timeLen = 5.9f;
    auto b = message(2, "AudioComment_b.wav", true, false);
    b->timeLen = 6.0f;
    auto first = cell<QMMipoChatAudioTableViewCell>(a);
    auto second = cell<QMMipoChatAudioTableViewCell>(b);
    EXPECT_EQ(a->width, 69);
    EXPECT_EQ(driver().find(QMMipoChatRowIds::voiceLength, first)->text(), "6\"");
    EXPECT_GT(b->width, 69);
    EXPECT_EQ(driver().find(QMMipoChatRowIds::voiceWave, first)->image()->name(), "group_btn_voice_left_3");

    first->onPlayAudioGesture();   // cached: plays at once, no request
    EXPECT_EQ(a->audioPlayStatus, 1);
    EXPECT_TRUE(driver().find(QMMipoChatRowIds::voiceWave, first)->isAnimating());
    EXPECT_TRUE(QMAudioPlayer::sharedInstance()->isPlaying());
    EXPECT_EQ(files.count(), 0u);

    second->onPlayAudioGesture();   // not cached: fetched, and the first stops
    EXPECT_EQ(a->audioPlayStatus, 0);
    EXPECT_FALSE(driver().find(QMMipoChatRowIds::voiceWave, first)->isAnimating());
    EXPECT_EQ(driver().find(QMMipoChatRowIds::voiceWave, first)->image()->name(), "group_btn_voice_left_3");
    ASSERT_TRUE(waitFor([&] { return QMAudioPlayer::sharedInstance()->isPlaying(); }));
    EXPECT_EQ(files.count("/msg/AudioComment_b.wav"), 1u);
    EXPECT_TRUE(std::filesystem::exists(Sandbox::cachesPath() + "/chatCacheDir/AudioComment_b.wav"));

    second->onPlayAudioGesture();   // a tap on the playing voice stops it
    EXPECT_EQ(b->audioPlayStatus, 2);
    EXPECT_FALSE(QMAudioPlayer::sharedInstance()->isPlaying());
    second->onPlayAudioGesture();   // and again plays it, now from the cache
    EXPECT_EQ(b->audioPlayStatus, 1);
    EXPECT_EQ(files.count("/msg/AudioComment_b.wav"), 1u);
    advance(4);
    EXPECT_EQ(b->audioPlayStatus, 0);   // the end resets the row
}

TEST_F(MipoCellsTest, ACachedPictureShowsWithoutARequest) {
    FakeApiServer files;
    ASSERT_TRUE(files.start());
    QMLoginUser::setMessageLogURL(files.baseURL() + "/msg/");
    auto picture = UIImage::imageNamed("message_ico_mipo");
    ASSERT_FALSE(picture->isBlank());
    ImageCache::sharedImageCache()->storeImage(picture, "pics/kept.png", true);
    ImageCache::sharedImageCache()->clearMemory();
    auto m = message(1, "pics/kept.png", false, false);
    auto row = cell<QMMipoImageTableViewCell>(m);
    ASSERT_TRUE(driver().find(QMMipoChatRowIds::picture, row)->image());
    EXPECT_FALSE(driver().find(QMMipoChatRowIds::picture, row)->image()->isBlank());
    EXPECT_EQ(m->height, 36);
    EXPECT_EQ(m->width, 36);   // a square picture
    driver().advance(1);
    EXPECT_EQ(files.count(), 0u);
}

TEST_F(MipoCellsTest, TheChatAsItLooks) {
    logIn("1001");
    Json data = Json::array();
    auto add = [&](long long id, long long from, long long kind, const std::string& content, long long time, double length = 0) {
        data.insert(data.begin(), Json{{"id", id}, {"from_uid", from}, {"status", 1}, {"content", content}, {"msg_type", kind},
                                       {"timelen", length}, {"create_time", time}, {"avatar", ""}, {"title", "配音小技巧"},
                                       {"pic", ""}, {"url", "https://example.com/tips"}});
    };
    const long long now = (long long)kStartDate;
    add(1, 1, 0, "你好，我是小助手Mipo[微笑]有问题随时找我", now - 2 * 86400);
    add(2, 1001, 0, "怎么配音[大笑][流泪]", now - 86400);
    add(3, 1001, 2, "AudioComment_x.aac", now - 86300, 12.6);
    add(4, 1, 2, "AudioComment_y.aac", now - 3000, 3);
    add(5, 1, 3, "这里有三个小技巧，帮你配得更像", now - 600);
    api().on(QMAppEndpoints::chatMessages, FakeApiServer::envelope(1, "", data));
    auto chat = push<QMMipoChatViewController>();
    ASSERT_TRUE(waitFor([&] { return chat->messageArray.size() == 5; }));
    driver().advance(1);
    driver().find(QMMipoChatIds::messages, chat)->setContentOffset({0, 0});
    driver().advance(0.5);
    screenshot("mipo_chat_rows");
    EXPECT_TRUE(chat->messageArray[1]->needShowTime);
    EXPECT_FALSE(chat->messageArray[2]->needShowTime);
}
