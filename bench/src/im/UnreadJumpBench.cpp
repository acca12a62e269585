// The chat screen's unread jump in a conversation of 10 000 messages: reading 500 older
// messages through the IM manager, making their message models and sizing every row (texts
// with emoticon pictures); against the IM client's read of the same 500 messages alone. The
// counter "ratio_vs_client_read" is the jump over the read, from one run.
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/sdk/im/RCMessage.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIWindow.h"
#include "src/im/QMChatListViewController.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>

namespace {

constexpr int kMessages = 10000;
constexpr int kJump = 500;

double seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Fixture {
    TempDir home;
    std::shared_ptr<RCIMClient> client;
    std::shared_ptr<QMMessageBaseModel> anchor;   // the newest message: the jump reads below it
    Fixture() {
        Sandbox::setHome(home.str());
        Clock::useVirtual(1772416800.0);
        auto& server = RCIMServer::shared();
        server.registerUser("bench-token", "42");
        for (int i = 0; i < kMessages; ++i) {
            Clock::moveVirtual(7);
            auto text = RCTextMessage::messageWithContent("x");
            text->extra = Json{{"type", 0},
                               {"content", "第" + std::to_string(i) + "条消息[微笑]，今天读第三课[大笑]再配一段对白"},
                               {"senderUserId", "7"},
                               {"senderUserName", "小红"},
                               {"level", 2},
                               {"levelName", "班长"}}
                              .dump();
            server.sendMessage("7", ConversationType_PRIVATE, "42", text);
        }
        client = RCIMClient::sharedRCIMClient();
        client->initWithAppKey("bench");
        bool connected = false;
        client->connectWithToken("bench-token", [&](const std::string&) { connected = true; }, nullptr, nullptr);
        RunLoop::main().runUntil([&] { return connected && client->getUnreadCount(ConversationType_PRIVATE, "7") == kMessages; }, 600);
        auto newest = client->getLatestMessages(ConversationType_PRIVATE, "7", 1);
        anchor = QMChatListViewController::sizedMessageModel(QMIMMessageModel::initWithRCMessage(*newest.at(0)));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void jumpOnce() {
    auto chat = std::make_shared<QMChatListViewController>();
    chat->targetInfo = std::make_shared<QMIMTargetInfo>("7", "小红", 1);
    chat->items = {fixture().anchor};
    // The jump past the first page: 500 older rows read, modelled and sized.
    chat->getUnreadMessageListWithUnreadCount(kJump + QMChatListViewController::kChatPageSize);
    if (chat->items.size() != std::size_t(kJump + 1)) std::abort();
    benchmark::DoNotOptimize(chat->items);
}

void clientReadOnce() {
    auto read = fixture().client->getHistoryMessages(ConversationType_PRIVATE, "7", fixture().anchor->imMessage->messageId, kJump);
    if (read.size() != std::size_t(kJump)) std::abort();
    benchmark::DoNotOptimize(read);
}

void BM_UnreadJump(benchmark::State& state) {
    fixture();
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        ours = seconds(jumpOnce);
        baseline = seconds(clientReadOnce);
    }
    state.counters["jump_s"] = ours;
    state.counters["client_read_s"] = baseline;
    state.counters["ratio_vs_client_read"] = baseline > 0 ? ours / baseline : 0;
}
BENCHMARK(BM_UnreadJump)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
