#pragma once
// Fills QMGroupsOpeners with the groups screens; the application delegate calls it at launch.
void registerGroupsOpeners();
