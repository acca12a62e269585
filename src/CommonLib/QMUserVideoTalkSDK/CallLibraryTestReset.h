#pragma once
// Puts the call library back to its state at process start (tests run many cases in one
// process): the facade and its sign-in, the call screen, incoming calls, the host settings'
// stored project type, the string table and the glue's background-task slots.
void resetCallLibraryForTests();
