#pragma once
// The whiteboard sessions of calls, by kit session id.
// Least form: a registry of the sessions started and stopped with the calls, of the whiteboards
// opened over lesson cards and of the time text the whiteboard window shows; the whiteboard's
// drawing and screen are completed by the whiteboard's own issue.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class MtcDoodleManager {
public:
    // A call started talking: its whiteboard session exists from now on.
    static void Init(std::uint32_t sessId);
    static void StopDoodle(std::uint32_t sessId);
    static void Destroy(std::uint32_t sessId);
    static bool isInitialised(std::uint32_t sessId);
    // The whiteboard opens over the lesson's card pages.
    static void StartDoodle(std::uint32_t sessId, int pageCount, const std::vector<std::string>& imageFilePaths, bool isNeedShow);
    static std::optional<std::vector<std::string>> doodlePages(std::uint32_t sessId);
    // The rest-time text the whiteboard window shows for a call.
    static void updateRemainingTimeString(const std::string& text, std::uint32_t callId);
    static std::optional<std::string> remainingTimeString(std::uint32_t callId);
    static void resetForTests();
};
