#pragma once
// Registers the account screens as QMAccountRoutes; the application delegate calls it at launch.
void registerAccountRoutes();
