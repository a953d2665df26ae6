/*
 * Keeps one Mersenne twister for the whole program, with an optional fixed seed beside it, and
 * turns its raw 32-bit numbers into ranges and GUID texts. Setting a seed restarts the twister at
 * once; clearing it lets the twister run on from where it stands.
 */
#include "demo/demo_random.h"

#include "base/command_line.h"
#include "base/message_boxes.h"

#include <chrono>
#include <random>

namespace {

std::mt19937& engine()
{
    static std::mt19937 generator(
        std::uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

std::optional<int>& fixedSeed()
{
    static std::optional<int> seed;
    return seed;
}

} // namespace

// The product of a 32-bit draw and n, shifted right by 32, stays below n: for n = 4 a draw of
// 3000000000 gives 12000000000 >> 32 = 2.
int DemoRandom(int n)
{
    // Returns without a draw, so an empty range leaves the later numbers as they were.
    if (n < 1)
        return 0;
    // Multiply-shift instead of a distribution: the standard leaves those to the library.
    return int((std::uint64_t(engine()()) * std::uint64_t(n)) >> 32);
}

QString DemoNewGuid()
{
    QString hex;
    // Four draws of eight digits make the 32 digits cut up below; without the zero padding a small
    // draw would shift the groups.
    for (int i = 0; i < 4; ++i)
        hex += QStringLiteral("%1").arg(std::uint32_t(engine()()), 8, 16, QLatin1Char('0'));
    hex = hex.toUpper();
    return QStringLiteral("{%1-%2-%3-%4-%5}")
        .arg(hex.mid(0, 8), hex.mid(8, 4), hex.mid(12, 4), hex.mid(16, 4), hex.mid(20, 12));
}

std::optional<int> DemoSeed()
{
    return fixedSeed();
}

void DemoSetSeed(std::optional<int> seed)
{
    fixedSeed() = seed;
    DemoReseed();
}

void DemoReseed()
{
    if (fixedSeed())
        engine().seed(std::uint32_t(*fixedSeed()));
}

bool DemoReadSeedSwitch()
{
    const QString option = QStringLiteral("/DemoSeed=");
    if (!QuyHasCmdLineSwitch(option))
        return true;
    bool ok = false;
    const int seed = QuyCmdLineValue(option).trimmed().toInt(&ok);
    // An empty value, "4.5" or a number beyond int ends here, with the earlier seed still in
    // place.
    if (!ok) {
        QuyErrorBox(QStringLiteral("Der Schalter \"/DemoSeed=\" braucht eine ganze Zahl, zum "
                                   "Beispiel \"/DemoSeed=42\".\rEs wurden keine Demodaten "
                                   "angelegt."));
        return false;
    }
    DemoSetSeed(seed);
    return true;
}
