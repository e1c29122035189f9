#pragma once

#include <chrono>

// How long one request may take: `idle` is the longest wait for its next byte, `deadline` the longest the
// whole request may run, so that a server trickling its answer cannot hold a load (and every load after
// it) for ever.
struct NetworkLimits {
    std::chrono::milliseconds idle;
    std::chrono::milliseconds deadline;

    // The service's requests and the updater's: the service's idle limit, and a minute for the whole.
    static constexpr NetworkLimits standard() { return {std::chrono::seconds(25), std::chrono::seconds(60)}; }
};
