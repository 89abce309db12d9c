#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class Console;

// The trap handlers a loop binds at every pass, made once. Bound again with
// nothing changed since, they are kept as they are: each binding is then
// only its trap point.
class TrapBindings {
public:
    using Handler = std::function<void()>;

    void add(int n, Handler handler) {
        keys_.push_back(n);
        handlers_.push_back(std::move(handler));
    }
    // Binds every handler, in the order added, each after a trap point.
    void bind(Console& con);

private:
    // The keys apart from their handlers: a pass that keeps the bindings
    // reads only the keys, a few bytes, not the handlers.
    std::vector<int> keys_;
    std::vector<Handler> handlers_;
    // The console's count of trap bindings after the last whole pass.
    std::uint64_t boundAt_ = ~std::uint64_t{0};
};
