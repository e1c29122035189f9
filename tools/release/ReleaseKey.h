#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The publisher's Ed25519 key pair. The secret key lives in a file of its own (base64 text, readable
// by its owner only); the public key goes into the bundle info as "UpdatePublicKey".
class ReleaseKey {
public:
    ReleaseKey(const ReleaseKey&) = delete;
    ReleaseKey& operator=(const ReleaseKey&) = delete;
    ReleaseKey(ReleaseKey&& other) noexcept;
    ~ReleaseKey();

    // Makes a new key pair and writes its secret key to a new file; refuses to replace a file.
    static std::optional<ReleaseKey> generate(const QString& secretKeyPath, QString* error);
    // Reads a secret key file; refuses one that others may read.
    static std::optional<ReleaseKey> load(const QString& secretKeyPath, QString* error);

    QString publicKeyBase64() const;
    // The base64 signature of the file's whole content, checked against the public key before it is given.
    std::optional<QString> signFile(const QString& path, QString* error) const;

private:
    ReleaseKey();

    unsigned char* m_secret; // in libsodium's guarded memory
    QByteArray m_public;
};
