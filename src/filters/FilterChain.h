#pragma once

#include <memory>
#include <vector>

#include "filters/CellFilter.h"

// Filters applied in order: each block goes through the first, what it hands
// on through the second, and so on to the output.
class FilterChain {
public:
    FilterChain(std::vector<std::unique_ptr<CellFilter>> filters, BlockSink output);
    FilterChain(const FilterChain&) = delete;
    FilterChain& operator=(const FilterChain&) = delete;

    void rows(CellGrid&& block) { stages_.front()(std::move(block)); }
    // Ends the banner: each filter in turn hands on what it holds.
    void finish();

private:
    std::vector<std::unique_ptr<CellFilter>> filters_;
    std::vector<BlockSink> stages_;  // stages_[i] feeds filter i; the last is the output
};
