#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// Order statistics of the benchmarks' timings; -1 for no samples.
namespace nivaro::bench {

inline double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

inline double median(std::vector<double> v) {
    return percentile(std::move(v), 0.5);
}

} // namespace nivaro::bench
