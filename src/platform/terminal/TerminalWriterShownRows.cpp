// The two sets of rows of what the terminal shows, sharing their slots.
#include "platform/terminal/TerminalWriter.h"

#include <bit>

namespace {

std::uint64_t bitOf(std::uint8_t slot) { return std::uint64_t{1} << slot; }

std::uint64_t slotsOf(const std::array<std::uint8_t, TerminalWriter::rows>& set) {
    std::uint64_t bits = 0;
    for (std::uint8_t slot : set) bits |= bitOf(slot);
    return bits;
}

}  // namespace

TerminalWriter::RowCells& TerminalWriter::changing(int row, bool keep) {
    std::uint8_t& slot = slots_[live_][row];
    if ((shared_ & bitOf(slot)) != 0) {
        // A slot is shared only while both sets hold at most 2 * rows - 1
        // slots between them: there is a free one.
        auto free = static_cast<std::uint8_t>(std::countr_zero(~held_));
        if (keep) rowCells_[free] = rowCells_[slot];
        shared_ &= ~bitOf(slot);
        held_ |= bitOf(free);
        slot = free;
    }
    return rowCells_[slot];
}

void TerminalWriter::shareRows() {
    slots_[1 - live_] = slots_[live_];
    shared_ = held_;
}

void TerminalWriter::keepRows(int set) {
    live_ = set;
    held_ = slotsOf(slots_[set]);
    shared_ = 0;
}
