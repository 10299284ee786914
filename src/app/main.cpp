#include "app/WindowController.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    WindowController controller;
    QObject::connect(&controller, &WindowController::finished, &app, &QCoreApplication::exit);
    if (!controller.start())
        return 1;
    return QApplication::exec();
}
