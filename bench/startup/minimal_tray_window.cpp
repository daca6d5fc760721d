// The smallest program with what the desktop program shows at start: one frameless window
// painted with a picture and shaped by a mask picture, and a tray icon. The start-up benchmark
// compares the desktop program with it.
//
//   minimal_tray_window BACKGROUND MASK ICON
//
// Every pixel of MASK that is not pure white belongs to the window. With
// MINIMAL_EXIT_WHEN_READY=1 the program exits 0 as soon as the window is shown and the tray
// icon is set.
#include <QApplication>
#include <QBitmap>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTextStream>
#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

class PictureWindow : public QWidget {
  public:
    explicit PictureWindow(QPixmap picture)
        : QWidget(nullptr, Qt::FramelessWindowHint), picture_(std::move(picture)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(picture_.size());
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, picture_); }

  private:
    QPixmap picture_;
};

bool ExitWhenReady() {
    const char* value = std::getenv("MINIMAL_EXIT_WHEN_READY");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

int Fail(const QString& text, int code) {
    QTextStream(stderr) << "minimal_tray_window: " << text << '\n';
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 4) {
        return Fail("usage: minimal_tray_window BACKGROUND MASK ICON", 2);
    }
    const QPixmap background(arguments[1]);
    QImage mask(arguments[2]);
    const QIcon icon(arguments[3]);
    if (background.isNull() || mask.isNull() || icon.isNull()) {
        return Fail("cannot load the pictures", 1);
    }

    PictureWindow window(background);
    mask = mask.convertToFormat(QImage::Format_RGB32);
    window.setMask(
        QBitmap::fromImage(mask.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskOutColor)));

    QSystemTrayIcon tray(icon);
    tray.setToolTip(QStringLiteral("minimal_tray_window"));
    tray.show();
    window.show();

    if (ExitWhenReady()) {
        QMetaObject::invokeMethod(
            &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
    return QApplication::exec();
}
