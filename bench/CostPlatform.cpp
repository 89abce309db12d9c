/*
 * Charges thread CPU time to the key last taken; a span opens in readKey and closes at the next
 * wait without a deadline.
 */
#include "CostPlatform.h"

#include <ctime>

Platform::Nanos threadCpuTime() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + Platform::Nanos(t.tv_nsec);
}

void CostPlatform::close() {
    if (!open_) return;
    spans.back().cpu = threadCpuTime() - started_;
    open_ = false;
}

std::optional<std::string> CostPlatform::readKey() {
    std::optional<std::string> key = SimPlatform::readKey();
    if (key) {
        close();
        spans.push_back({*key});
        open_ = true;
        started_ = threadCpuTime();
    }
    return key;
}

void CostPlatform::waitInput(std::optional<Nanos> deadline) {
    // Closed before the base class waits, so the wait's own work is not charged.
    if (!deadline) close();
    SimPlatform::waitInput(deadline);
}
