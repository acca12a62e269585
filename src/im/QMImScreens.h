#pragma once
// Fills QMImOpeners with the instant-message screens (called once at launch).
void registerImOpeners();
