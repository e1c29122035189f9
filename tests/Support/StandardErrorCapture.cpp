#include "StandardErrorCapture.h"

#include <cstdio>
#include <unistd.h>

StandardErrorCapture::StandardErrorCapture()
{
    std::fflush(stderr);
    if (!m_file.open())
        qFatal("Could not make a file for standard error");
    m_savedDescriptor = ::dup(STDERR_FILENO);
    ::dup2(int(m_file.handle()), STDERR_FILENO);
}

StandardErrorCapture::~StandardErrorCapture()
{
    const QByteArray captured = text().toUtf8();
    ::dup2(m_savedDescriptor, STDERR_FILENO);
    ::close(m_savedDescriptor);
    // Nothing more can be done about standard error failing while it is handed back.
    const ssize_t written = ::write(STDERR_FILENO, captured.constData(), size_t(captured.size()));
    Q_UNUSED(written);
}

QString StandardErrorCapture::text()
{
    std::fflush(stderr);
    QFile reader(m_file.fileName());
    if (!reader.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(reader.readAll());
}
