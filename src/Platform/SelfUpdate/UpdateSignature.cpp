/*
 * Decodes Ed25519 public keys and checks a whole file against a detached signature. A key from
 * decodePublicKey already has the size that verifyFile demands.
 */
#include "Platform/SelfUpdate/UpdateSignature.h"

#include <QFile>

#include <sodium.h>

std::optional<QByteArray> UpdateSignature::decodePublicKey(const QString& base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(
        base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_ed25519_PUBLICKEYBYTES)
        return std::nullopt;
    return *decoded;
}

bool UpdateSignature::verifyFile(
    const QString& path, const QByteArray& signature, const QByteArray& publicKey)
{
    // sodium_init() may be called repeatedly and returns 1 when already done, so only a negative
    // result is a failure. The sizes are tested because libsodium takes bare pointers and reads
    // fixed lengths from them.
    if (sodium_init() < 0 || signature.size() != crypto_sign_ed25519_BYTES
        || publicKey.size() != crypto_sign_ed25519_PUBLICKEYBYTES)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return false;
    // Mapped rather than read, so a large archive is not copied into memory.
    const uchar* content = file.map(0, file.size());
    if (!content)
        return false;
    return crypto_sign_ed25519_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
               content, quint64(file.size()), reinterpret_cast<const unsigned char*>(publicKey.constData()))
        == 0;
}
