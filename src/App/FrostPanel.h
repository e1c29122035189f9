#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// What applyGlass() made of the glass settings; the panel paints from these values.
struct FrostGlassLook {
    qreal frostAlpha = 0.3;
    QColor tintColor; // none until the first applyGlass()
    qreal tintAlpha = 0.0;
    qreal grainAlpha = 0.0;
    bool feathered = false;
    qreal cornerRadius = 0.0;
    qreal borderWidth = 1.0;
    bool shadow = true;
};

// The floating window the whole panel lives in: a frameless tool window kept above other windows and on
// every desktop, showing its one content widget on layered glass. Back to front: the backdrop (the
// compositor's blur behind the window where it offers one), a pale frost, a coloured tint and a noise
// grain, clipped to a rounded rectangle with a thin white border and a shadow. The borderless look
// drops clip, border and shadow and lets the glass fade out towards the window's edges instead.
// Without a compositor the window cannot be see-through, so it draws an opaque frost.
class FrostPanel : public QWidget {
    Q_OBJECT

public:
    // How much of the desktop the window can show through.
    enum class Backdrop {
        Blurred, // a compositor that blurs behind the window on request
        Translucent, // a compositor without blur: the desktop shows through unblurred
        Opaque, // no compositor
    };

    static constexpr int maskDim = 150; // side of the feather image
    static constexpr int maskCap = 20; // band of the feather image that never stretches
    static constexpr int noiseTileSize = 140; // side of the repeated grain tile
    static constexpr int defaultWidth = 388;
    static constexpr int defaultHeight = 760;

    FrostPanel(QWidget* content, qreal cornerRadius, Backdrop backdrop = detectBackdrop());

    static Backdrop detectBackdrop();

    // Strengths are expected in 0...1 and used unclamped; borderless chooses the feathered look.
    void applyGlass(qreal blur, qreal tintHue, qreal tint, qreal grain, bool borderless);
    const FrostGlassLook& glassLook() const { return m_look; }

    Backdrop backdrop() const { return m_backdrop; }
    QWidget* content() const { return m_content; }

    // The glass's place on the screen. The window reaches further by the shadow margin on each side.
    void setPanelGeometry(const QRect& rect);
    QRect panelGeometry() const;
    int shadowMargin() const;

    // The coverage of a rounded square, blurred, that fades the glass towards its edges; null if it could
    // not be made.
    static QImage makeFeatherMask();
    // The grey noise tile of the grain layer; null if it could not be made.
    static QImage makeNoiseTile();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect glassRect() const;
    void reshape();
    QImage composeGlass() const;
    void maskWith(QImage& layer, bool feathered) const;
    static QImage makeShadowTile(qreal cornerRadius, int margin);

    QWidget* m_content;
    qreal m_cornerRadius;
    Backdrop m_backdrop;
    QImage m_feather;
    QImage m_noise;
    QImage m_shadowTile;
    FrostGlassLook m_look;
    mutable QImage m_glassCache;
    bool m_awaitingMap = false;
};
