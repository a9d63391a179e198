// The yardstick of the desktop program's start-up (startup_bench.sh): the
// least a Qt Widgets program does to put a main window with a menu bar on
// the screen, sized as the program's.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("bare Qt window"));
  window.menuBar()->addMenu(QStringLiteral("A&rchivo"));
  window.menuBar()->addMenu(QStringLiteral("&Calculo"));
  window.resize(640, 480);
  window.show();
  return QApplication::exec();
}
