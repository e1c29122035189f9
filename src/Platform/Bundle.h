#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The application's bundle info: a JSON object of settings shipped with the program
// (share/brantolle/Info.json beside the executable's bin/ folder, or the file named by
// BRANTOLLE_INFO_FILE). A missing file or key reads as absent, so callers use their default.
class Bundle {
public:
    explicit Bundle(const QString& infoFilePath);

    // The bundle of the running program, loaded once.
    static const Bundle& main();
    static QString mainInfoFilePath();

    // The key's value when it is a JSON string; absent for a missing key or another type.
    std::optional<QString> string(const QString& key) const;

private:
    QJsonObject m_info;
};
