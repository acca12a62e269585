#pragma once
// Registers the lessons screens and rows as QMLessonsRoutes; the application delegate calls it at launch.
void registerLessonsRoutes();
