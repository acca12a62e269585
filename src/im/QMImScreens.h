#pragma once
// Registers the instant-message screens as QMImRoutes (called once at launch).
void registerImRoutes();
