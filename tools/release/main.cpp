// brantolle-release: the publisher's side of the updater. Makes the key pair, signs a release archive
// and writes the archive's item for the update feed.
#include "ReleaseItem.h"
#include "ReleaseKey.h"

#include "Platform/SelfUpdate/UpdateAddress.h"
#include "Platform/SelfUpdate/UpdateVersion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr auto usage = R"(Usage:
  brantolle-release keygen SECRET_KEY_FILE
      Makes a new key pair, writes the secret key to a new private file and prints the public key
      (the bundle info's "UpdatePublicKey").
  brantolle-release public-key SECRET_KEY_FILE
      Prints the public key of a secret key file.
  brantolle-release sign SECRET_KEY_FILE ARCHIVE
      Prints the base64 Ed25519 signature of the archive.
  brantolle-release item SECRET_KEY_FILE ARCHIVE --version VERSION --url ADDRESS
                    [--display-version TEXT] [--release-notes ADDRESS]
      Signs the archive and prints its <item> for the update feed.
The archive is a tar file (plain, .gz or .xz) holding the bundle: bin/, share/brantolle/Info.json, ...
)";

int failWith(const QString& message)
{
    QTextStream(stderr) << "brantolle-release: " << message << '\n';
    return 1;
}

QString mimeTypeOf(const QString& archive)
{
    if (archive.endsWith(u".xz"_s))
        return u"application/x-xz"_s;
    if (archive.endsWith(u".gz"_s) || archive.endsWith(u".tgz"_s))
        return u"application/gzip"_s;
    return u"application/x-tar"_s;
}

int printItem(const ReleaseKey& key, const QString& archive, const QStringList& arguments)
{
    QCommandLineParser options;
    const QCommandLineOption version(u"version"_s, u"The release's version."_s, u"VERSION"_s);
    const QCommandLineOption display(u"display-version"_s, u"The version shown to users."_s, u"TEXT"_s);
    const QCommandLineOption url(u"url"_s, u"Where the archive is published."_s, u"ADDRESS"_s);
    const QCommandLineOption notes(
        u"release-notes"_s, u"Where the release notes are published."_s, u"ADDRESS"_s);
    options.addOptions({version, display, url, notes});
    if (!options.parse(arguments))
        return failWith(options.errorText());
    if (!UpdateVersion::parse(options.value(version)))
        return failWith(u"--version needs whole numbers joined by dots, such as 1.4.0."_s);
    ReleaseItem item;
    item.version = options.value(version);
    item.displayVersion = options.value(display);
    item.archiveUrl = QUrl(options.value(url), QUrl::StrictMode);
    if (!UpdateAddress::isAllowed(item.archiveUrl))
        return failWith(u"--url needs an https address (plain http only for a loopback address)."_s);
    if (options.isSet(notes)) {
        item.releaseNotesUrl = QUrl(options.value(notes), QUrl::StrictMode);
        if (!UpdateAddress::isAllowed(item.releaseNotesUrl))
            return failWith(u"--release-notes needs an https address."_s);
    }
    QString error;
    const auto signature = key.signFile(archive, &error);
    if (!signature)
        return failWith(error);
    item.signature = *signature;
    item.length = QFileInfo(archive).size();
    item.mimeType = mimeTypeOf(archive);
    QTextStream(stdout) << item.toXml();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString command = arguments.value(1);
    const QString keyPath = arguments.value(2);
    if (keyPath.isEmpty()
        || !QStringList {u"keygen"_s, u"public-key"_s, u"sign"_s, u"item"_s}.contains(command)) {
        QTextStream(stderr) << usage;
        return 2;
    }

    QString error;
    const auto key
        = command == u"keygen"_s ? ReleaseKey::generate(keyPath, &error) : ReleaseKey::load(keyPath, &error);
    if (!key)
        return failWith(error);
    if (command == u"keygen"_s || command == u"public-key"_s) {
        QTextStream(stdout) << key->publicKeyBase64() << '\n';
        return 0;
    }

    const QString archive = arguments.value(3);
    if (archive.isEmpty()) {
        QTextStream(stderr) << usage;
        return 2;
    }
    if (command == u"sign"_s) {
        const auto signature = key->signFile(archive, &error);
        if (!signature)
            return failWith(error);
        QTextStream(stdout) << *signature << '\n';
        return 0;
    }
    // QCommandLineParser skips the first argument as the program name.
    return printItem(*key, archive, QStringList {arguments.first()} + arguments.mid(4));
}
