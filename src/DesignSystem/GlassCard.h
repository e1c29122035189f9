#pragma once

#include <QBoxLayout>
#include <QObject>

class QPainter;
class QWidget;

// The frosted card surface of every card and row, given to a view: a white rounded rectangle whose
// opacity follows the environment's glass surface, a light-to-dark white border and the soft card
// shadow. The view's contents margins become the padding; its layout or painting sits on the card.
class GlassCard : public QObject {
    Q_OBJECT

public:
    static GlassCard* apply(
        QWidget* view, qreal radius, qreal padding, double opacity, bool highlighted = false);

    // The layout of a card's contents: it sits inside the card's padding and adds no margins of its own,
    // whatever the style's default, so the padding is the contents' only inset.
    static QBoxLayout* stack(QWidget* view, QBoxLayout::Direction direction, int spacing);

    // The fill opacity for a surface setting s: opacity × (s × 0.95 + 0.5), at most 0.96, and for a
    // highlighted card 0.2 more, at most 0.97.
    static double fill(double surface, double opacity, bool highlighted);

    qreal radius() const { return m_radius; }
    // The base fill opacity before the surface setting applies.
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    // The fill for the surface the view currently reads from its environment.
    double currentFill() const;

private:
    GlassCard(QWidget* view, qreal radius, double opacity, bool highlighted);

    void paint(QPainter& painter) const;

    QWidget* m_view;
    qreal m_radius;
    double m_opacity;
    bool m_highlighted;
};
