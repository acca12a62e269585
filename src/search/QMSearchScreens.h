#pragma once
// Registers the search screens as QMSearchRoutes; the application delegate calls it at launch.
void registerSearchRoutes();
