#pragma once

#include <QString>
#include <QWidget>

// Stands in for the frosted window behind the panel's views in gallery renders: a pale, faintly
// tinted ground with the content filling it.
class GalleryFrost : public QWidget {
public:
    explicit GalleryFrost(QWidget* content);

    // Lets flag images arrive, then lets springs and fades settle.
    void settle();
    // Writes the render as NAME.png into the gallery folder.
    void save(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_content;
};
