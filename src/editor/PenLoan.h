#pragma once

#include "editor/EditState.h"

// The save's and the shadow tool's scans use the pen as their position. A
// scan abandoned by a function key gives the pen back as it found it, so the
// editing that goes on draws on the glyph band; a scan that keeps the pen
// says so.
struct PenLoan {
    EditState& st;
    int penRow = st.penRow;
    int penCol = st.penCol;
    bool kept = false;

    ~PenLoan() {
        if (kept) return;
        st.penRow = penRow;
        st.penCol = penCol;
    }
};
