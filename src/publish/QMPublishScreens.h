#pragma once
// Fills QMPublishOpeners with the publishing screens; the application delegate calls it at launch.
void registerPublishOpeners();
