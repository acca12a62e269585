#pragma once
// Fills QMRanksOpeners with the ranks screens (called once at launch).
void registerRanksOpeners();
