#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

// A release's version: whole numbers joined by dots, compared number by number, so "1.10" is above
// "1.9" and "1.2" equals "1.2.0". Anything else ("1.2b", "", "1..2") is not a version.
class UpdateVersion {
public:
    UpdateVersion() = default;
    static std::optional<UpdateVersion> parse(QStringView text);

    // The text it was read from.
    const QString& text() const { return m_text; }

    friend bool operator==(const UpdateVersion& a, const UpdateVersion& b) { return a.m_parts == b.m_parts; }
    friend std::strong_ordering operator<=>(const UpdateVersion& a, const UpdateVersion& b);

private:
    QList<quint64> m_parts; // without trailing zeros, so equal versions have equal parts
    QString m_text = QStringLiteral("0");
};
