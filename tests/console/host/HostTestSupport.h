#pragma once

#include "console/ErrorCode.h"

// The code of the ServiceError that f throws, or 0 when it throws none.
template <class F>
int errorCodeOf(F&& f) {
    try {
        f();
    } catch (const ServiceError& error) {
        return error.code;
    }
    return 0;
}
