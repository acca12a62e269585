#include "platform/device/UIDeviceProximity.h"

#include "platform/core/NSNotificationCenter.h"

#include <atomic>

namespace {
std::atomic<bool> proximityMonitoring{false};
std::atomic<bool> proximityNear{false};     // where the phone is
std::atomic<int> proximitySwitches{0};
}  // namespace

bool UIDeviceProximity::proximityMonitoringEnabled() { return proximityMonitoring; }

void UIDeviceProximity::setProximityMonitoringEnabled(bool enabled) {
    if (proximityMonitoring.exchange(enabled) != enabled) ++proximitySwitches;
}

bool UIDeviceProximity::proximityState() { return proximityMonitoring && proximityNear; }

void ProximityTestHandle::setNear(bool near) {
    if (proximityNear.exchange(near) == near) return;
    if (proximityMonitoring) NSNotificationCenter::defaultCenter().post(UIDeviceProximityStateDidChangeNotification);
}

int ProximityTestHandle::switchCount() { return proximitySwitches; }

void ProximityTestHandle::reset() {
    proximityMonitoring = false;
    proximityNear = false;
    proximitySwitches = 0;
}
