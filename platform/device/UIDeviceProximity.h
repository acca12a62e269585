#pragma once
// The proximity sensor: monitoring is switched on by the app (voice playback to the ear);
// while on, the phone coming near or moving away changes the state and posts
// "UIDeviceProximityStateDidChangeNotification" on the main thread. With monitoring off the
// state reads "away" and nothing is posted. Tests move the phone through the test handle.
#include <string>

inline const std::string UIDeviceProximityStateDidChangeNotification = "UIDeviceProximityStateDidChangeNotification";

namespace UIDeviceProximity {
bool proximityMonitoringEnabled();
void setProximityMonitoringEnabled(bool enabled);
// True while the phone is near (at the ear).
bool proximityState();
}  // namespace UIDeviceProximity

namespace ProximityTestHandle {
// The phone comes near (true) or moves away; seen only while monitoring is on.
void setNear(bool near);
// How many times monitoring has been switched on or off (for tests of who switches it).
int switchCount();
void reset();
}  // namespace ProximityTestHandle
