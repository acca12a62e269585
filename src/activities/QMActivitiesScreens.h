#pragma once
// Fills QMActivitiesOpeners with the activities screens; the application delegate calls it at launch.
void registerActivitiesOpeners();
