#pragma once

#include <QWidget>

class QLineEdit;
class SymbolLabel;

// The rounded search field of the teams screen: a magnifying glass, a borderless one-line text field
// and, while the text is not empty, a button that clears it. Every keystroke is reported at once.
class SearchField : public QWidget {
    Q_OBJECT

public:
    explicit SearchField(const QString& placeholder, QWidget* parent = nullptr);

    static constexpr qreal cornerRadius = 13;

    QString text() const;
    // Shows a text set from outside (the model's); an equal text leaves the caret where it is.
    void setText(const QString& text);

    QLineEdit& editor() const { return *m_editor; }
    // Hidden while the text is empty.
    QWidget& clearButton() const { return *m_clear; }

signals:
    // The user's change, keystroke by keystroke or by the clear button.
    void textEdited(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyInk();
    void showClearButton();

    SymbolLabel* m_glass;
    QLineEdit* m_editor;
    QWidget* m_clear;
};
