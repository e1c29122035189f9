// brantolle-score-outlines: writes the outlines of the digits and the hyphen of a font file as a C++
// table, so that the status item draws its score without loading any font when it runs.
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPainterPath>
#include <QRawFont>
#include <QSaveFile>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace {

// The size the outlines are taken at; drawing scales them, so it only sets the numbers' precision.
constexpr qreal pixelSize = 100;
const QString characters = u"0123456789-"_s;

int failWith(const QString& message)
{
    QTextStream(stderr) << "brantolle-score-outlines: " << message << '\n';
    return 1;
}

QString number(qreal value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString elementType(QPainterPath::ElementType type)
{
    switch (type) {
    case QPainterPath::MoveToElement:
        return u"QPainterPath::MoveToElement"_s;
    case QPainterPath::LineToElement:
        return u"QPainterPath::LineToElement"_s;
    case QPainterPath::CurveToElement:
        return u"QPainterPath::CurveToElement"_s;
    case QPainterPath::CurveToDataElement:
        break;
    }
    return u"QPainterPath::CurveToDataElement"_s;
}

} // namespace

int main(int argc, char* argv[])
{
    // Raw fonts are read through the platform's font database; the build has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3)
        return failWith(u"usage: brantolle-score-outlines FONT_FILE OUTPUT_FILE"_s);

    const QRawFont font(arguments.at(1), pixelSize);
    if (!font.isValid())
        return failWith(u"%1 is no font file"_s.arg(arguments.at(1)));

    QString table;
    QTextStream out(&table);
    out << "// Made by brantolle-score-outlines from " << QFileInfo(arguments.at(1)).fileName() << " at "
        << pixelSize << " pixels.\n";
    for (const QChar character : characters) {
        const QList<quint32> glyphs = font.glyphIndexesForString(QString(character));
        if (glyphs.size() != 1 || glyphs.first() == 0)
            return failWith(u"the face has no glyph for %1"_s.arg(character));
        const QPainterPath path = font.pathForGlyph(glyphs.first());
        if (path.isEmpty())
            return failWith(u"the glyph for %1 has no outline"_s.arg(character));
        out << "{u'" << character << "', {\n";
        for (int index = 0; index < path.elementCount(); ++index) {
            const QPainterPath::Element element = path.elementAt(index);
            out << "    {" << elementType(element.type) << ", " << number(element.x) << ", "
                << number(element.y) << "},\n";
        }
        out << "}},\n";
    }
    out.flush();

    QSaveFile file(arguments.at(2));
    if (!file.open(QIODevice::WriteOnly) || file.write(table.toUtf8()) < 0 || !file.commit())
        return failWith(u"cannot write %1: %2"_s.arg(arguments.at(2), file.errorString()));
    return 0;
}
