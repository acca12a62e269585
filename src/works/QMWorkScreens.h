#pragma once
// Fills QMWorksOpeners with the works screens (called once at launch).
void registerWorksOpeners();
