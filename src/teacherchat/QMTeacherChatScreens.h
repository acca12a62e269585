#pragma once
// Registers the teacher chat's screens as QMTeacherChatRoutes; the application delegate calls it at launch.
void registerTeacherChatRoutes();
