#pragma once

#include "Core/Models/APIStadium.h"
#include "Features/Shared/KeyedRowList.h"

#include <QWidget>

#include <memory>

class AppModel;
class EmptyHint;
class FadingScrollView;
class PaddedHint;
class QVBoxLayout;
class StadiumRow;

// The stadiums section: a card per host stadium in the model's stadium order, each opening the
// stadium's page, or a hint until the first stadiums are known.
class StadiumsView : public QWidget {
    Q_OBJECT

public:
    explicit StadiumsView(AppModel& model, QWidget* parent = nullptr);
    ~StadiumsView() override;

    const QList<StadiumRow*>& rows() const { return m_rows->rows(); }
    // Present only while no stadium is known.
    PaddedHint* hintFrame() const { return m_hintFrame; }
    EmptyHint* hint() const;
    FadingScrollView& list() const { return *m_list; }

private:
    void refresh();
    void showHint(bool shown);

    AppModel& m_model;
    FadingScrollView* m_list;
    QVBoxLayout* m_stack;
    std::unique_ptr<KeyedRowList<StadiumRow, APIStadium>> m_rows;
    PaddedHint* m_hintFrame = nullptr;
};
