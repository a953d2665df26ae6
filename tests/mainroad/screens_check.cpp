// Checks the walk's screenshots: every file that index.txt lists exists and shows more than one
// colour. Prints each fault and ends with 1 when there is one.
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <cstdio>

namespace {

// Compares the pixels with the top left one and stops at the first that differs, so a picture of a
// single pixel counts as one colour. The image must not be null, since pixel (0, 0) is read first;
// main() tests isNull() before it calls this.
bool oneColour(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <screens folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + u'/';
    QFile index(folder + QStringLiteral("index.txt"));
    if (!index.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::printf("no %s\n", qPrintable(index.fileName()));
        return 1;
    }
    int faults = 0;
    int files = 0;
    QTextStream lines(&index);
    while (!lines.atEnd()) {
        // Takes the third tab-separated field and whatever follows it: "03 login", a caption and
        // "03-open.png" give "03-open.png". A line with fewer than two tabs gives an empty text
        // and is passed over.
        const QString file = lines.readLine().section(u'\t', 2);
        if (file.isEmpty())
            continue;
        ++files;
        const QImage image(folder + file);
        if (image.isNull()) {
            std::printf("screenshot %s is missing or no picture\n", qPrintable(file));
            ++faults;
        } else if (oneColour(image)) {
            std::printf("screenshot %s shows one colour only\n", qPrintable(file));
            ++faults;
        }
    }
    // Without this an empty index would leave faults at 0 and pass.
    if (files == 0) {
        std::printf("index.txt lists no screenshot\n");
        return 1;
    }
    return faults == 0 ? 0 : 1;
}
