#pragma once
// Fills QMTeachersOpeners with the teachers screens (called once at launch).
void registerTeachersOpeners();
