#pragma once

#include <string>

#include "editor/EditState.h"

// The failures that reach the error trap only by the editor's own wrong call
// of a service, never by what a user types: an argument out of range (but
// for a copy whose command line the typed name made too long), a bad
// channel, a channel used the wrong way or opened twice, a read past the end,
// too many open files. Returns what is wrong, or "" for a code a user's keys
// or the host can cause.
std::string ownFault(int code, const EditState& st);

// Thrown by a test's watch of the error trap when it sees an own fault.
struct OwnFaultReached {
    std::string what;
};
