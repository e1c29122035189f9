#include "DesignSystem/Blur.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <vector>

namespace {

// The radii of three box blurs in a row that approximate a Gaussian of the given standard deviation.
std::array<int, 3> boxRadii(qreal sigma)
{
    constexpr int passes = 3;
    const double ideal = std::sqrt(12 * sigma * sigma / passes + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = (12 * sigma * sigma - passes * lower * lower - 4 * passes * lower - 3 * passes)
        / (-4.0 * lower - 4);
    const int lowerCount = int(std::round(m));
    std::array<int, 3> radii {};
    for (int i = 0; i < passes; ++i)
        radii[size_t(i)] = ((i < lowerCount ? lower : upper) - 1) / 2;
    return radii;
}

// One pass of a box blur along a line of `count` values `stride` apart.
void boxLine(uchar* line, int count, int stride, int radius, std::vector<int>& scratch)
{
    scratch.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        scratch[size_t(i)] = line[i * stride];
    const int window = 2 * radius + 1;
    int sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += (i >= 0 && i < count) ? scratch[size_t(i)] : 0;
    for (int i = 0; i < count; ++i) {
        line[i * stride] = uchar(sum / window);
        const int leaving = i - radius;
        const int entering = i + radius + 1;
        sum += (entering < count ? scratch[size_t(entering)] : 0)
            - (leaving >= 0 ? scratch[size_t(leaving)] : 0);
    }
}

} // namespace

namespace Blur {

qreal reach(qreal sigma)
{
    return std::ceil(sigma * 3);
}

QImage shape(const QPainterPath& path, const QSize& size, qreal sigma)
{
    QImage mask(size, QImage::Format_Alpha8);
    if (mask.isNull())
        return {};
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, Qt::black);
    }
    std::vector<int> scratch;
    for (const int radius : boxRadii(sigma)) {
        if (radius <= 0)
            continue;
        for (int y = 0; y < mask.height(); ++y)
            boxLine(mask.scanLine(y), mask.width(), 1, radius, scratch);
        for (int x = 0; x < mask.width(); ++x)
            boxLine(mask.bits() + x, mask.height(), int(mask.bytesPerLine()), radius, scratch);
    }
    return mask;
}

} // namespace Blur
