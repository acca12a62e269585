#pragma once
// Fills QMProfileOpeners with the profile screens; the application delegate calls it at launch.
void registerProfileOpeners();
