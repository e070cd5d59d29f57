// The element screen of the statement list (element 9): a listing sample,
// ten colours held in the program-wide statement-list colours, and the
// layout column width, edited with key 200.
#pragma once

// 0 after leaving, ScreenNotSaved when the screen cannot be saved. Leaving applies the
// colours and the width to the layout block.
int RunStatementListScreen();
