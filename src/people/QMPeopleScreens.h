#pragma once
// Fills QMPeopleOpeners with the people screens (called once at launch).
void registerPeopleOpeners();
