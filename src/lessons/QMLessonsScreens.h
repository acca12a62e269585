#pragma once
// Fills QMLessonsOpeners with the lessons screens and rows; the application delegate calls it at launch.
void registerLessonsOpeners();
