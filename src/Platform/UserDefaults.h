#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

// The program's settings: one JSON object of plain values that a person can read and edit. Texts are
// strings, whole numbers and reals are numbers, Bools are true and false, lists of texts are arrays of
// strings. Each reader answers only for its own type: any number reads as a real, and as a whole number
// when it is whole and fits 64 bits (60.0 reads as 60); a text never reads as a number or a Bool; an array
// reads as a list of texts only when every item is a text. A missing key, or a value of another type,
// reads as absent for that key alone, so callers fall back to their default. JSON has no NaN or infinity:
// writing such a real removes the key.
//
// Every change is one atomic replacement of the file (a symbolic link there is replaced, not written
// through), and keeps every key this version does not read. A file that is not a JSON object (damaged,
// or written by something else), is larger than 1 MiB or is not a regular file reads as empty; before
// the first write it is renamed to "<file>.damaged-<time>", so its content is never overwritten
// silently.
//
// Used from the main thread only.
class UserDefaults {
public:
    explicit UserDefaults(QString filePath);

    // $XDG_CONFIG_HOME/brantolle/defaults.json, made on first use.
    static UserDefaults& standard();

    std::optional<QString> string(const QString& key) const;
    std::optional<qint64> integer(const QString& key) const;
    std::optional<double> real(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;
    std::optional<QStringList> stringList(const QString& key) const;

    void set(const QString& key, const QString& value);
    void set(const QString& key, qint64 value);
    void set(const QString& key, double value);
    void set(const QString& key, bool value);
    void set(const QString& key, const QStringList& value);
    // A pointer (a C string literal) would otherwise be taken as a Bool.
    template <typename T> void set(const QString& key, const T* value) = delete;

    void remove(const QString& key);

private:
    void load();
    void store(const QString& key, const QJsonValue& value);
    void save();
    bool setDamagedFileAside();

    QString m_filePath;
    QJsonObject m_values;
    bool m_fileNeedsSettingAside = false;
};
