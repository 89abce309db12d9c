/*
 * Links the filters by callbacks, each passing its blocks to the next stage.
 */
#include "filters/FilterChain.h"

FilterChain::FilterChain(std::vector<std::unique_ptr<CellFilter>> filters, BlockSink output)
    : filters_(std::move(filters)) {
    stages_.resize(filters_.size() + 1);
    stages_.back() = std::move(output);
    for (std::size_t i = 0; i < filters_.size(); ++i) {
        stages_[i] = [this, i](CellGrid&& block) {
            filters_[i]->rows(std::move(block), stages_[i + 1]);
        };
    }
}

void FilterChain::finish() {
    // First to last, since what one filter releases here still passes through the rows of those
    // after it, before they finish.
    for (std::size_t i = 0; i < filters_.size(); ++i) filters_[i]->finish(stages_[i + 1]);
}
