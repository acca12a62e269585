#pragma once
// Fills QMStudioOpeners with the studio's screens; the application delegate calls it at launch.
void registerStudioOpeners();
