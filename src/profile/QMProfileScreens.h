#pragma once
// Registers the profile screens as QMProfileRoutes; the application delegate calls it at launch.
void registerProfileRoutes();
