// The exit dialog.
#pragma once

constexpr int ExitSave = 500;
constexpr int ExitWithoutSaving = 501;

// 500 save and leave, 501 leave without saving, 19 Left, ScreenNotSaved
// when the screen could not be saved.
int RunExitDialog();
