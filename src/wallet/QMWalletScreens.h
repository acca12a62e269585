#pragma once
// Fills QMWalletOpeners with the wallet's screens; the application delegate calls it at launch.
void registerWalletOpeners();
