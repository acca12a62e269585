#pragma once
// Fills QMHomeOpeners with the home screens (called once at launch).
void registerHomeOpeners();
