#pragma once

#include "Platform/SelfUpdate/UpdateError.h"

#include <QString>

#include <functional>
#include <optional>

// Unpacking a verified update archive: a tar file, plain or compressed with gzip or xz.
namespace UpdateArchive {

struct Callbacks {
    std::function<void(double)> progress; // fraction of the archive read so far
    std::function<bool()> shouldStop; // asked between blocks; true abandons the unpacking
};

// Unpacks into `destination`, an empty real folder. Refuses, and leaves what was unpacked for the
// caller to delete: absolute names, ".." components, entries inside links, links whose target leaves
// the folder, hard links, devices, pipes and sockets. Modes keep only the executable bit; owners are
// not restored.
std::optional<UpdateError> extract(
    const QString& archivePath, const QString& destination, const Callbacks& callbacks);

} // namespace UpdateArchive
