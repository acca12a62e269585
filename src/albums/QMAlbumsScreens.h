#pragma once
// Fills QMAlbumsOpeners with the albums' screens; the application delegate calls it at launch.
void registerAlbumsOpeners();
