#pragma once

#include <string>

// A document a format cannot make (a picture too big, a library that
// fails): the message says why, in the user's terms.
struct WriterFailure {
    std::string message;
};
