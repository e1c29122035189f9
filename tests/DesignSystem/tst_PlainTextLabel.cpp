#include "DesignSystem/Fonts.h"
#include "DesignSystem/PlainTextLabel.h"
#include "DesignSystem/ViewEnvironment.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

QFont labelFont()
{
    return Fonts::system(12);
}

// A width that just holds the given text on one line; none for room to spare.
qreal widthFor(const QString& fitting)
{
    return fitting.isEmpty() ? 2000 : std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(fitting)) + 1;
}

} // namespace

class PlainTextLabelTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(u".*"_s)); }

    void laysOutLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lineLimit");
        QTest::addColumn<QString>("fitting");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("truncated");

        const QString words = u"alpha beta gamma"_s;
        QTest::newRow("fits") << words << 0 << QString() << QStringList {words} << false;
        QTest::newRow("wraps at words")
            << words << 0 << u"alpha beta"_s << QStringList {u"alpha beta"_s, u"gamma"_s} << false;
        QTest::newRow("a limit that holds it")
            << words << 2 << u"alpha beta"_s << QStringList {u"alpha beta"_s, u"gamma"_s} << false;
        QTest::newRow("a line break starts a line")
            << u"alpha\nbeta"_s << 0 << QString() << QStringList {u"alpha"_s, u"beta"_s} << false;
        QTest::newRow("one line joins line breaks")
            << u"alpha\nbeta"_s << 1 << QString() << QStringList {u"alpha beta"_s} << false;
        QTest::newRow("markup stays text")
            << u"<b>alpha</b> &amp;"_s << 0 << QString() << QStringList {u"<b>alpha</b> &amp;"_s} << false;
    }

    void laysOutLines()
    {
        QFETCH(QString, text);
        QFETCH(int, lineLimit);
        QFETCH(QString, fitting);
        QFETCH(QStringList, lines);
        QFETCH(bool, truncated);
        PlainTextLabel label(labelFont(), Inks::fixed(Qt::black));
        label.setLineLimit(lineLimit);
        label.setText(text);
        const PlainTextLabel::Layout layout = label.layoutFor(widthFor(fitting));
        QCOMPARE(layout.lines, lines);
        QCOMPARE(layout.truncated, truncated);
        QCOMPARE(layout.scale, 1.0);
    }

    // The last line a limit allows takes the rest of the text, cut at the width with an ellipsis.
    void cutsAtTheLimit_data()
    {
        QTest::addColumn<int>("lineLimit");
        QTest::addColumn<QString>("fitting");
        QTest::newRow("one line") << 1 << u"alpha beta"_s;
        QTest::newRow("two lines") << 2 << u"alpha beta"_s;
        QTest::newRow("two lines, narrower than a word") << 2 << u"alp"_s;
    }

    void cutsAtTheLimit()
    {
        QFETCH(int, lineLimit);
        QFETCH(QString, fitting);
        PlainTextLabel label(labelFont(), Inks::fixed(Qt::black));
        label.setLineLimit(lineLimit);
        label.setText(u"alpha beta gamma delta epsilon zeta eta theta"_s);
        const qreal width = widthFor(fitting);
        const PlainTextLabel::Layout layout = label.layoutFor(width);
        QCOMPARE(layout.lines.size(), lineLimit);
        QVERIFY(layout.truncated);
        QVERIFY(layout.lines.last().endsWith(u'…'));
        const QFontMetricsF metrics(labelFont());
        for (const QString& line : layout.lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
    }

    // In a layout, wrapped text gets the height its lines need at the width it is given.
    void heightFollowsTheWidth_data()
    {
        QTest::addColumn<int>("lineLimit");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        QTest::newRow("wide") << 0 << 2000 << 1;
        QTest::newRow("narrow") << 0 << 120 << 4;
        QTest::newRow("narrow, at most two lines") << 2 << 120 << 2;
    }

    void heightFollowsTheWidth()
    {
        QFETCH(int, lineLimit);
        QFETCH(int, width);
        QFETCH(int, lines);
        // The layout sits on a child: its constraints stay off the window.
        QWidget window;
        auto* host = new QWidget(&window);
        auto* stack = new QVBoxLayout(host);
        stack->setContentsMargins(0, 0, 0, 0);
        auto* label = new PlainTextLabel(labelFont(), Inks::fixed(Qt::black));
        label->setLineLimit(lineLimit);
        label->setText(u"Couldn’t check for updates: the feed answered with an error."_s);
        stack->addWidget(label);
        stack->addStretch(1);
        host->setGeometry(0, 0, width, 400);
        window.resize(width, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY(label->hasHeightForWidth());
        QCOMPARE(label->width(), width);
        QCOMPARE(label->currentLayout().lines.size(), lines);
        const int needed = int(std::ceil(QFontMetricsF(labelFont()).lineSpacing() * lines));
        QCOMPARE(label->heightForWidth(width), needed);
        QCOMPARE(label->height(), needed);
        // Squeezed, it still asks for no width and one line.
        QCOMPARE(
            label->minimumSizeHint(), QSize(0, int(std::ceil(QFontMetricsF(labelFont()).lineSpacing()))));
    }

    // Given the width its size hint asks for, a label holds its text on one line, uncut and unshrunk:
    // the width is measured as the line breaker measures, digits and dashes included.
    void sizeHintHoldsTheTextOnOneLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lineLimit");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<int>("weight");
        const auto add = [](const char* name, const QString& text, qreal size, Fonts::Weight weight) {
            for (const int limit : {0, 1, 2})
                QTest::addRow("%s, limit %d", name, limit) << text << limit << size << int(weight);
        };
        add("banner score", u"Australia 2 – 0 Turkey"_s, 11, Fonts::Weight::medium);
        add("banner score, short", u"USA 4 – 1 Paraguay"_s, 11, Fonts::Weight::medium);
        add("banner title", u"Goal! Switzerland 1–1 Bosnia and Herzegovina"_s, 13, Fonts::Weight::bold);
        add("kickoff line", u"Thu, Jun 11 · 13:00"_s, 12, Fonts::Weight::medium);
        add("capacity", u"Capacity 87,523 seats"_s, 10.5, Fonts::Weight::regular);
    }

    void sizeHintHoldsTheTextOnOneLine()
    {
        QFETCH(QString, text);
        QFETCH(int, lineLimit);
        QFETCH(qreal, size);
        QFETCH(int, weight);
        PlainTextLabel label(Fonts::system(size, Fonts::Weight(weight)), Inks::fixed(Qt::black));
        label.setLineLimit(lineLimit);
        label.setText(text);
        const PlainTextLabel::Layout layout = label.layoutFor(label.sizeHint().width());
        QCOMPARE(layout.lines, QStringList {text});
        QVERIFY(!layout.truncated);
        QCOMPARE(layout.scale, 1.0);
        QCOMPARE(label.sizeHint().height(), int(std::ceil(QFontMetricsF(label.font()).lineSpacing())));
    }

    void oneLineHasAFixedHeight()
    {
        PlainTextLabel label(labelFont(), Inks::fixed(Qt::black));
        label.setText(u"alpha beta"_s);
        QVERIFY(!label.hasHeightForWidth());
        QCOMPARE(label.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        const QFontMetricsF metrics(labelFont());
        QCOMPARE(label.sizeHint(),
            QSize(int(std::ceil(metrics.horizontalAdvance(u"alpha beta"_s))),
                int(std::ceil(metrics.lineSpacing()))));
    }

    // The colour is asked for at each paint: from the environment a label sits in, or a fixed one.
    void inkFollowsItsSource()
    {
        QWidget host;
        auto* label = new PlainTextLabel(labelFont(), Inks::environment(&InkPalette::secondary), &host);
        QCOMPARE(label->color(), ViewEnvironment::defaultInk().secondary);
        InkPalette tinted = InkPalette::neutral();
        tinted.secondary = QColor(10, 120, 200);
        ViewEnvironment::setInk(&host, tinted);
        QCOMPARE(label->color(), tinted.secondary);
        label->setInk(Inks::fixed(Qt::red));
        QCOMPARE(label->color(), QColor(Qt::red));
    }
};

QTEST_MAIN(PlainTextLabelTest)
#include "tst_PlainTextLabel.moc"
