#pragma once
// Puts every vendor stand-in back to its first state (tests start fresh): the speech engine's
// scripts, the IM service, the call kit and its peer, push, the share and pay applications
// and their registrations, the analytics recorder, the ad networks, the upload host and the
// voice channels' users.
void resetVendorStandInsForTests();
