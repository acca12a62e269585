#pragma once
// Fills QMTeacherChatOpeners with the teacher chat's screens; the application delegate calls it at launch.
void registerTeacherChatOpeners();
