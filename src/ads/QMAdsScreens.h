#pragma once
// Registers the adverts' views as QMAdsRoutes; the application delegate calls it at launch.
void registerAdsRoutes();
