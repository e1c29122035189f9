#pragma once

#include <QString>
#include <QTemporaryFile>

// Collects what the process writes to standard error while it lives, as a user at a terminal would see
// it, and passes it on to the real standard error when it goes.
class StandardErrorCapture {
public:
    StandardErrorCapture();
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    QString text();

private:
    QTemporaryFile m_file;
    int m_savedDescriptor = -1;
};
