#pragma once

#include <QBoxLayout>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

// The rows of a list kept under their items' identities: a row whose item stays is updated in place
// (so it keeps its state and the list keeps its scroll position), new items get new rows, and rows of
// items that left are deleted. The rows fill the layout from its start, in the items' order.
template <typename Row, typename Item> class KeyedRowList {
public:
    using Key = std::function<QString(const Item&)>;
    using Make = std::function<Row*(const Item& item, int index)>;
    using Update = std::function<void(Row& row, const Item& item)>;

    KeyedRowList(QBoxLayout& layout, Key key, Make make, Update update)
        : m_layout(layout)
        , m_key(std::move(key))
        , m_make(std::move(make))
        , m_update(std::move(update))
    {
    }

    void show(const QList<Item>& items)
    {
        QHash<QString, Row*> kept;
        QList<Row*> ordered;
        for (const Item& item : items) {
            const QString key = m_key(item);
            if (kept.contains(key))
                continue; // a repeated identity shows once, as a keyed list does
            Row* row = m_rows.take(key);
            if (row)
                m_update(*row, item);
            else
                row = m_make(item, int(ordered.size()));
            kept.insert(key, row);
            ordered.append(row);
        }
        // Later, not now: the row may be the one whose tap started this change.
        for (Row* gone : std::as_const(m_rows)) {
            gone->hide();
            gone->deleteLater();
        }
        m_rows = kept;
        if (ordered != m_ordered) {
            for (qsizetype i = 0; i < ordered.size(); ++i) {
                m_layout.removeWidget(ordered.at(i));
                m_layout.insertWidget(int(i), ordered.at(i));
            }
        }
        m_ordered = ordered;
        for (Row* row : std::as_const(m_ordered))
            row->show();
    }

    void clear() { show({}); }
    const QList<Row*>& rows() const { return m_ordered; }

private:
    QBoxLayout& m_layout;
    Key m_key;
    Make m_make;
    Update m_update;
    QHash<QString, Row*> m_rows;
    QList<Row*> m_ordered;
};
