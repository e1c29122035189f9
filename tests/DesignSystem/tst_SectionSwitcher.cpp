#include "Core/State/AppModel.h"
#include "DesignSystem/SectionSwitcher.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class SectionSwitcherTest : public QObject {
    Q_OBJECT

private slots:
    void tabsAndTooltips()
    {
        const QList<SectionSwitcher::Tab> tabs = SectionSwitcher::sectionTabs();
        QCOMPARE(tabs.size(), AppModel::allSections().size());
        const QStringList symbols {
            u"calendar"_s, u"list.number"_s, u"flag.2.crossed.fill"_s, u"sportscourt.fill"_s, u"star.fill"_s};
        const QStringList tooltips {u"Fixtures"_s, u"Standings"_s, u"Teams"_s, u"Stadiums"_s, u"Favorites"_s};
        SectionSwitcher switcher(tabs);
        for (int i = 0; i < tabs.size(); ++i) {
            QCOMPARE(tabs[i].systemName, symbols[i]);
            QCOMPARE(switcher.tabButton(i)->toolTip(), tooltips[i]);
        }
    }

    void tabsShareTheWidth()
    {
        SectionSwitcher switcher(SectionSwitcher::sectionTabs());
        switcher.resize(330, switcher.sizeHint().height());
        QCOMPARE(switcher.height(), 48);
        // Padding 5, spacing 4: five tabs of (330 − 10 − 16) / 5.
        for (int i = 0; i < 5; ++i) {
            const QRectF tab = switcher.tabRect(i);
            QVERIFY(qAbs(tab.width() - 60.8) < 1e-9);
            QCOMPARE(tab.height(), 38.0);
            QCOMPARE(tab.top(), 5.0);
            QVERIFY(qAbs(tab.left() - (5 + i * 64.8)) < 1e-9);
        }
    }

    void tapSelectsThroughTheModel_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<AppModel::Section>("section");
        QTest::newRow("standings") << 1 << AppModel::Section::standings;
        QTest::newRow("teams") << 2 << AppModel::Section::teams;
        QTest::newRow("favorites") << 4 << AppModel::Section::favorites;
    }

    void tapSelectsThroughTheModel()
    {
        QFETCH(int, tab);
        QFETCH(AppModel::Section, section);

        AppModel model;
        SectionSwitcher switcher(model);
        switcher.resize(330, 48);
        switcher.show();
        QVERIFY(QTest::qWaitForWindowExposed(&switcher));
        QCOMPARE(switcher.currentIndex(), 0);

        QAbstractButton* button = switcher.tabButton(tab);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(model.section(), section);
        QCOMPARE(switcher.currentIndex(), tab);

        // The highlight slides from the old tab over the ones between to the new one.
        QVERIFY(switcher.isSliding());
        QVERIFY(switcher.highlightRect().left() < switcher.tabRect(tab).left());
        QTRY_VERIFY(!switcher.isSliding());
        QVERIFY(qAbs(switcher.highlightRect().left() - switcher.tabRect(tab).left()) < 1e-6);
    }

    void modelChangesMoveTheHighlight()
    {
        AppModel model;
        SectionSwitcher switcher(model);
        switcher.resize(330, 48);
        model.setSection(AppModel::Section::stadiums);
        QCOMPARE(switcher.currentIndex(), 3);
        QTRY_VERIFY(!switcher.isSliding());
        QCOMPARE(switcher.highlightRect(), switcher.tabRect(3));
    }

    void tappingTheCurrentTabChangesNothing()
    {
        AppModel model;
        model.setSection(AppModel::Section::teams);
        SectionSwitcher switcher(model);
        switcher.resize(330, 48);
        switcher.show();
        QVERIFY(QTest::qWaitForWindowExposed(&switcher));
        QCOMPARE(switcher.currentIndex(), 2);
        QCOMPARE(switcher.highlightRect(), switcher.tabRect(2));

        QSignalSpy sections(&model, &AppModel::sectionChanged);
        QAbstractButton* button = switcher.tabButton(2);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        // The model hears the tap (its assignment is announced) but nothing moves.
        QCOMPARE(sections.size(), 1);
        QCOMPARE(model.section(), AppModel::Section::teams);
        QVERIFY(!switcher.isSliding());
        QCOMPARE(switcher.highlightRect(), switcher.tabRect(2));
    }

    void outOfRangeIndexIsIgnored()
    {
        SectionSwitcher switcher(SectionSwitcher::sectionTabs());
        switcher.setCurrentIndex(7);
        switcher.setCurrentIndex(-1);
        QCOMPARE(switcher.currentIndex(), 0);
    }
};

QTEST_MAIN(SectionSwitcherTest)
#include "tst_SectionSwitcher.moc"
