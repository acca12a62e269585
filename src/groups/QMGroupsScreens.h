#pragma once
// Registers the groups screens as QMGroupsRoutes; the application delegate calls it at launch.
void registerGroupsRoutes();
