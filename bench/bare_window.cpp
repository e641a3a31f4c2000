// A frameless QLabel and nothing else: how fast Qt Widgets alone maps a window here.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Bare Window"));
    label.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    label.setWindowTitle(QStringLiteral("Bare Window"));
    label.resize(800, 600);
    label.show();
    return app.exec();
}
