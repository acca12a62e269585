#pragma once
// Incoming calls: ringing (the looping ring tone and vibration), the local notification of a
// call that arrives while the application is in the background, and the hand-over of pending
// calls to the call screen when the application becomes active. Process-wide state behind
// class operations.
#include <cstdint>
#include <string>
#include <vector>

class CallIncoming {
public:
    static void setRingFile(const std::string& path);
    static std::string ringFile();
    static void callIncoming(std::uint32_t sessId);
    static void callTermed(std::uint32_t sessId);
    static void becomeActive();
    // The kit account was signed out: pending calls and their notifications are withdrawn.
    static void logouted();
    static void IncomingRingStart();
    static void IncomingRingStop();
    static bool isRinging();
    // Sessions waiting for the application to become active, in arrival order.
    static std::vector<std::uint32_t> pendingSessions();
    static void resetForTests();
};
