#pragma once
// Registers the studio's screens as QMStudioRoutes; the application delegate calls it at launch.
void registerStudioRoutes();
