// The yardstick for bench_baslangic: the lightest Qt Widgets program that puts a window on the
// screen, built with the same Qt and flags as the client.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Boş Pencere"));
    w.resize(400, 300);
    w.show();
    return app.exec();
}
