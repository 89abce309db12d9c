#pragma once

// The shadow scan's own state, carried from cell to cell and from one row's
// end to the next row's start: the code of the cell just read, whether a run
// of solid characters still waits for its shade, and the count of cells
// visited. The editor keeps one in EditState, so a command that takes over in
// the middle of the scan finds it where the scan stood.
struct ShadowScanState {
    int workValue = 0;
    int shadowPending = 0;
    int loopIndex = 0;
};
