#pragma once

#include <QAbstractButton>
#include <QColor>

class SpringAnimation;
struct InkPalette;

// A group's letter chip in the standings strip: accent with a white letter while selected, pale
// otherwise. Readers meet a radio button named "Group A".
class GroupChip : public QAbstractButton {
    Q_OBJECT

public:
    explicit GroupChip(const QString& letter, QWidget* parent = nullptr);

    static constexpr int chipSize = 38;
    static constexpr qreal cornerRadius = 12;

    const QString& letter() const { return m_letter; }
    bool isSelected() const { return m_selected; }
    // Animated, the colours cross over on the selection spring (response 0.2 s, damping 0.85).
    void setSelected(bool selected, bool animated = false);
    // 0 drawn as not selected, 1 as selected; between the two while the colours cross over.
    qreal selectionLevel() const { return m_level; }

    struct Look {
        QColor fill;
        QColor letter;
    };
    static Look look(bool selected, const InkPalette& ink);
    // The colours drawn now, on their way to those of the selection.
    Look currentLook() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_letter;
    bool m_selected = false;
    qreal m_level = 0;
    SpringAnimation* m_swap;
};
