// A window of a program of its own on whatever platform Qt is given, for the Wayland focus flow:
// its app id is its own file name, so copies under two names are two programs to the compositor.
// Prints "shown NAME" once its window is mapped.
#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QGuiApplication::setDesktopFileName(name);
    QWidget window;
    window.setWindowTitle(name);
    window.resize(200, 100);
    window.show();
    QTimer::singleShot(0, &window, [&name] {
        std::printf("shown %s\n", qPrintable(name));
        std::fflush(stdout);
    });
    return QApplication::exec();
}
