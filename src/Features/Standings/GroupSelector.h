#pragma once

#include <QWidget>

class AppModel;
class FadingScrollView;
class GroupChip;

// The strip of group letter chips over the standings; a tap selects that group, and a new selection
// scrolls its chip to the middle of the strip.
class GroupSelector : public QWidget {
    Q_OBJECT

public:
    explicit GroupSelector(AppModel& model, QWidget* parent = nullptr);

    static constexpr int scrollMilliseconds = 250;

    const QList<GroupChip*>& chips() const { return m_chips; }
    FadingScrollView& strip() const { return *m_scroll; }

private:
    void followSelection();

    AppModel& m_model;
    FadingScrollView* m_scroll;
    QList<GroupChip*> m_chips;
    QString m_shownGroup;
};
