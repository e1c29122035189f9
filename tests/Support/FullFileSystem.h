#pragma once

#include <QString>

#include <sys/resource.h>

#include <csignal>

// A folder with no room left, for tests of writes that must fail without losing what is stored. Where
// the test may mount (as root, which CI is) the folder becomes a small tmpfs of its own, inside a mount
// namespace of the test program's own, and fill() takes all the room left in it. Elsewhere fill() sets
// a file-size limit on the process instead (RLIMIT_FSIZE, with SIGXFSZ ignored), so that writing a file
// fails just the same. The room comes back with release() or when the object goes.
class FullFileSystem {
public:
    // `folder` must exist and should be empty: a tmpfs is mounted over it.
    explicit FullFileSystem(const QString& folder);
    ~FullFileSystem();
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    // False when neither way can work here; problem() says why.
    bool isReady() const { return m_problem.isEmpty(); }
    const QString& problem() const { return m_problem; }
    bool isMounted() const { return m_mounted; }

    bool fill();
    void release();

private:
    // Run before main, while the process has one thread: mounts made later stay within the process.
    static bool enterPrivateMountNamespace();
    static inline const bool s_privateMounts = enterPrivateMountNamespace();

    QString m_folder;
    QString m_problem;
    bool m_mounted = false;
    bool m_filled = false;
    struct rlimit m_oldLimit { };
    void (*m_oldHandler)(int) = SIG_DFL;
};
