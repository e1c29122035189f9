#pragma once

#include <QString>

#include <optional>

// The misbehaviour one path is told to show: a comma-separated list of "status:CODE", "delay:MS",
// "trickle:MS" (the body one byte every MS), "malformed", "bare" and "empty". An empty spec is no fault.
struct FaultSpec {
    std::optional<int> status;
    int delayMs = 0;
    int trickleMs = 0;
    bool malformed = false;
    bool bare = false;
    bool empty = false;

    bool isNone() const { return !status && delayMs == 0 && trickleMs == 0 && !malformed && !bare && !empty; }

    // The spec, or nothing with the reason in *error.
    static std::optional<FaultSpec> parse(const QString& text, QString* error);

    // Faults are set on what clients request: an absolute path without a query, outside /control/.
    static bool isFaultablePath(const QString& path);
};
