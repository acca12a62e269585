#pragma once
// Registers the ranks screens as QMRanksRoutes (called once at launch).
void registerRanksRoutes();
