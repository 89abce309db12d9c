#pragma once

#include <functional>
#include <string>

#include "console/screen/CellGrid.h"

// What a document says about itself: the text it shows (for a screen reader,
// a picture's description, an art file's title) and the art file's record.
struct Caption {
    std::string text;
    std::string title;
    std::string author;
    std::string group;
};

// One output format: cells in, bytes out. Rows come in blocks, top to bottom,
// and a format that can writes each block as it comes; finish ends the
// document. A format knows nothing of where its cells came from.
class CellWriter {
public:
    virtual ~CellWriter() = default;
    virtual void rows(const CellGrid& grid, std::string& out) = 0;
    virtual void finish(const Caption& caption, std::string& out) = 0;
    // Whether the format takes a row in pieces (CellGrid::continues); else
    // every row it gets is whole.
    virtual bool takesPieces() const { return false; }
    // What the format could not show, for a note on standard error; empty when nothing.
    virtual std::string shortcomings() const { return {}; }

    // How the document sends on what `out` holds so far (and empties it), for
    // a format that makes most of its bytes at the end: it hands them on as
    // it goes, so that they are never all held at once.
    void drainWith(std::function<void()> drain) { drain_ = std::move(drain); }

protected:
    void drain() const {
        if (drain_) drain_();
    }

private:
    std::function<void()> drain_;
};
