#include "sample-service/FlagImage.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>

#include <array>

namespace {

constexpr std::array<QRgb, 10> flagColours = {
    0xffce1126,
    0xffffffff,
    0xff002868,
    0xff009b3a,
    0xfffcd116,
    0xff000000,
    0xffff8200,
    0xff75aadb,
    0xff8a1538,
    0xff00732f,
};
constexpr int colourCount = static_cast<int>(flagColours.size());
// A band's colour is told as a step from the one before it, so it can never repeat its neighbour.
constexpr int steps = colourCount - 1;
constexpr int twoBandDesigns = colourCount * steps;
constexpr int threeBandDesigns = colourCount * steps * steps;

struct Design {
    bool vertical = false;
    int bandCount = 0;
    std::array<QRgb, 3> bands {};
};

Design decode(int number)
{
    Design design;
    design.vertical = number % 2;
    int rest = number / 2;
    design.bandCount = rest < twoBandDesigns ? 2 : 3;
    if (design.bandCount == 3)
        rest -= twoBandDesigns;
    const int stepCount = design.bandCount - 1;
    std::array<int, 3> parts {};
    for (int index = stepCount; index > 0; --index) {
        parts[index] = rest % steps;
        rest /= steps;
    }
    int colour = rest;
    for (int band = 0; band < design.bandCount; ++band) {
        if (band > 0)
            colour = (colour + 1 + parts[band]) % colourCount;
        design.bands[band] = flagColours[colour];
    }
    return design;
}

} // namespace

int FlagImage::designCount()
{
    return 2 * (twoBandDesigns + threeBandDesigns);
}

int FlagImage::designFor(const QString& code)
{
    const QByteArray digest = QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Sha256);
    quint32 value = 0;
    for (int index = 0; index < 4; ++index)
        value = (value << 8) | static_cast<unsigned char>(digest.at(index));
    return static_cast<int>(value % static_cast<quint32>(designCount()));
}

QByteArray FlagImage::png(int number)
{
    const Design design = decode(((number % designCount()) + designCount()) % designCount());
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x]
                = design
                      .bands[design.vertical ? x * design.bandCount / width : y * design.bandCount / height];
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
