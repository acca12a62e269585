#pragma once
// Registers the works screens as QMWorksRoutes (called once at launch).
void registerWorksRoutes();
