#pragma once
// Registers the albums' screens as QMAlbumsRoutes; the application delegate calls it at launch.
void registerAlbumsRoutes();
