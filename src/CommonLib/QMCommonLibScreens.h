#pragma once
// Registers the call library's facade as QMCommonLibRoutes; the application delegate calls it at launch.
void registerCommonLibRoutes();
