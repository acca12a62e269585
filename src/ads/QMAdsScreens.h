#pragma once
// Fills QMAdsOpeners with the adverts' views; the application delegate calls it at launch.
void registerAdsOpeners();
