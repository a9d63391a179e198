// "&Bloque" through the real menu: the window draws the very document
// `fotovuelo-calc --lang es --format svg` writes for the report's flight,
// follows the report ("Calcular", Esc), zooms, fits and pans as a person
// drives it, and renders again only when the picture changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cstdio>
#include <string>

#include "reports/block_window.h"
#include "resources/ids.h"
#include "tests/app/file_driver.h"
#include "tests/app/program_driver.h"
#include "tests/entry/form_driver.h"

namespace {

using fotovuelo::reports::TBlockWindow;
using fotovuelo::testing::AnswerFileDialog;
using fotovuelo::testing::ChooseFile;
using fotovuelo::testing::Click;
using fotovuelo::testing::CloseDiscarding;
using fotovuelo::testing::OpenCalculo;
using fotovuelo::testing::OpenForm;
using fotovuelo::testing::Program;
using fotovuelo::testing::RunProgram;
using fotovuelo::testing::TypeWorkedFlight;
using framework::testing::ControlOf;
using framework::testing::WidgetOf;
namespace res = fotovuelo::res;

std::string Calc(const std::string& arguments) {
  const std::string command = std::string(FOTOVUELO_CALC) + " " + arguments;
  return fotovuelo::testing::CommandOutput(command);
}

TBlockWindow* OpenBlock(Program& p) {
  QMenu* menu = OpenCalculo(p);
  EXPECT_NE(menu, nullptr);
  if (menu == nullptr)
    return nullptr;
  fotovuelo::testing::Choose(menu, res::kCmBloque);
  QApplication::processEvents();
  return p.window.BlockWindow();
}

void Retype(TTransferDialog* form, int id, const char* text) {
  auto* edit = qobject_cast<QLineEdit*>(ControlOf(*form, id));
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  edit->del();
  QTest::keyClicks(edit, QString::fromUtf8(text));
}

// The share of pixels that are not white: something is drawn.
double Inked(const QImage& image) {
  long inked = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      inked += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
  }
  return static_cast<double>(inked) / (static_cast<double>(image.width()) * image.height());
}

TEST(BlockWindow, DrawsTheReportsBlockAndFollowsIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("Bloque norte.vuelo").toStdString();
  const std::string form_option = " --lang es --format svg --form '" + path + "'";
  RunProgram([&](Program& p) {
    // No report yet: the window says so.
    TBlockWindow* block = OpenBlock(p);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->IsWindow());
    QWidget* view = WidgetOf(*block);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->windowTitle(), "Bloque");
    EXPECT_FALSE(block->HasDocument());
    EXPECT_NE(block->Message().find("No hay ning\xFAn bloque calculado"), std::string::npos);

    // "Calcular" in the form draws a block; another scale redraws it; Esc
    // brings back what the form found: no report.
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    TypeWorkedFlight(form);
    Click(form, res::kCmCalcular);
    QApplication::processEvents();
    EXPECT_TRUE(block->HasDocument());
    const std::string first = block->Document();
    Retype(form, res::kEditMf, "20000");
    Click(form, res::kCmCalcular);
    QApplication::processEvents();
    EXPECT_TRUE(block->HasDocument());
    EXPECT_NE(block->Document(), first);
    QTest::keyClick(WidgetOf(*form), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(p.window.TransferDialog, nullptr);
    EXPECT_FALSE(block->HasDocument());
    EXPECT_EQ(block->Document(), std::string());

    // Stored and saved, the block is the one the command-line tool draws
    // from the same file, in Spanish, named after it.
    form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    TypeWorkedFlight(form);
    Click(form, framework::IDOK);
    QApplication::processEvents();
    AnswerFileDialog(path);
    ChooseFile(p, res::kCmGuardar);
    QApplication::processEvents();
    const std::string saved = Calc(form_option);
    ASSERT_NE(saved.find("<title>Bloque norte</title>"), std::string::npos);
    EXPECT_EQ(block->Document(), saved);

    // "Calcular" with another scale draws what the tool draws with that
    // scale over the file; Esc brings back the saved flight's block.
    form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    Retype(form, res::kEditMf, "20000");
    Click(form, res::kCmCalcular);
    QApplication::processEvents();
    EXPECT_EQ(block->Document(), Calc("--scale 20000" + form_option));
    QTest::keyClick(WidgetOf(*form), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(block->Document(), saved);
    CloseDiscarding(p);
  });
}

TEST(BlockWindow, ZoomsFitsAndPansAsThePersonAsks) {
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    TypeWorkedFlight(form);
    Click(form, framework::IDOK);
    QApplication::processEvents();
    TBlockWindow* block = OpenBlock(p);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->HasDocument());
    QWidget* view = WidgetOf(*block);
    view->resize(800, 600);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QApplication::processEvents();

    // Fitted, the whole 1006 x 820 drawing fits the 800 x 600 view: the
    // height decides.
    EXPECT_TRUE(block->Fitted());
    const double fit = 600.0 / 820.0;
    EXPECT_NEAR(block->Zoom(), fit, 1e-9);
    block->Settle();
    const QImage fitted = view->grab().toImage();
    EXPECT_GT(Inked(fitted), 0.01);

    // Repaints copy the rendering; a new zoom renders again.
    view->repaint();
    const int renderings = block->Renderings();
    view->repaint();
    view->repaint();
    EXPECT_EQ(block->Renderings(), renderings);

    // A new zoom shows the rendering scaled at once, and the sharp one
    // comes when the person pauses: two steps, one rendering.
    QTest::keyClick(view, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_FALSE(block->Fitted());
    EXPECT_NEAR(block->Zoom(), fit * 1.25, 1e-9);
    view->repaint();
    QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_NEAR(block->Zoom(), fit * 1.25 * 1.25, 1e-9);
    view->repaint();
    EXPECT_EQ(block->Renderings(), renderings);
    QTest::qWait(600);
    EXPECT_EQ(block->Renderings(), renderings + 1);
    const QImage sharp = view->grab().toImage();
    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_NEAR(block->Zoom(), fit * 1.25, 1e-9);
    QTest::keyClick(view, Qt::Key_Equal, Qt::ControlModifier);
    block->Settle();
    EXPECT_EQ(view->grab().toImage(), sharp) << "the same zoom, the same picture";
    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    // Zoomed about the middle, the middle stays the drawing's.
    EXPECT_NEAR(block->CentreX(), 503, 1e-6);
    EXPECT_NEAR(block->CentreY(), 410, 1e-6);

    // Dragging 100 pixels right and 50 down shows what lay left of and above.
    const double zoom = block->Zoom();
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(400, 300));
    QTest::mouseMove(view, QPoint(450, 325));
    QTest::mouseMove(view, QPoint(500, 350));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(500, 350));
    EXPECT_NEAR(block->CentreX(), 503 - 100 / zoom, 1e-6);
    EXPECT_NEAR(block->CentreY(), 410 - 50 / zoom, 1e-6);

    // The wheel zooms about the pointer: the drawing's point under it stays.
    const QPointF at(200, 150);
    const double underX = block->CentreX() + (at.x() - 400) / zoom;
    const double underY = block->CentreY() + (at.y() - 300) / zoom;
    QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    const double zoomed = block->Zoom();
    EXPECT_NEAR(zoomed, zoom * 1.25 * 1.25, 1e-9);
    EXPECT_NEAR(block->CentreX() + (at.x() - 400) / zoomed, underX, 1e-6);
    EXPECT_NEAR(block->CentreY() + (at.y() - 300) / zoomed, underY, 1e-6);

    // Ctrl+0 fits again; the picture is the fitted one.
    QTest::keyClick(view, Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(block->Fitted());
    EXPECT_NEAR(block->Zoom(), fit, 1e-9);
    block->Settle();
    EXPECT_EQ(view->grab().toImage(), fitted);

    // A fitted drawing stays fitted as the window grows.
    view->resize(1006, 1000);
    QApplication::processEvents();
    EXPECT_NEAR(block->Zoom(), 1.0, 1e-9);

    // Esc closes the window; "&Bloque" brings it back.
    QTest::keyClick(view, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(block->IsWindow());
    EXPECT_EQ(OpenBlock(p), block);
    EXPECT_TRUE(block->IsWindow());
    EXPECT_TRUE(block->HasDocument());

    WidgetOf(*block)->resize(1006, 820);
    QApplication::processEvents();
    QDir().mkpath(FOTOVUELO_SCREENSHOT_DIR);
    EXPECT_TRUE(block->SavePicture(std::string(FOTOVUELO_SCREENSHOT_DIR) + "/block.png"));
    CloseDiscarding(p);
  });
}

}  // namespace
