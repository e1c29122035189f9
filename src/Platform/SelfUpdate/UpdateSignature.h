#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Ed25519 signatures of update archives (libsodium).
namespace UpdateSignature {

// The 32-byte public key from its base64 text, or nothing when the text is no such key.
std::optional<QByteArray> decodePublicKey(const QString& base64);

// Whether `signature` is the key holder's signature of the file's whole content.
bool verifyFile(const QString& path, const QByteArray& signature, const QByteArray& publicKey);

} // namespace UpdateSignature
