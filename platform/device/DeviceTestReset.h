#pragma once
// Puts every device service back to its first state (tests start fresh): location, address
// book, photo library, local notifications, identifiers and carrier, other applications, the
// proximity sensor.
void resetDeviceServicesForTests();
