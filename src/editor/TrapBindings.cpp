#include "editor/TrapBindings.h"

#include "console/Console.h"

// The handlers are known to be these only after a whole pass in which every
// change of the bindings was one of its own: a trap's handler that ran at
// one of its trap points and returned may have bound others, and a handler
// that unwinds cuts the pass short. Either way the next pass binds every
// handler again.
void TrapBindings::bind(Console& con) {
    std::uint64_t own = con.trapBindings();
    std::uint64_t kept = boundAt_;
    boundAt_ = ~std::uint64_t{0};
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (con.rebindTrapHandler(keys_[i], handlers_[i], kept)) ++own;
    }
    if (con.trapBindings() == own) boundAt_ = own;
}
