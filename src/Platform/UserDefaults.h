#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The program's settings: a typed key-value store kept in one JSON file. Each value keeps the type it was
// written with, and each reader answers only for its own type: an integer does not read as a real, a
// real does not read as an integer, a text never reads as a number or a Bool. A missing key, or a value of
// another type, reads as absent, so callers fall back to their default.
//
// Every change is one atomic replacement of the file. A file that cannot be read as this store (damaged,
// or written by something else) reads as empty; before the first write it is renamed to
// "<file>.damaged-<time>", so its content is never overwritten silently. Entries of a good file that this
// version cannot read (an unknown type) read as absent but are kept on every write.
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
    void store(const QString& key, const QJsonObject& entry);
    void save();
    bool setDamagedFileAside();

    QString m_filePath;
    QJsonObject m_values;
    bool m_fileNeedsSettingAside = false;
};
