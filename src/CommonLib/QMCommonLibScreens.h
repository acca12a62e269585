#pragma once
// Fills QMCommonLibOpeners with the call library's facade; the application delegate calls it at launch.
void registerCommonLibOpeners();
