#pragma once
// The application's own page in the system settings: UIApplication::openURL with this URL
// leaves for the settings (the device layer opens it and the application records it).
inline constexpr const char* UIApplicationOpenSettingsURLString = "app-settings:";
