#pragma once
// Registers the publishing screens as QMPublishRoutes; the application delegate calls it at launch.
void registerPublishRoutes();
