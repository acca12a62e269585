#pragma once
// Fills QMAccountOpeners with the account screens; the application delegate calls it at launch.
void registerAccountOpeners();
