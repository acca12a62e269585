#pragma once
// Press feedback on every image view of the application: an image view that takes touches
// dims to alpha 0.3 while a finger rests on it and comes back to full opacity when the
// finger moves, lifts or is cancelled. The application installs it once at start.

namespace UIImageView_plus {
// Turns the feedback on for all image views (idempotent).
void install();
// Turns it off again (for tests and for hosts that embed the views without the app).
void uninstall();
bool isInstalled();
}  // namespace UIImageView_plus
