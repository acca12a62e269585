#pragma once
// Registers the teachers screens as QMTeachersRoutes (called once at launch).
void registerTeachersRoutes();
