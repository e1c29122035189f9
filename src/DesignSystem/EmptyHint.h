#pragma once

#include <QWidget>

class PlainTextLabel;

// The hint a list shows when it has nothing: a faint symbol over a centred message, on a glass card
// as wide as offered.
class EmptyHint : public QWidget {
    Q_OBJECT

public:
    EmptyHint(const QString& icon, const QString& message, QWidget* parent = nullptr);

    QString icon() const { return m_icon; }
    QString message() const;
    void setMessage(const QString& message);

    // Where the message's lines go for a given width of the hint.
    QRectF messageRect(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    qreal symbolHeight() const;
    qreal messageHeight(qreal width) const;
    void placeMessage();

    QString m_icon;
    PlainTextLabel* m_message;
};
