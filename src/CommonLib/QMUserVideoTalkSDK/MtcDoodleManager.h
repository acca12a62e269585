#pragma once
// The shared whiteboard of calls: one session per call, keyed by the kit's call session id,
// holding the call's kit doodle session (page count, page pictures, the history of strokes
// and clears, both ways) and the whiteboard window. Strokes, clears, page turns and page
// pictures travel to the peer over the call's stream channel; what the peer sends is drawn
// here. A window made late replays the history, so it shows everything sent before.
#include "platform/sdk/callkit/Doodle.h"
#include "src/CommonLib/QMUserVideoTalkSDK/DoodleWindow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Told by the whiteboard; only recvDoodleOperate is sent (the peer did something on the board).
class MtcDoodleDelegate {
public:
    virtual ~MtcDoodleDelegate() = default;
    virtual void doodleDidStart() {}
    virtual void doodleDidStop() {}
    virtual void recvDoodleOperate() {}
};

// Stream data names of the whiteboard.
inline constexpr const char* kDoodleStartName = "start_doodle";
inline constexpr const char* kDoodleStopName = "stop_doodle";
inline constexpr const char* kDoodleActionName = "data_name_action";
inline constexpr const char* kDoodleCleanName = "data_name_clean";
inline constexpr const char* kDoodleSelectName = "data_name_select";

class MtcDoodleSession : public Object, public DoodleWindowDelegate {
public:
    std::int32_t callId = -1;
    DoodleSession session;
    std::shared_ptr<DoodleWindow> window;
    std::weak_ptr<MtcDoodleDelegate> deletgate;
    // The call's latest time text, shown by the window (also by one made later).
    std::optional<std::string> remainingTime;

    void stop() override;
    void doAction(const DoodleAction& action) override;
    void clean(const DoodleAction& action) override;
    void selectPage(int page) override;
    void sendImage(const DoodleImage& image, const std::string& path, int page) override;
    std::uint32_t getCallId() override { return static_cast<std::uint32_t>(callId); }
    DoodleImage getImage(int index) override;
};

class MtcDoodleManager {
public:
    // Registers a call when it starts talking.
    static void Init(std::uint32_t callId, const std::weak_ptr<MtcDoodleDelegate>& delegate = {});
    // Opens (or shows again) the whiteboard over the lesson's card pages. callId 0xFFFFFFFF
    // takes the first registered call.
    static void StartDoodle(std::uint32_t callId, int pageCount, const std::vector<std::string>& imageFilePaths, bool isNeedShow);
    // Hides the whiteboard (tells the peer when it was open); its pages and drawings stay.
    static void StopDoodle(std::uint32_t callId);
    // Forgets the call's whiteboard (at the end of the call).
    static void Destroy(std::uint32_t callId);
    static bool IsHiddenOfDoodleView();
    static void updateRemainingTimeString(const std::string& text, std::uint32_t callId);

    // The call's session, when registered.
    static std::shared_ptr<MtcDoodleSession> sessionOf(std::uint32_t callId);
    // The time text the call's whiteboard shows, when it has a window.
    static std::optional<std::string> remainingTimeString(std::uint32_t callId);
    static void resetForTests();
};
