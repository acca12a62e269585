#pragma once
// Fills QMSearchOpeners with the search screens; the application delegate calls it at launch.
void registerSearchOpeners();
