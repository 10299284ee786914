// The change-log window on the largest files it reads (4 MiB): each figure
// is one opening — reading, decoding, cutting, filling the text view — and
// the window shown and painted once. The bounds on lines and line length are
// there so that each stays well under a second; a single 1 MiB line laid
// out whole took tens of seconds.

#include "base/Paths.h"
#include "feedback/ChangeLog.h"
#include "feedback/ChangeLogWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void writeChangeLog(const QByteArray &bytes)
{
    QFile file(base::changeLogFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
}

QByteArray fourMebibytesOf(const QByteArray &piece)
{
    QByteArray bytes = piece.repeated(feedback::ChangeLogMaxBytes / piece.size() + 1);
    bytes.truncate(feedback::ChangeLogMaxBytes);
    return bytes;
}

void openChangeLog(benchmark::State &state, const QByteArray &bytes)
{
    writeChangeLog(bytes);
    for (auto _ : state) {
        ChangeLogWindow window;
        window.show();
        window.repaint();
        QApplication::processEvents();
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    base::setProgramDir(dir.filePath(QStringLiteral("bin")));
    QDir().mkpath(base::shippedDataDir());

    const QByteArray xiu("\xe4\xbf\xae"); // 修 in UTF-8
    const QByteArray xiuGbk("\xd0\xde"); // 修 in GBK
    const struct
    {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"one line of 4 MiB", fourMebibytesOf("x")},
        {"4 MiB of empty lines (50,000 shown)", fourMebibytesOf("\n")},
        {"4 MiB of 80-character lines", fourMebibytesOf(QByteArray(79, 'x') + '\n')},
        {"4 MiB of 4,000-character lines", fourMebibytesOf(QByteArray(3999, 'x') + '\n')},
        {"4 MiB of UTF-8 Chinese lines, one bad byte", "\xff" + fourMebibytesOf(xiu.repeated(26) + '\n')},
        {"4 MiB of GBK Chinese lines", fourMebibytesOf(xiuGbk.repeated(40) + '\n')},
        {"more than 4 MiB (the first 4 MiB shown)", fourMebibytesOf("abc\n") + "more\n"},
    };
    for (const auto &f : files) {
        benchmark::RegisterBenchmark(f.name, openChangeLog, f.bytes)->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
