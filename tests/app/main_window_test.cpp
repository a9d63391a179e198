// The application shell driven through its menu: start-up state, the menu
// bar, the caption, the About box, "&Datos" greyed while the form is open and
// enabled again when the form's message arrives, and "&Exit".
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <utility>
#include <vector>

#include "entry/t_transfer_dialog.h"
#include "resources/ids.h"
#include "tests/app/program_driver.h"
#include "tests/framework/modal.h"

namespace {

using fotovuelo::testing::Choose;
using fotovuelo::testing::EnabledOnOpening;
using fotovuelo::testing::OpenCalculo;
using fotovuelo::testing::Program;
using fotovuelo::testing::RunProgram;
using framework::testing::CommandOf;
using framework::testing::WidgetOf;
namespace res = fotovuelo::res;

void ExitThroughTheMenu(Program& p) {
  QMenu* menu = OpenCalculo(p);
  ASSERT_NE(menu, nullptr);
  Choose(menu, res::kCmExit);
}

TEST(MainWindow, StartsWithNoFormDatosEnabledAndABlackClientArea) {
  bool checked = false;
  const int status = RunProgram([&](Program& p) {
    EXPECT_EQ(p.window.TransferDialog, nullptr);
    ASSERT_NE(p.window.Label, nullptr);
    EXPECT_EQ(p.window.Label[0], '\0');
    EXPECT_TRUE(EnabledOnOpening(p, res::kCmDatos));
    EXPECT_TRUE(EnabledOnOpening(p, res::kCmResultados));

    EXPECT_EQ(
        p.mainWidget.windowTitle(),
        QString::fromUtf8("Programaci\xC3\xB3n de un Vuelo Fotogram\xC3\xA9trico  -por Brundak"));
    EXPECT_FALSE(p.mainWidget.windowIcon().isNull());
    EXPECT_FALSE(QApplication::windowIcon().isNull());

    QWidget* client = WidgetOf(p.window);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(p.mainWidget.centralWidget(), client);
    // The size checks below stop an empty grab from passing: a 0x0 image would count no non-black
    // pixel and still give notBlack == 0.
    const QImage image = client->grab().toImage();
    ASSERT_GT(image.width(), 100);
    ASSERT_GT(image.height(), 100);
    // Counts every pixel that is not exactly (0, 0, 0), so a single grey or coloured pixel
    // anywhere in the client area fails the test.
    int notBlack = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) != QColor(0, 0, 0))
          ++notBlack;
      }
    }
    EXPECT_EQ(notBlack, 0);
    checked = true;
    ExitThroughTheMenu(p);
  });
  EXPECT_TRUE(checked);
  EXPECT_EQ(status, 0) << "\"&Exit\" ends the message loop";
}

TEST(MainWindow, MenuBarHoldsArchivoCalculoAndAboutAtTheRightEnd) {
  RunProgram([&](Program& p) {
    const QList<QAction*> bar = p.bar.actions();
    // Only the two drop-down menus sit on p.bar. "&About..." lives on the separate p.rightBar,
    // which is checked further down.
    ASSERT_EQ(bar.size(), 2);
    ASSERT_NE(bar[0]->menu(), nullptr);
    ASSERT_NE(bar[1]->menu(), nullptr);
    // Alt+R opens "A&rchivo": "&About..." keeps its A.
    EXPECT_EQ(bar[0]->text(), "A&rchivo");
    EXPECT_EQ(bar[1]->text(), QString::fromUtf8("&C\xC3\xA1lculo"));

    struct Item {
      const char* text;
      int command;
      const char* shortcut;
    };
    // The rows with commands 131 to 134 carry no text of their own. They are the recent-file
    // places whose visibility is checked further down.
    const std::vector<Item> archivo = {{"&Nuevo", 120, "Ctrl+N"},
                                       {"&Abrir...", 121, "Ctrl+O"},
                                       {"&Guardar", 122, "Ctrl+S"},
                                       {"Guardar &como...", 123, "Ctrl+Shift+S"},
                                       {"", -1, ""},
                                       {"Importar &zona...", 126, ""},
                                       {"&Exportar...", 124, "Ctrl+E"},
                                       {"&Imprimir...", 125, "Ctrl+P"},
                                       {"", -1, ""},
                                       {"", 131, ""},
                                       {"", 132, ""},
                                       {"", 133, ""},
                                       {"", 134, ""}};
    const std::vector<Item> calculo = {{"&Datos", 111, ""},    {"&Resultados", 112, ""},
                                       {"&Bloque", 113, ""},   {"&Planificación...", 114, ""},
                                       {"&Análisis", 115, ""}, {"", -1, ""},
                                       {"&Exit", 24310, ""}};
    // Runs the same per-row checks over both menus. Each pair holds its own copy of the expected
    // vector.
    for (const auto& [menu, expected] :
         {std::pair{bar[0]->menu(), archivo}, std::pair{bar[1]->menu(), calculo}}) {
      const QList<QAction*> items = menu->actions();
      // The item count is asserted first, so items[k] stays in range in the loop below.
      ASSERT_EQ(items.size(), static_cast<qsizetype>(expected.size()));
      for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto k = static_cast<qsizetype>(i);
        EXPECT_EQ(items[k]->isSeparator(), expected[i].command == -1) << i;
        // toStdString yields UTF-8, so the accented literals in calculo match only if this source
        // is stored as UTF-8.
        EXPECT_EQ(items[k]->text().toStdString(), expected[i].text) << i;
        EXPECT_EQ(CommandOf(*items[k]), expected[i].command) << i;
        EXPECT_EQ(items[k]->shortcut().toString().toStdString(), expected[i].shortcut) << i;
      }
    }
    // With no file opened or saved yet, the recent files' places are hidden.
    QMenu* menu = fotovuelo::testing::OpenArchivo(p);
    ASSERT_NE(menu, nullptr);
    for (QAction* item : menu->actions()) {
      // The threshold 131 picks out exactly the four recent places, because every other row in the
      // table has a command below it.
      if (CommandOf(*item) >= 131) {
        EXPECT_FALSE(item->isVisible()) << CommandOf(*item);
      }
    }
    menu->hide();

    // "&About..." is a command of the bar itself, at its right end.
    ASSERT_NE(p.rightBar, nullptr);
    const QList<QAction*> right = p.rightBar->actions();
    ASSERT_EQ(right.size(), 1);
    EXPECT_EQ(right[0]->text(), "&About...");
    EXPECT_EQ(right[0]->menu(), nullptr);
    EXPECT_EQ(CommandOf(*right[0]), 41);
    // actionGeometry is given in rightBar's own coordinates. Translating it by rightBar's position
    // lets it be compared with the rectangles taken from p.bar.
    const QRect about = p.rightBar->actionGeometry(right[0]).translated(p.rightBar->pos());
    const QRect calculoOnBar = p.bar.actionGeometry(bar[1]);
    EXPECT_GT(p.bar.actionGeometry(bar[1]).left(), p.bar.actionGeometry(bar[0]).right())
        << "\"A&rchivo\" stands to the left of \"&C\xC3\xA1lculo\"";
    EXPECT_GT(about.left(), calculoOnBar.right());
    // Allows a 12-pixel margin. For example, on an 800-pixel bar the About item must end at 788 or
    // further right.
    EXPECT_GE(about.right(), p.bar.width() - 12) << "flush with the bar's right end";
    ExitThroughTheMenu(p);
  });
}

// The box's values are copied out into these locals while it is open. They are checked after
// RunProgram returns, when the box no longer exists.
TEST(MainWindow, AboutBoxShowsTheCaptionTheInformationIconAndOneOkButton) {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QAbstractButton*> buttons;
  QString okText;
  const int status = RunProgram([&](Program& p) {
    fotovuelo::testing::OnNextModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->buttons();
      okText = box->button(QMessageBox::Ok) != nullptr ? box->button(QMessageBox::Ok)->text() : "";
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QAction* about = p.rightBar->actions().value(0);
    QTest::mouseClick(p.rightBar, Qt::LeftButton, {}, p.rightBar->actionGeometry(about).center());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr)
        << "the box is gone once CmAcerca returns";
    ExitThroughTheMenu(p);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(title, QString::fromUtf8("  Informaci\xC3\xB3n"));
  EXPECT_EQ(icon, QMessageBox::Information);
  EXPECT_EQ(buttons.size(), 1);
  EXPECT_FALSE(okText.isEmpty());
  EXPECT_TRUE(text.contains("Fotovuelo"));
  EXPECT_FALSE(text.contains(u'\r'));
}

TEST(MainWindow, DatosIsGreyedWhileAFormIsOpenUntilItsPostedMessageArrives) {
  const int status = RunProgram([&](Program& p) {
    // Each closing path: Esc, the "&Close" button.
    for (const bool byEsc : {true, false}) {
      SCOPED_TRACE(byEsc ? "Esc" : "&Close");
      QMenu* menu = OpenCalculo(p);
      ASSERT_NE(menu, nullptr);
      Choose(menu, res::kCmDatos);
      TTransferDialog* form = p.window.TransferDialog;
      ASSERT_NE(form, nullptr);
      ASSERT_TRUE(form->IsWindow());
      QWidget* formWidget = WidgetOf(*form);
      EXPECT_TRUE(formWidget->isVisible());
      EXPECT_EQ(formWidget->windowTitle(), "Control de Datos");
      EXPECT_EQ(form->GetParent(), &p.window);
      // While the form is open, only "&Datos" is greyed; "&Resultados" stays enabled.
      EXPECT_FALSE(EnabledOnOpening(p, res::kCmDatos));
      EXPECT_TRUE(EnabledOnOpening(p, res::kCmResultados));

      if (byEsc) {
        QTest::keyClick(formWidget, Qt::Key_Escape);
      } else {
        QTest::mouseClick(framework::testing::ControlOf(*form, framework::IDOK), Qt::LeftButton);
      }
      // The form's window is gone at once. The window's pointer and the greyed item wait for the
      // posted message.
      EXPECT_FALSE(form->IsWindow());
      // Posted, not sent: until the loop delivers it the form is remembered.
      EXPECT_EQ(p.window.TransferDialog, form);
      EXPECT_FALSE(EnabledOnOpening(p, res::kCmDatos));
      // Delivers the pending message without running the loop. That clears the pointer and
      // re-enables "&Datos" before the next checks.
      QCoreApplication::sendPostedEvents();
      EXPECT_EQ(p.window.TransferDialog, nullptr);
      EXPECT_TRUE(EnabledOnOpening(p, res::kCmDatos));
    }
    // Each "&Datos" built a new form object, and each went with its message.
    EXPECT_TRUE(p.window.GetChildren().empty());

    // "&Exit" with a form open closes the form with the main window.
    Choose(OpenCalculo(p), res::kCmDatos);
    TTransferDialog* open = p.window.TransferDialog;
    ASSERT_NE(open, nullptr);
    // Ends the message loop while a form is still open. The checks after it need the form and the
    // frame both gone.
    ExitThroughTheMenu(p);
    EXPECT_FALSE(open->IsWindow());
    EXPECT_FALSE(p.frame.IsWindow());
  });
  EXPECT_EQ(status, 0);
}

TEST(MainWindow, ClosingTheFrameEndsTheProgram) {
  // Closing the main widget directly must also end the program with status 0, just as "&Exit"
  // does.
  const int status = RunProgram([&](Program& p) { p.mainWidget.close(); });
  EXPECT_EQ(status, 0);
}

}  // namespace
