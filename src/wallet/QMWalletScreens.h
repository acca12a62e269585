#pragma once
// Registers the wallet's screens as QMWalletRoutes; the application delegate calls it at launch.
void registerWalletRoutes();
