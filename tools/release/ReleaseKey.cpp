#include "ReleaseKey.h"

#include "Platform/SelfUpdate/UpdateSignature.h"

#include <QFile>

#include <sodium.h>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr auto secretBytes = crypto_sign_ed25519_SECRETKEYBYTES;

bool writeNewPrivateFile(const QString& path, const QByteArray& content)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    return (::close(fd) == 0) && written;
}

} // namespace

ReleaseKey::ReleaseKey()
    : m_secret(static_cast<unsigned char*>(sodium_malloc(secretBytes)))
    , m_public(crypto_sign_ed25519_PUBLICKEYBYTES, '\0')
{
}

ReleaseKey::ReleaseKey(ReleaseKey&& other) noexcept
    : m_secret(std::exchange(other.m_secret, nullptr))
    , m_public(std::move(other.m_public))
{
}

ReleaseKey::~ReleaseKey()
{
    sodium_free(m_secret);
}

std::optional<ReleaseKey> ReleaseKey::generate(const QString& secretKeyPath, QString* error)
{
    if (sodium_init() < 0) {
        *error = u"libsodium could not be initialised."_s;
        return std::nullopt;
    }
    ReleaseKey key;
    if (!key.m_secret) {
        *error = u"No memory for the secret key."_s;
        return std::nullopt;
    }
    crypto_sign_ed25519_keypair(reinterpret_cast<unsigned char*>(key.m_public.data()), key.m_secret);
    QByteArray encoded
        = QByteArray(reinterpret_cast<const char*>(key.m_secret), secretBytes).toBase64() + '\n';
    const bool written = writeNewPrivateFile(secretKeyPath, encoded);
    sodium_memzero(encoded.data(), size_t(encoded.size()));
    if (!written) {
        *error = u"Could not write the new secret key file %1 (an existing file is never replaced)."_s.arg(
            secretKeyPath);
        return std::nullopt;
    }
    return key;
}

std::optional<ReleaseKey> ReleaseKey::load(const QString& secretKeyPath, QString* error)
{
    if (sodium_init() < 0) {
        *error = u"libsodium could not be initialised."_s;
        return std::nullopt;
    }
    struct stat info { };
    if (::stat(QFile::encodeName(secretKeyPath).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        *error = u"The secret key file %1 does not exist."_s.arg(secretKeyPath);
        return std::nullopt;
    }
    if (info.st_mode & (S_IRWXG | S_IRWXO)) {
        *error = u"The secret key file %1 may be read by others; make it private (chmod 600)."_s.arg(
            secretKeyPath);
        return std::nullopt;
    }
    QFile file(secretKeyPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = u"Could not read %1: %2"_s.arg(secretKeyPath, file.errorString());
        return std::nullopt;
    }
    QByteArray text = file.read(1024);
    auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    sodium_memzero(text.data(), size_t(text.size()));
    if (!decoded || decoded.decoded.size() != qsizetype(secretBytes)) {
        sodium_memzero(decoded.decoded.data(), size_t(decoded.decoded.size()));
        *error = u"%1 holds no Ed25519 secret key."_s.arg(secretKeyPath);
        return std::nullopt;
    }
    ReleaseKey key;
    if (!key.m_secret) {
        sodium_memzero(decoded.decoded.data(), size_t(decoded.decoded.size()));
        *error = u"No memory for the secret key."_s;
        return std::nullopt;
    }
    memcpy(key.m_secret, decoded.decoded.constData(), secretBytes);
    sodium_memzero(decoded.decoded.data(), size_t(decoded.decoded.size()));
    crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char*>(key.m_public.data()), key.m_secret);
    return key;
}

QString ReleaseKey::publicKeyBase64() const
{
    return QString::fromLatin1(m_public.toBase64());
}

std::optional<QString> ReleaseKey::signFile(const QString& path, QString* error) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0) {
        *error = u"Could not read the archive %1."_s.arg(path);
        return std::nullopt;
    }
    const uchar* content = file.map(0, file.size());
    if (!content) {
        *error = u"Could not map the archive %1."_s.arg(path);
        return std::nullopt;
    }
    QByteArray signature(crypto_sign_ed25519_BYTES, '\0');
    crypto_sign_ed25519_detached(
        reinterpret_cast<unsigned char*>(signature.data()), nullptr, content, quint64(file.size()), m_secret);
    file.unmap(const_cast<uchar*>(content));
    file.close();
    // The same check the updater makes, so a release is never published with a signature it refuses.
    if (!UpdateSignature::verifyFile(path, signature, m_public)) {
        *error = u"The new signature of %1 does not verify (did the file change while it was signed?)."_s.arg(
            path);
        return std::nullopt;
    }
    return QString::fromLatin1(signature.toBase64());
}
