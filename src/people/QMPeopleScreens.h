#pragma once
// Registers the people screens as QMPeopleRoutes (called once at launch).
void registerPeopleRoutes();
