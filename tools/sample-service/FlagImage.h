#pragma once

#include <QByteArray>
#include <QString>

// A small stand-in flag: two or three horizontal or vertical bands of flag colours, neighbouring bands
// never alike. Each design number draws a different flag; a code suggests one from its hash.
class FlagImage {
public:
    static constexpr int width = 48;
    static constexpr int height = 32;

    static int designCount();
    static int designFor(const QString& code);
    static QByteArray png(int design);
};
