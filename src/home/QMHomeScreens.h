#pragma once
// Registers the home screens as QMHomeRoutes (called once at launch).
void registerHomeRoutes();
