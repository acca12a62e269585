#pragma once
// Registers the activities screens as QMActivitiesRoutes; the application delegate calls it at launch.
void registerActivitiesRoutes();
