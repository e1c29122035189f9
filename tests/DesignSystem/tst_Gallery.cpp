// Renders every piece of the design system in its main states into PNG files for people to look at.

#include "Core/State/AppModel.h"
#include "Core/Theme/Color.h"
#include "Core/Theme/InkTheme.h"
#include "Core/Theme/Metrics.h"
#include "DesignSystem/AppearStagger.h"
#include "DesignSystem/CircleIconButton.h"
#include "DesignSystem/ContinuousShape.h"
#include "DesignSystem/EmptyHint.h"
#include "DesignSystem/FadingScrollView.h"
#include "DesignSystem/FlagView.h"
#include "DesignSystem/Fonts.h"
#include "DesignSystem/GlassCard.h"
#include "DesignSystem/HueStrip.h"
#include "DesignSystem/IconTile.h"
#include "DesignSystem/MonocleSlider.h"
#include "DesignSystem/PressableButton.h"
#include "DesignSystem/PressableButtonStyle.h"
#include "DesignSystem/SectionCaption.h"
#include "DesignSystem/SectionSwitcher.h"
#include "DesignSystem/SoftCardShadow.h"
#include "DesignSystem/StatusBadge.h"
#include "DesignSystem/ViewEnvironment.h"

#include "LayoutChecks.h"
#include "SampleService.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// A stand-in for the frosted panel: a pale, slightly coloured ground with soft blobs behind the glass.
class Backdrop : public QWidget {
public:
    // The height of 100 is only a start value; showFitted() replaces it once the rows are in. The
    // width given here stays for good, and the pieces are laid out to it.
    explicit Backdrop(int width)
    {
        // Held by its size, not by constraints: the window system takes no size hints here.
        resize(width, 100);
        m_layout = new QVBoxLayout(this);
        m_layout->setSizeConstraint(QLayout::SetNoConstraint);
        m_layout->setContentsMargins(int(Metrics::gutter), 16, int(Metrics::gutter), 24);
        m_layout->setSpacing(12);
        ViewEnvironment::setInk(this, InkTheme::palette());
    }

    // Shown as high as its pieces need at its width (wrapped text makes that depend on the width).
    void showFitted()
    {
        // The height follows the width as soon as one piece in the layout wraps its text; without
        // such a piece the size hint is enough. A row added afterwards does not enlarge the page
        // until this is called again.
        resize(width(), hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height());
        show();
    }

    // Adds a caption and its piece, keeping one stretch as the last layout item. After n rows the
    // layout holds 2n + 1 items: a caption and a piece per row, and the stretch. The old stretch
    // is taken out first, since otherwise the spare height would be shared out between the rows.
    // takeAt() hands the item over to the caller, hence the delete.
    void addRow(const QString& caption, QWidget* piece)
    {
        auto* label = new QLabel(caption);
        label->setTextFormat(Qt::PlainText);
        label->setFont(Fonts::system(10));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(90, 90, 110));
        label->setPalette(palette);
        // The fixed vertical policy holds a caption at the height of its hint, so it takes no
        // share of the spare height.
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Whatever height is left over goes below the last piece.
        if (m_layout->count() > 0)
            delete m_layout->takeAt(m_layout->count() - 1);
        m_layout->addWidget(label);
        // Adding a piece makes it a child of the page, which deletes it in the end. The pointers
        // the tests collect are therefore valid only as long as their page lives.
        m_layout->addWidget(piece);
        m_layout->addStretch();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient ground(0, 0, width(), height());
        ground.setColorAt(0, QColor(226, 232, 242));
        ground.setColorAt(1, QColor(236, 228, 236));
        painter.fillRect(rect(), ground);
        painter.setPen(Qt::NoPen);
        const QColor blobs[]
            = {QColor(140, 180, 255, 90), QColor(255, 170, 190, 80), QColor(160, 230, 200, 80)};
        // The centres run down the diagonal, at 20, 50 and 80 % of the width and 25, 50 and 75 %
        // of the height. On a page 380 wide that is x = 76, 190 and 304, each with a radius of
        // 171, so neighbouring blobs overlap.
        for (int i = 0; i < 3; ++i) {
            QRadialGradient blob(
                QPointF(width() * (0.2 + 0.3 * i), height() * (0.25 + 0.25 * i)), width() * 0.45);
            blob.setColorAt(0, blobs[i]);
            blob.setColorAt(1, Qt::transparent);
            // Filling the whole page is enough: beyond its radius a gradient goes on with its last
            // colour, here transparent, and leaves the ground as it was.
            painter.fillRect(rect(), blob);
        }
    }

private:
    QVBoxLayout* m_layout;
};

// Lines pieces up from the left at their own sizes. The alignment keeps a low piece from being
// stretched to the height of its tallest neighbour, and the stretch at the end takes up the
// remaining width. The holder owns the pieces and has no parent itself until it is put into a
// page.
QWidget* row(std::initializer_list<QWidget*> pieces, int spacing = 10)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* piece : pieces)
        layout->addWidget(piece, 0, Qt::AlignVCenter);
    layout->addStretch();
    return holder;
}

QLabel* text(const QString& content, qreal size, Fonts::Weight weight, const QColor& colour)
{
    auto* label = new QLabel(content);
    // Plain text, so a name containing angle brackets is shown as it is and not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(Fonts::system(size, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// A card as the match list builds one: a tappable glass card with a flag, names and a badge.
PressableButton* matchRow(const Match& match, const QUrl& homeFlag, bool highlighted)
{
    // The scale while held down, which buttons() reads back as 0.96.
    auto* card = new PressableButton(0.96);
    GlassCard::apply(card, Metrics::cardRadius, Metrics::cardPadding, 0.52, highlighted);
    QBoxLayout* layout = GlassCard::stack(card, QBoxLayout::LeftToRight, 6);
    auto* flag = new FlagView(30);
    // Callers without an address pass {}, which becomes an empty QUrl and not a missing one. The
    // view then holds an address it refuses to fetch and ends in the failed phase, which draws the
    // same placeholder as no address at all.
    flag->setFlag(homeFlag, match.homeFlagEmoji);
    auto* away = new FlagView(30);
    away->setFlag(std::nullopt, match.awayFlagEmoji);
    auto* badge = new StatusBadge;
    layout->addWidget(flag);
    layout->addWidget(
        text(match.homeTeam + u" – "_s + match.awayTeam, 13, Fonts::Weight::semibold, InkTheme::primary()));
    // Everything added after this stretch, the badge and the away flag, moves to the right edge of
    // the card.
    layout->addStretch();
    layout->addWidget(badge);
    layout->addWidget(away);
    badge->setMatch(match);
    return card;
}

// Builds a match with fixed flags and kickoff label. The id is made of the two names, so matches
// with the same names share it, as the two cards in buttons() do. The minute is 67 whatever the
// status, and it is the figure the live badge is expected to show.
Match sample(MatchStatus status, const QString& home, const QString& away)
{
    Match match;
    match.id = home + away;
    match.homeTeam = home;
    match.awayTeam = away;
    match.homeFlagEmoji = u"🇲🇽"_s;
    match.awayFlagEmoji = u"🇿🇦"_s;
    match.kickoffLabel = u"18:00"_s;
    match.status = status;
    match.minute = 67;
    return match;
}

} // namespace

class GalleryTest : public QObject {
    Q_OBJECT

private slots:
    // Turns any warning logged during a test into a failure. Qt Test forgets the pattern after
    // each test function, so it has to be set in init() and not once in initTestCase().
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    void initTestCase()
    {
        QVERIFY(m_service.start());
        m_folder = QString::fromUtf8(BRANTOLLE_GALLERY_DIR);
        // mkpath() also succeeds when the folder is already there, so repeated runs write into the
        // same place.
        QVERIFY(QDir().mkpath(m_folder));
        // Has to come before the first page is built, because the tests read the ink colours while
        // they create their labels and icons.
        InkTheme::apply(0.58, 0.10);
    }

    void cards()
    {
        Backdrop page(380);
        QList<std::pair<QWidget*, double>> surfaces;
        // The same card over three surface values, each kept beside its card so that the expected
        // fill can be worked out after the page has been shown.
        for (const double surface : {0.0, 0.62, 1.0}) {
            auto* card = new QWidget;
            GlassCard::apply(card, Metrics::cardRadius, Metrics::cardPadding, 0.52);
            ViewEnvironment::setGlassSurface(card, surface);
            QBoxLayout* layout = GlassCard::stack(card, QBoxLayout::TopToBottom, 0);
            surfaces.append({card, surface});
            layout->addWidget(
                text(u"Mexico – South Africa"_s, 13, Fonts::Weight::semibold, InkTheme::primary()));
            layout->addWidget(
                text(u"Estadio Azteca · Mexico City"_s, 11, Fonts::Weight::regular, InkTheme::secondary()));
            page.addRow(u"glass card, opacity 0.52, surface %1"_s.arg(surface), card);
        }
        // This card gets no surface of its own, so it shows the default one; the fill check at the
        // end relies on that.
        auto* live = new QWidget;
        GlassCard::apply(live, Metrics::cardRadius, Metrics::cardPadding, 0.52, true);
        QBoxLayout* liveLayout = GlassCard::stack(live, QBoxLayout::TopToBottom, 0);
        liveLayout->addWidget(
            text(u"Highlighted (live) card"_s, 13, Fonts::Weight::semibold, InkTheme::primary()));
        page.addRow(u"highlighted"_s, live);

        page.addRow(u"icon tiles 36 / 32 / 28"_s,
            row({new IconTile(u"sportscourt.fill"_s, InkTheme::accent(), 36),
                new IconTile(u"soccerball"_s, Color::qualGreen(), 36),
                new IconTile(u"flag.checkered"_s, InkTheme::secondary(), 36),
                new IconTile(u"bell.fill"_s, InkTheme::accent(), 32),
                new IconTile(u"drop.fill"_s, QColor(0, 122, 255), 32),
                new IconTile(u"paintpalette.fill"_s, HueStrip::colorFor(0.58), 28)}));
        // A chip with the soft shadow alone, as the date pills and group chips wear it.
        auto* chip = new QLabel(u"Thu 11"_s);
        chip->setTextFormat(Qt::PlainText);
        chip->setFont(Fonts::system(12, Fonts::Weight::semibold));
        chip->setAlignment(Qt::AlignCenter);
        chip->setFixedSize(64, 40);
        chip->setStyleSheet(u"background: rgba(255, 255, 255, 0.7); border-radius: 14px;"_s);
        // The caster repeats the look of the chip: radius 14 and opacity 0.7 are the values in its
        // style sheet. If one of them changes, the other has to follow, or the shadow no longer
        // fits the shape above it.
        SoftCardShadow::apply(chip, [](const QRectF& bounds) {
            return Compositing::Caster {ContinuousShape::roundedRect(bounds, 14), 0.7};
        });
        page.addRow(u"soft card shadow on its own"_s, row({chip}));

        // Pieces with shadows of their own inside a card: a shadow lies on the card it is cast on.
        auto* nested = new QWidget;
        // Padding 12 here instead of Metrics::cardPadding, which is why the insets of this card
        // are compared with 12 and those of the others with 14.
        GlassCard::apply(nested, 18, 12, 0.6);
        QBoxLayout* nestedLayout = GlassCard::stack(nested, QBoxLayout::LeftToRight, 6);
        nestedLayout->addWidget(new IconTile(u"mappin.and.ellipse"_s, InkTheme::accent(), 32));
        nestedLayout->addWidget(
            text(u"City · Mexico City"_s, 13, Fonts::Weight::semibold, InkTheme::primary()));
        nestedLayout->addStretch();
        nestedLayout->addWidget(new CircleIconButton(u"star"_s, InkTheme::accent(), {}));
        page.addRow(u"card holding a tile and a round button"_s, nested);
        page.addRow(u"section caption"_s, new SectionCaption(u"Matches at this venue"_s));
        page.addRow(u"empty hint"_s,
            new EmptyHint(u"calendar.badge.exclamationmark"_s, u"No matches on this date."_s));
        page.addRow(u"empty hint, long message"_s,
            new EmptyHint(u"star"_s,
                u"No favorite teams yet. Tap the star on any team to follow them — their matches pin to the "
                u"top of "
                "fixtures, and you can turn on match alerts."_s));
        // Saved before the checks: saving fits and shows the page, which gives the pieces the
        // sizes compared below, and the picture is there to look at even when a check fails.
        save(page, u"cards"_s);

        // Each card holds its contents its padding inside every edge; the hints are as high as their
        // messages need; the fill follows the surface: 0.52 × (s × 0.95 + 0.5), 0.2 more when live.
        for (const auto& [card, surface] : surfaces) {
            QCOMPARE(LayoutChecks::contentInsets(*card), QMargins(14, 14, 14, 14));
            // For the surfaces 0, 0.62 and 1 the fill comes to 0.26, 0.566 and 0.754, so none of
            // them reaches the cap of 0.96.
            QCOMPARE(card->findChild<GlassCard*>()->currentFill(), qMin(0.52 * (surface * 0.95 + 0.5), 0.96));
        }
        QCOMPARE(LayoutChecks::contentInsets(*live), QMargins(14, 14, 14, 14));
        // The factor 1.089 is 0.62 × 0.95 + 0.5, so the default surface is expected to be 0.62.
        // The fill is then 0.566 + 0.2 = 0.766, below the cap of 0.97 for highlighted cards.
        QCOMPARE(live->findChild<GlassCard*>()->currentFill(), qMin(0.52 * 1.089 + 0.2, 0.97));
        QCOMPARE(LayoutChecks::contentInsets(*nested), QMargins(12, 12, 12, 12));
        VERIFY_NO_FAULT(LayoutChecks::hints(page));
        const QList<EmptyHint*> hints = page.findChildren<EmptyHint*>();
        QCOMPARE(hints.size(), 2);
        // The first hint has the short message and the last one the long message, which wraps at
        // this width. Equal heights would mean that the wrapped lines got no room.
        QVERIFY(hints.last()->height() > hints.first()->height());
        for (const IconTile* tile : page.findChildren<IconTile*>())
            QVERIFY(tile->width() == 36 || tile->width() == 32 || tile->width() == 28);
    }

    void buttons()
    {
        Backdrop page(380);
        auto* normal = matchRow(sample(MatchStatus::scheduled, u"Mexico"_s, u"South Africa"_s), {}, false);
        // Built exactly like the card above, so any difference between the two in the picture
        // comes from the press alone.
        auto* pressed = matchRow(sample(MatchStatus::scheduled, u"Mexico"_s, u"South Africa"_s), {}, false);
        page.addRow(u"tappable card"_s, normal);
        page.addRow(u"tappable card, pressed (96 %, 90 % opacity)"_s, pressed);
        auto* back = new CircleIconButton(u"chevron.left"_s, InkTheme::secondary(), {});
        auto* settings = new CircleIconButton(u"gearshape.fill"_s, InkTheme::secondary(), {});
        auto* refresh = new CircleIconButton(u"arrow.clockwise"_s, InkTheme::accent(), {});
        auto* held = new CircleIconButton(u"arrow.clockwise"_s, InkTheme::accent(), {});
        page.addRow(u"round icon buttons (last one pressed)"_s, row({back, settings, refresh, held}, 2));
        // The page is fitted and exposed before the presses, since the point to press is taken
        // from the laid-out size of the card.
        page.showFitted();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTest::mousePress(pressed, Qt::LeftButton, {}, pressed->rect().center());
        // The middle of the drawn circle, which is 32 across and starts at the top left corner of
        // the 40 by 40 button.
        QTest::mousePress(held, Qt::LeftButton, {}, QPoint(16, 16));
        // Gives the press animation time to finish; the checks below expect the end values 0.96
        // and 0.9, not something on the way there.
        QTest::qWait(600);
        save(page, u"buttons"_s);
        // Held down: drawn at 96 % and 90 % opacity; let go or never pressed: whole.
        QCOMPARE(pressed->findChild<PressableButtonStyle*>()->scale(), 0.96);
        QCOMPARE(pressed->findChild<PressableButtonStyle*>()->opacity(), 0.9);
        QCOMPARE(normal->findChild<PressableButtonStyle*>()->scale(), 1.0);
        QCOMPARE(LayoutChecks::contentInsets(*normal), QMargins(14, 14, 14, 14));
        for (const CircleIconButton* button : {back, settings, refresh, held}) {
            QCOMPARE(button->size(), QSize(40, 40));
            // The button is 8 points larger than its circle, all of it to the right and below.
            QCOMPARE(button->circleRect(), QRectF(0, 0, 32, 32));
        }
        QCOMPARE(held->findChild<PressableButtonStyle*>()->scale(), 0.96);
        // Each press is matched by a release before the page goes away, so no mouse button stays
        // down for the tests that follow.
        QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressed->rect().center());
        QTest::mouseRelease(held, Qt::LeftButton, {}, QPoint(16, 16));
    }

    void stagger()
    {
        Backdrop page(380);
        auto* list = new QWidget;
        auto* layout = new QVBoxLayout(list);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(int(Metrics::rowSpacing));
        for (int i = 0; i < 10; ++i) {
            auto* card = matchRow(sample(MatchStatus::scheduled, u"Row %1"_s.arg(i), u"Team"_s), {}, false);
            layout->addWidget(card);
            // The index sets the turn of the row: counted from the start of the first row, row 3
            // begins after 0.12 s and row 4 after 0.16 s. A picture taken at 0.15 s would thus
            // catch four rows on their way, though saving takes some time of its own.
            AppearStagger::apply(card, i);
        }
        page.addRow(u"appear stagger, 0.15 s after showing"_s, list);
        page.showFitted();
        QTest::qWait(150);
        save(page, u"stagger"_s);
        // Rows start 0.04 s apart: each is no further on than the one before it and the first is on its
        // way, however long the wait took.
        const QList<PressableButton*> rows = list->findChildren<PressableButton*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(rows.size(), 10);
        // The rows are found in the order they were added, so position i here is the index given
        // to AppearStagger::apply().
        const auto progress = [&rows](int i) { return rows.at(i)->findChild<AppearStagger*>()->progress(); };
        QVERIFY(progress(0) > 0);
        for (int i = 1; i < rows.size(); ++i)
            QVERIFY2(progress(i) <= progress(i - 1), qPrintable(QString::number(i)));
    }

    void scrollView()
    {
        Backdrop page(380);
        QList<FadingScrollView*> views;
        // The last offset lies far beyond any content on purpose: the view has to stop at its end,
        // which the edge check below confirms.
        for (int offset : {0, 300, 100000}) {
            auto* view = new FadingScrollView(Qt::Vertical, 18);
            view->setFixedHeight(200);
            auto* content = new QWidget;
            auto* layout = new QVBoxLayout(content);
            layout->setContentsMargins(0, 4, 0, 10);
            layout->setSpacing(int(Metrics::rowSpacing));
            // Twelve rows make the content high enough for the middle case. At offset 300 a view
            // 200 high reaches down to 500, and the rows alone are at least 12 × 48 = 576 high,
            // each being a 20-point flag between two paddings of 14.
            for (int i = 0; i < 12; ++i)
                layout->addWidget(matchRow(sample(i % 3 == 0 ? MatchStatus::inPlay : MatchStatus::finished,
                                               u"Team %1"_s.arg(i), u"Other"_s),
                    {}, i % 3 == 0));
            view->setContent(content);
            // Keeps the offset with its view until the page has been laid out; the loop after
            // showing reads it back.
            view->setProperty("offset", offset);
            views.append(view);
            page.addRow(offset == 0 ? u"fading scroll view at the top"_s
                    : offset == 300 ? u"scrolled into the middle: both ends fade"_s
                                    : u"at the end"_s,
                view);
        }
        page.showFitted();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Scrolling waits until the page is shown, because how far a view can scroll depends on
        // the laid-out height of its content.
        for (FadingScrollView* view : views)
            view->setOffset(view->property("offset").toInt());
        // An end fades over 18 points while more content lies beyond it, once the fades have slid in.
        const QList<std::pair<bool, bool>> edges {{true, false}, {false, false}, {false, true}};
        // The edges must be right at once, but the fades are animated and so are waited for. The
        // first view, for example, is at its start and not at its end: its start fade settles at 0
        // and its end fade at 18, the length given to the constructor.
        for (qsizetype i = 0; i < views.size(); ++i) {
            QCOMPARE(views.at(i)->edges().atStart, edges.at(i).first);
            QCOMPARE(views.at(i)->edges().atEnd, edges.at(i).second);
            QTRY_COMPARE(views.at(i)->startFade(), edges.at(i).first ? 0.0 : 18.0);
            QTRY_COMPARE(views.at(i)->endFade(), edges.at(i).second ? 0.0 : 18.0);
            // The content is exactly as wide as the viewport, so nothing is cut off at the sides
            // of a vertical view.
            QCOMPARE(views.at(i)->content()->width(), views.at(i)->viewport()->width());
        }
        // Saved last, when the fades have settled, so the picture shows them at full length.
        save(page, u"scrollview"_s);
    }

    void flagsAndBadges()
    {
        Backdrop page(380);
        const QUrl mexico(m_service.baseUrl() + u"/flags/mx.png"_s);
        QList<FlagView*> loading;
        // Makes a flag and remembers it only if it has an address. A flag without one never
        // reaches the loaded or failed phase, and waiting for it below would run into the timeout.
        const auto flag = [&loading](qreal width, const std::optional<QUrl>& url, const QString& emoji) {
            auto* view = new FlagView(width);
            view->setFlag(url, emoji);
            if (url)
                loading.append(view);
            return view;
        };
        page.addRow(u"flag loaded: 22, 30, 66"_s,
            row({flag(22, mexico, {}), flag(30, mexico, {}), flag(66, mexico, {})}));
        page.addRow(u"flag placeholder with emoji: 22, 30, 66"_s,
            row({flag(22, std::nullopt, u"🇯🇵"_s), flag(30, std::nullopt, u"🇯🇵"_s),
                flag(66, std::nullopt, u"🇯🇵"_s)}));
        page.addRow(u"flag placeholder without emoji, and a failed load"_s,
            row({flag(22, std::nullopt, {}), flag(30, std::nullopt, {}), flag(66, std::nullopt, {}),
                flag(66, QUrl(m_service.baseUrl() + u"/flags/zz.png"_s), {})}));

        const auto badge = [](const Match& match) {
            auto* view = new StatusBadge;
            view->setMatch(match);
            return view;
        };
        Match clock = sample(MatchStatus::inPlay, {}, {});
        clock.liveClock = u"45'+2'"_s;
        // The scheduled badge shows nothing, so it stands between two brackets that make its empty
        // place visible in the picture.
        auto* scheduled = new QWidget;
        auto* scheduledLayout = new QHBoxLayout(scheduled);
        scheduledLayout->setContentsMargins(0, 0, 0, 0);
        scheduledLayout->addWidget(text(u"["_s, 11, Fonts::Weight::regular, InkTheme::tertiary()));
        scheduledLayout->addWidget(badge(sample(MatchStatus::scheduled, {}, {})));
        scheduledLayout->addWidget(text(u"]"_s, 11, Fonts::Weight::regular, InkTheme::tertiary()));
        page.addRow(u"badges: scheduled (nothing), live 67', live clock, half time, finished"_s,
            row({scheduled, badge(sample(MatchStatus::inPlay, {}, {})), badge(clock),
                badge(sample(MatchStatus::halfTime, {}, {})), badge(sample(MatchStatus::finished, {}, {}))}));
        page.addRow(u"match rows: live (highlighted), half time, finished"_s,
            matchRow(sample(MatchStatus::inPlay, u"Mexico"_s, u"South Africa"_s), mexico, true));
        page.addRow(QString(), matchRow(sample(MatchStatus::halfTime, u"Korea"_s, u"Czechia"_s), {}, false));
        page.addRow(QString(), matchRow(sample(MatchStatus::finished, u"Canada"_s, u"Japan"_s), {}, false));
        // Must come before the wait: a flag fetches nothing until it is shown.
        page.showFitted();
        for (FlagView* view : loading)
            QTRY_VERIFY(view->phase() == FlagView::Phase::loaded || view->phase() == FlagView::Phase::failed);
        // The phase changes to loaded before the image has faded in, so a picture taken at once
        // would show pale flags.
        QTest::qWait(300);
        save(page, u"flags-and-badges"_s);
        // Height round(width × 2 / 3); the good address loads, the bad one ends in the placeholder.
        for (const FlagView* view : page.findChildren<FlagView*>()) {
            // This goes through every flag on the page, including the 30-point ones inside the
            // match rows.
            QCOMPARE(view->size(), QSize(int(view->width()), FlagView::heightFor(view->width())));
            QVERIFY(view->width() == 22 || view->width() == 30 || view->width() == 66);
        }
        QCOMPARE(FlagView::heightFor(22), 15);
        QCOMPARE(FlagView::heightFor(30), 20);
        QCOMPARE(FlagView::heightFor(66), 44);
        // The outcome is told from the address: zz.png is the one the service does not deliver.
        for (const FlagView* view : loading)
            QCOMPARE(view->phase(),
                view->url()->path().endsWith(u"zz.png"_s) ? FlagView::Phase::failed
                                                          : FlagView::Phase::loaded);
        const StatusBadge* none = scheduled->findChild<StatusBadge*>();
        // Before kickoff the badge shows nothing and takes no room.
        QVERIFY(!none->isVisibleTo(&page) || none->width() == 0);
    }

    void sliders()
    {
        Backdrop page(380);
        QList<MonocleSlider*> sliders;
        for (const double value : {0.0, 0.5, 1.0}) {
            auto* slider = new MonocleSlider(QColor(0, 122, 255), 26);
            slider->setValue(value);
            page.addRow(u"monocle slider, 26 ticks, value %1"_s.arg(value), slider);
            sliders.append(slider);
        }
        // Drawn for the picture only; it is left out of the list, so no check below covers it.
        auto* tinted = new MonocleSlider(HueStrip::colorFor(0.9), 26);
        tinted->setValue(0.3);
        page.addRow(u"monocle slider in the tint row's colour, 0.3"_s, tinted);
        QList<HueStrip*> strips;
        for (const double hue : {0.0, 0.58, 1.0}) {
            auto* strip = new HueStrip;
            strip->setValue(hue);
            page.addRow(u"hue strip at %1"_s.arg(hue), strip);
            strips.append(strip);
        }
        save(page, u"sliders"_s);
        // The 7 by 20 knob travels the width less its own, centred in the 24-point control; the hue
        // strip's 18-point knob travels the width less 18, in a control 22 high.
        for (const MonocleSlider* slider : sliders) {
            QCOMPARE(slider->height(), 24);
            // The knob sits 2 points down because (24 - 20) / 2 = 2. On a slider 107 wide it has
            // 100 points to travel, so the value 0.5 puts its left edge at 50.
            QCOMPARE(MonocleSlider::knobRect(slider->value(), slider->width()),
                QRectF(slider->value() * (slider->width() - 7), 2, 7, 20));
        }
        for (const HueStrip* strip : strips) {
            QCOMPARE(strip->height(), 22);
            // This knob sits at the top of its control, with 4 points left below it. On a strip
            // 118 wide the hue 0.58 puts its left edge at 58.
            QCOMPARE(strip->knobRect(), QRectF((strip->width() - 18) * strip->value(), 0, 18, 18));
        }
    }

    void switcher()
    {
        Backdrop page(380);
        QList<SectionSwitcher*> switchers;
        for (int index = 0; index < 5; ++index) {
            auto* view = new SectionSwitcher(SectionSwitcher::sectionTabs());
            // Passing false places the highlight at once; the slide is left to the switcher
            // further down.
            view->setCurrentIndex(index, false);
            page.addRow(
                u"section switcher, %1 selected"_s.arg(SectionSwitcher::sectionTabs()[index].toolTip), view);
            switchers.append(view);
        }
        auto* sliding = new SectionSwitcher(SectionSwitcher::sectionTabs());
        page.addRow(u"highlight sliding from Fixtures to Favorites"_s, sliding);
        auto* pressed = new SectionSwitcher(SectionSwitcher::sectionTabs());
        pressed->setCurrentIndex(1, false);
        page.addRow(u"Standings tab held down"_s, pressed);
        AppModel model;
        auto* bound = new SectionSwitcher(model);
        // Changed only after the switcher was built, so the check for index 2 shows that it
        // follows the model and does not just read it once.
        model.setSection(AppModel::Section::teams);
        page.addRow(u"bound to the model (teams)"_s, bound);
        page.showFitted();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Lets the switchers come to rest before the press and the slide begin, so only those two
        // are in motion in the picture.
        QTest::qWait(400);
        QTest::mousePress(pressed->tabButton(1), Qt::LeftButton);
        // The slide starts from the first tab, the one selected in a new switcher. The picture is
        // taken about 90 ms later, and isSliding() is still expected to be true after saving, so
        // slow steps must not be added in between.
        sliding->setCurrentIndex(4);
        QTest::qWait(90);
        save(page, u"switcher"_s);
        // Five tabs 38 high and 4 apart inside 5 points of padding; the highlight on the chosen tab.
        for (int index = 0; index < 5; ++index) {
            const SectionSwitcher& view = *switchers.at(index);
            QCOMPARE(view.height(), 5 + 38 + 5);
            // Two paddings of 5 and four gaps of 4 leave the rest to five equal tabs. At a width
            // of 346 that is 320 / 5 = 64 per tab, and the highlight for index 2 starts at 5 + 2 ×
            // 68 = 141.
            const qreal tab = (view.width() - 2 * 5 - 4 * 4) / 5.0;
            QCOMPARE(view.highlightRect(), QRectF(5 + index * (tab + 4), 5, tab, 38));
        }
        QCOMPARE(bound->currentIndex(), 2);
        QVERIFY(sliding->isSliding());
        QTest::mouseRelease(pressed->tabButton(1), Qt::LeftButton);
    }

private:
    // Fits and shows the page, waits until it is on screen and writes what it draws to a PNG file
    // in the gallery folder. Tests that have already shown their page may call it too: the fitted
    // height comes out the same.
    void save(Backdrop& page, const QString& name)
    {
        page.showFitted();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QImage image = page.grab().toImage();
        QVERIFY(!image.isNull());
        // A grab is measured in device pixels, so a page of 380 by 500 gives an image of 760 by
        // 1000 at a ratio of 2.
        QCOMPARE(image.size(), page.size() * page.devicePixelRatio());
        const QString path = m_folder + u"/"_s + name + u".png"_s;
        QVERIFY2(image.save(path), qPrintable(path));
    }

    SampleService m_service;
    // Set in initTestCase() and only read afterwards, by save().
    QString m_folder;
};

QTEST_MAIN(GalleryTest)
#include "tst_Gallery.moc"
