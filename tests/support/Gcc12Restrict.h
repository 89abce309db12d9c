#pragma once

// GCC 12 reports, wrongly, an overlapping copy (-Wrestrict) in an optimised
// build where a short literal is put before a std::string. These two bracket
// the test statements where it does; other compilers see nothing.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#define GCC12_RESTRICT_FALSE_POSITIVE_BEGIN \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define GCC12_RESTRICT_FALSE_POSITIVE_END _Pragma("GCC diagnostic pop")
#else
#define GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
#define GCC12_RESTRICT_FALSE_POSITIVE_END
#endif
