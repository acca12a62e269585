#pragma once
// How the task lists show what deleting a task came to.
class QMCommonViewController;
struct QMDeleteTaskOutcome;

// A refusal shows its text and a failed request the load-failure text in the screen's text HUD;
// true when the task was deleted.
bool showDeleteTaskOutcome(QMCommonViewController& screen, const QMDeleteTaskOutcome& outcome);
