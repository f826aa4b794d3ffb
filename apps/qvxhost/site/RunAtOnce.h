#pragma once
// Work in parts at once, for reading and indexing a large site.

#include <cstddef>
#include <future>
#include <vector>

// Runs f(0) to f(n - 1) at once, each but the first on a thread of its own and the first on this
// one, and returns once all are done.
template <class F>
void RunAtOnce(size_t n, const F& f)
{
    std::vector<std::future<void>> others;
    for (size_t i = 1; i < n; ++i)
        others.push_back(std::async(std::launch::async, [&f, i] { f(i); }));
    if (n > 0)
        f(size_t(0));
    for (std::future<void>& other : others)
        other.get();
}
