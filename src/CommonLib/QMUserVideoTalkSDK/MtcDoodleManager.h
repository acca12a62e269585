#pragma once
// The whiteboard sessions of calls, by kit session id.
// Least form: a registry of the sessions started and stopped with the calls; the whiteboard's
// drawing and screen are completed by the whiteboard's own issue.
#include <cstdint>
#include <set>

class MtcDoodleManager {
public:
    // A call started talking: its whiteboard session exists from now on.
    static void Init(std::uint32_t sessId);
    static void StopDoodle(std::uint32_t sessId);
    static void Destroy(std::uint32_t sessId);
    static bool isInitialised(std::uint32_t sessId);
    static void resetForTests();
};
