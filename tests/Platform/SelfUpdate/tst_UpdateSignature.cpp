#include "Platform/SelfUpdate/UpdateFeed.h"
#include "Platform/SelfUpdate/UpdateSignature.h"

#include "UpdateTestPublisher.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return file.fileName();
}

QByteArray signatureOf(const UpdateTestPublisher& publisher, const QString& path)
{
    const QByteArray text = UpdateTestPublisher::run({u"sign"_s, publisher.secretKeyPath(), path}).trimmed();
    return QByteArray::fromBase64(text);
}

} // namespace

// The publisher's tool and the updater's check agree, and each refuses what it must.
class UpdateSignatureTest : public QObject {
    Q_OBJECT

private slots:
    void verifies_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("valid");

        QTest::newRow("as signed") << QString() << true;
        QTest::newRow("one byte changed") << u"tamper"_s << false;
        QTest::newRow("byte appended") << u"append"_s << false;
        QTest::newRow("another key") << u"other key"_s << false;
        QTest::newRow("signature cut") << u"short signature"_s << false;
        QTest::newRow("signature changed") << u"flip signature"_s << false;
        QTest::newRow("public key cut") << u"short key"_s << false;
    }

    void verifies()
    {
        QFETCH(QString, change);
        QFETCH(bool, valid);

        const UpdateTestPublisher publisher;
        QTemporaryDir dir;
        const QByteArray content = QByteArray("archive bytes ").repeated(1000);
        const QString path = writeFile(dir, u"a.tar.xz"_s, content);
        QByteArray signature = signatureOf(publisher, path);
        QCOMPARE(signature.size(), 64);
        QByteArray key = *UpdateSignature::decodePublicKey(publisher.publicKey());

        if (change == u"tamper") {
            QByteArray changed = content;
            changed[500] = char(changed[500] ^ 1);
            writeFile(dir, u"a.tar.xz"_s, changed);
        } else if (change == u"append") {
            writeFile(dir, u"a.tar.xz"_s, content + 'x');
        } else if (change == u"other key") {
            key = *UpdateSignature::decodePublicKey(UpdateTestPublisher().publicKey());
        } else if (change == u"short signature") {
            signature.chop(1);
        } else if (change == u"flip signature") {
            signature[10] = char(signature[10] ^ 0x40);
        } else if (change == u"short key") {
            key.chop(1);
        }
        QCOMPARE(UpdateSignature::verifyFile(path, signature, key), valid);
    }

    void emptyOrMissingFileNeverVerifies()
    {
        const UpdateTestPublisher publisher;
        QTemporaryDir dir;
        const QString path = writeFile(dir, u"a"_s, "x");
        const QByteArray signature = signatureOf(publisher, path);
        const QByteArray key = *UpdateSignature::decodePublicKey(publisher.publicKey());
        QVERIFY(!UpdateSignature::verifyFile(dir.filePath(u"missing"_s), signature, key));
        QVERIFY(!UpdateSignature::verifyFile(writeFile(dir, u"empty"_s, {}), signature, key));
    }

    void decodesPublicKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("32 bytes") << QString::fromLatin1(QByteArray(32, 'k').toBase64()) << true;
        QTest::newRow("surrounding space")
            << u" "_s + QString::fromLatin1(QByteArray(32, 'k').toBase64()) + u"\n"_s << true;
        QTest::newRow("31 bytes") << QString::fromLatin1(QByteArray(31, 'k').toBase64()) << false;
        QTest::newRow("not base64") << u"not a key!"_s << false;
        QTest::newRow("empty") << QString() << false;
    }

    void decodesPublicKeys()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(UpdateSignature::decodePublicKey(text).has_value(), valid);
    }

    void toolKeepsTheSecretKeyPrivate()
    {
        const UpdateTestPublisher publisher;
        QFile key(publisher.secretKeyPath());
        QVERIFY(key.permissions() & QFile::ReadOwner);
        QCOMPARE(
            key.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
            QFileDevice::Permissions());
        QCOMPARE(QString::fromLatin1(UpdateTestPublisher::run({u"public-key"_s, key.fileName()}).trimmed()),
            publisher.publicKey());
        QVERIFY(key.open(QIODevice::ReadOnly));
        const QByteArray before = key.readAll();
        key.close();

        int exitCode = 0;
        UpdateTestPublisher::run({u"keygen"_s, key.fileName()}, &exitCode);
        QVERIFY(exitCode != 0);
        QVERIFY(key.open(QIODevice::ReadOnly));
        QCOMPARE(key.readAll(), before);
        key.close();

        QVERIFY(key.setPermissions(key.permissions() | QFile::ReadOther));
        QTemporaryDir dir;
        UpdateTestPublisher::run({u"sign"_s, key.fileName(), writeFile(dir, u"a"_s, "x")}, &exitCode);
        QVERIFY(exitCode != 0);
    }

    void toolWritesAFeedItem()
    {
        const UpdateTestPublisher publisher;
        QTemporaryDir dir;
        const QString archive = writeFile(dir, u"Brantolle-1.4.0.tar.xz"_s, QByteArray(5000, 'z'));
        const QUrl url(u"https://downloads.example.org/Brantolle-1.4.0.tar.xz"_s);
        const QByteArray item = publisher.item(archive, u"1.4.0"_s, url,
            {u"--display-version"_s, u"1.4 <World Cup> & more"_s, u"--release-notes"_s,
                u"https://example.org/notes"_s});
        QVERIFY(!item.isEmpty());
        const auto items
            = UpdateFeed::readItems(UpdateTestPublisher::feed({item}), QUrl(u"https://example.org/"_s));
        QVERIFY(items && items->size() == 1);
        const UpdateItem& read = items->first();
        QCOMPARE(read.version.text(), u"1.4.0"_s);
        QCOMPARE(read.displayVersion, u"1.4 <World Cup> & more"_s);
        QCOMPARE(read.archiveUrl, url);
        QCOMPARE(read.releaseNotesUrl, QUrl(u"https://example.org/notes"_s));
        QCOMPARE(read.length, 5000u);
        QVERIFY(UpdateSignature::verifyFile(
            archive, read.signature, *UpdateSignature::decodePublicKey(publisher.publicKey())));
    }

    void toolRefusesBadItems_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("url");
        QTest::newRow("insecure address") << u"1.0"_s << u"http://downloads.example.org/a.tar.xz"_s;
        QTest::newRow("not a version") << u"1.0-beta"_s << u"https://downloads.example.org/a.tar.xz"_s;
    }

    void toolRefusesBadItems()
    {
        QFETCH(QString, version);
        QFETCH(QString, url);
        const UpdateTestPublisher publisher;
        QTemporaryDir dir;
        QVERIFY(publisher.item(writeFile(dir, u"a.tar.xz"_s, "x"), version, QUrl(url)).isEmpty());
    }
};

QTEST_GUILESS_MAIN(UpdateSignatureTest)
#include "tst_UpdateSignature.moc"
