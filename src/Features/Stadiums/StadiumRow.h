#pragma once

#include "Core/Models/APIStadium.h"
#include "DesignSystem/PressableButton.h"

#include <optional>

class IconTile;
class PlainTextLabel;

// A host stadium's card: a tile tinted by its country, its name and place, and its capacity.
class StadiumRow : public PressableButton {
    Q_OBJECT

public:
    explicit StadiumRow(const APIStadium& stadium, QWidget* parent = nullptr);

    const APIStadium& stadium() const { return m_stadium; }
    void setStadium(const APIStadium& stadium);

    // Green for "Mexico", red for "Canada" (exactly so), the theme's accent for any other country.
    static QColor tileTint(const QString& countryEn);
    // The whole number grouped as the user's locale groups digits.
    static QString capacityText(qint64 capacity);

    const IconTile& tile() const { return *m_tile; }
    const PlainTextLabel& name() const { return *m_name; }
    const PlainTextLabel& place() const { return *m_place; }
    // Hidden without a capacity.
    const QWidget& capacityColumn() const { return *m_capacityColumn; }
    const PlainTextLabel& capacity() const { return *m_capacity; }
    const PlainTextLabel& seats() const { return *m_seats; }

private:
    void refresh();

    APIStadium m_stadium;
    IconTile* m_tile;
    PlainTextLabel* m_name;
    PlainTextLabel* m_place;
    QWidget* m_capacityColumn;
    PlainTextLabel* m_capacity;
    PlainTextLabel* m_seats;
};
