#pragma once

#include <cstdio>
#include <cstdlib>

// A rule a fuzz target checks besides crashes and sanitizer reports: a broken one is a finding.
inline void require(bool rule, const char* what) {
    if (!rule) {
        std::fprintf(stderr, "rule broken: %s\n", what);
        std::abort();
    }
}
