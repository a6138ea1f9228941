// Renders the program's SVG icon as the PNG sizes a desktop's icon theme looks for, at build time,
// into FOLDER/NxN/apps/NAME.png.
// usage: render_icon SVG FOLDER NAME SIZE...

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace
{
// Draws the whole SVG scaled to a square of the given size and writes it as a PNG, returning false
// if the folder can't be made or the file can't be saved.
bool RenderSize(QSvgRenderer& renderer, const QString& folder, const QString& name, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // Start fully transparent so areas the SVG leaves empty stay clear.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    // Both %2 take the size, so folder "icons" and size 48 give "icons/48x48/apps".
    const QString sizeFolder = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    return QDir().mkpath(sizeFolder) &&
           image.save(sizeFolder + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG");
}
} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Five entries are needed: the program name, SVG, FOLDER, NAME and at least one size.
    if (args.size() < 5)
    {
        std::fputs("usage: render_icon SVG FOLDER NAME SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid())
    {
        std::fprintf(stderr, "render_icon: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    for (const QString& size : args.mid(4))
    {
        // Text that isn't a number converts to 0 and is rejected; the first failure stops the run,
        // leaving sizes already written on disk.
        if (size.toInt() <= 0 || !RenderSize(renderer, args[2], args[3], size.toInt()))
        {
            std::fprintf(stderr, "render_icon: cannot write the %s pixel icon\n", qPrintable(size));
            return 1;
        }
    }
    return 0;
}
