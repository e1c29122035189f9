#pragma once

#include "Core/Networking/NetworkLimits.h"

#include <QString>

#include <chrono>
#include <functional>

// Where the updater reads its feed, whom it trusts, what it replaces and when it checks.
struct SelfUpdateConfiguration {
    QString feedUrl; // bundle info "UpdateFeedURL"; empty when none is configured
    QString publicKey; // bundle info "UpdatePublicKey": base64 Ed25519 public key
    QString runningVersion; // bundle info "CFBundleShortVersionString"
    QString bundlePath; // the running version's folder (the parent of bin/)
    QString executableName; // the program's file name in bin/
    QString stagingPath; // downloads wait here until they are verified and unpacked
    QString autostartEntryPath; // the login item's entry, kept starting `current` as versions go
    std::chrono::milliseconds firstCheckDelay = std::chrono::seconds(10);
    std::chrono::milliseconds checkInterval = std::chrono::hours(24);
    // Of the feed and the release notes; the archive's deadline grows with its length.
    NetworkLimits transferLimits = NetworkLimits::standard();
    std::function<void()> quit; // ends the program once the new version runs

    // The running program's configuration: its bundle info, its own install, the XDG cache folder.
    static SelfUpdateConfiguration forMainBundle();
};
