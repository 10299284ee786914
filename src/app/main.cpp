#include "app/CommandLine.h"
#include "app/QtTranslations.h"
#include "app/WindowController.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // A command runs without a window and needs no display.
    if (app::isCommand(arguments)) {
        QCoreApplication app(argc, argv);
        return *app::runCommand(arguments);
    }

    QApplication app(argc, argv);
    if (!app::installQtChineseTranslations(&app))
        qWarning("缺少 Qt 中文翻译（qt6-translations-l10n）：对话框按钮和右键菜单将显示英文。");
    QApplication::setQuitOnLastWindowClosed(false);
    // The desktop entry's name: the task bar shows its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.jyxz.toolbox"));

    WindowController controller;
    QObject::connect(&controller, &WindowController::finished, &app, &QCoreApplication::exit);
    if (!controller.start())
        return 1;
    return QApplication::exec();
}
