// The SVG view's own drawing of labels beside the toolkit's rendering of the
// same document, and its rendering thread meeting a new document or the
// window's end before it is done.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "framework/t_svg_view.h"
#include "framework/testing.h"

namespace {

using framework::TSvgView;
using framework::testing::WidgetOf;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// A 400 x 300 drawing: shapes, a title in text of its own, centres' dots
// (which the view paints itself) at whole and fractional places, a ring the
// toolkit paints, and labels of several sizes, weights, colours and escaped
// characters.
const char* const kLabelled = R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300" font-family="DejaVu Sans, Liberation Sans, sans-serif">
  <rect width="100%" height="100%" fill="white"/>
  <text x="20" y="30" font-size="16">Bloque &amp; fajas</text>
  <g id="centres" font-size="11">
    <circle class="centre" id="S01E01" cx="50" cy="80" r="3" fill="#222"><title>S01E01</title></circle>
    <circle class="centre" cx="120.4" cy="180.7" r="2.1" fill="#c03020" data-in-area="true"/>
    <circle class="centre" cx="320.8" cy="120.3" r="4.6" fill="#1f6fb4"/>
    <circle class="start" cx="320.8" cy="120.3" r="9" fill="none" stroke="#000" stroke-width="1.5"/>
    <text class="label" id="label-S01E01" x="55" y="75" fill="#111">Ø11</text>
    <text class="label" x="155" y="75" fill="#c03020">1-2 &lt;x&gt;</text>
    <g font-size="20" font-weight="bold">
      <text class="label" x="55" y="150" fill="#1f6fb4">S01E03</text>
    </g>
    <text class="label" x="255" y="250" font-size="14">Ø99</text>
  </g>
</svg>
)";

// Where two pictures differ: pixels whose channels differ by more than a
// trace of antialiasing.
int Differing(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  int count = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      if (std::abs(qRed(p) - qRed(q)) > 96 || std::abs(qGreen(p) - qGreen(q)) > 96 ||
          std::abs(qBlue(p) - qBlue(q)) > 96)
        ++count;
    }
  }
  return count;
}

int Inked(const QImage& image, const QRect& area) {
  int count = 0;
  for (int row = area.top(); row <= area.bottom(); ++row) {
    for (int col = area.left(); col <= area.right(); ++col)
      count += image.pixel(col, row) != qRgb(255, 255, 255) ? 1 : 0;
  }
  return count;
}

// The toolkit's own rendering of the whole document, labels and all.
QImage ToolkitRendering(const std::string& svg, QSize size) {
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  renderer.render(&painter, QRectF(QPointF(), QSizeF(size)));
  return image;
}

struct Shown {
  std::unique_ptr<TSvgView> view = std::make_unique<TSvgView>(nullptr, "Bloque");
  QWidget* widget = nullptr;
  explicit Shown(QSize size = QSize(kWidth, kHeight)) {
    if (!view->Create())
      return;
    widget = WidgetOf(*view);
    widget->resize(size);
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget))
      widget = nullptr;
  }
};

TEST(SvgView, DrawsLabelsWhereAndAsTheToolkitDoes) {
  Shown shown;
  ASSERT_NE(shown.widget, nullptr);
  ASSERT_TRUE(shown.view->SetDocument(kLabelled));
  shown.view->Settle();
  const QImage ours = shown.widget->grab().toImage();
  const QImage theirs = ToolkitRendering(kLabelled, QSize(kWidth, kHeight));
  ASSERT_EQ(ours.size(), theirs.size());
  // Every label is drawn (ink where each stands) ...
  for (const QRect& label : {QRect(55, 64, 30, 14), QRect(155, 64, 60, 14), QRect(55, 132, 90, 22),
                             QRect(255, 236, 40, 18)})
    EXPECT_GT(Inked(ours, label), 20) << label.x() << "," << label.y();
  // ... every dot and the ring ...
  for (const QRect& dot : {QRect(47, 77, 7, 7), QRect(118, 178, 5, 5), QRect(316, 116, 10, 10),
                           QRect(310, 109, 3, 22)}) {
    EXPECT_GT(Inked(ours, dot), 2) << dot.x() << "," << dot.y();
    EXPECT_LE(Differing(ours.copy(dot), theirs.copy(dot)), 1) << dot.x() << "," << dot.y();
  }
  // ... and the picture is the toolkit's but for a few pixels of glyphs
  // and dots placed a fraction of a pixel apart: a label in another size,
  // weight, place or colour differs in hundreds, a dot half a pixel off or
  // in another colour in tens.
  EXPECT_LT(Differing(ours, theirs), 200);
}

TEST(SvgView, LeavesOutLabelsTooSmallToRead) {
  // Labels of 2 units, fitted at one pixel a unit: beneath legibility.
  const std::string tiny =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300">
  <g font-size="2"><text class="label" x="100" y="100">S01E01 S01E02 S01E03</text></g>
  <text x="100" y="200" font-size="2">S01E01 S01E02 S01E03</text>
</svg>)";
  Shown shown;
  ASSERT_NE(shown.widget, nullptr);
  ASSERT_TRUE(shown.view->SetDocument(tiny));
  shown.view->Settle();
  const QImage ours = shown.widget->grab().toImage();
  EXPECT_EQ(Inked(ours, QRect(95, 90, 60, 15)), 0) << "the label, too small";
  EXPECT_GT(Inked(ours, QRect(95, 190, 60, 15)), 0) << "the other text, drawn as it is";
}

TEST(SvgView, KeepsTheNamesADocumentRefersTo) {
  // The view leaves out what it never draws (titles, names nothing refers
  // to); a name an element is drawn by stays.
  const std::string used =
      R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="400" height="300" viewBox="0 0 400 300">
  <title>A box drawn twice</title>
  <defs><rect id="box" width="50" height="50" fill="#00ff00"/></defs>
  <use xlink:href="#box" x="100" y="100"/>
  <rect id="plain" x="300" y="200" width="50" height="50" fill="#0000ff"><title>plain</title></rect>
</svg>)";
  Shown shown;
  ASSERT_NE(shown.widget, nullptr);
  ASSERT_TRUE(shown.view->SetDocument(used));
  shown.view->Settle();
  const QImage ours = shown.widget->grab().toImage();
  EXPECT_EQ(ours.pixel(125, 125), qRgb(0, 255, 0));
  EXPECT_EQ(ours.pixel(325, 225), qRgb(0, 0, 255));
  EXPECT_LT(Differing(ours, ToolkitRendering(used, QSize(kWidth, kHeight))), 1);
}

// A drawing that takes the rendering thread a while: many texts, which the
// toolkit lays out one by one, in one colour over the whole view.
std::string Slow(const char* colour) {
  std::string svg =
      std::string(
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300">)") +
      "<rect width=\"400\" height=\"300\" fill=\"" + colour + "\"/>";
  for (int i = 0; i < 4000; ++i) {
    svg += "<text x=\"" + std::to_string(i % 380) + "\" y=\"" + std::to_string(10 + i % 290) +
           "\" font-size=\"9\" fill=\"" + colour + "\">S" + std::to_string(i) + "</text>";
  }
  return svg + "</svg>";
}

const std::string kRed =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300"><rect width="400" height="300" fill="#ff0000"/></svg>)";

// Gives the rendering thread time to begin what it was asked, without
// taking anything it hands back (no events are processed).
void Begun() {
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

bool AnyPixel(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); y += 5) {
    for (int x = 0; x < image.width(); x += 5) {
      if (image.pixel(x, y) == colour)
        return true;
    }
  }
  return false;
}

TEST(SvgView, ARenderingUnderWayNeverShowsTheOldDocumentOverTheNew) {
  Shown shown;
  ASSERT_NE(shown.widget, nullptr);
  const QRgb blue = qRgb(0, 0, 255), red = qRgb(255, 0, 0);
  // The blue drawing is asked for; the red document comes while it is made
  // (the window hidden, so that nothing asks for the red one), and the blue
  // rendering ends meanwhile.
  ASSERT_TRUE(shown.view->SetDocument(Slow("#0000ff")));
  shown.widget->repaint();
  Begun();
  shown.widget->hide();
  ASSERT_TRUE(shown.view->SetDocument(kRed));
  QTest::qWait(600);
  shown.widget->show();
  EXPECT_FALSE(AnyPixel(shown.widget->grab().toImage(), blue));
  shown.view->Settle();
  EXPECT_EQ(shown.widget->grab().toImage().pixel(kWidth / 2, kHeight / 2), red);

  // Shown, the new document's rendering comes by itself.
  ASSERT_TRUE(shown.view->SetDocument(Slow("#0000ff")));
  shown.widget->repaint();
  Begun();
  ASSERT_TRUE(shown.view->SetDocument(kRed));
  QTest::qWait(600);
  const QImage image = shown.widget->grab().toImage();
  EXPECT_EQ(image.pixel(kWidth / 2, kHeight / 2), red);
  EXPECT_FALSE(AnyPixel(image, blue));

  // A message in place of a document: the rendering under way is dropped.
  ASSERT_TRUE(shown.view->SetDocument(Slow("#0000ff")));
  shown.widget->repaint();
  Begun();
  shown.view->SetMessage("No hay bloque");
  QTest::qWait(600);
  EXPECT_FALSE(AnyPixel(shown.widget->grab().toImage(), blue));
}

TEST(SvgView, TheWindowMayGoWhileARenderingIsUnderWay) {
  // Closed: the window goes, the view stays and shows again.
  {
    Shown shown;
    ASSERT_NE(shown.widget, nullptr);
    ASSERT_TRUE(shown.view->SetDocument(Slow("#0000ff")));
    shown.widget->repaint();
    shown.view->Destroy();
    EXPECT_FALSE(shown.view->IsWindow());
    QTest::qWait(400);
    ASSERT_TRUE(shown.view->Create());
    QWidget* again = WidgetOf(*shown.view);
    again->resize(kWidth, kHeight);
    shown.view->Settle();
    EXPECT_EQ(again->grab().toImage().pixel(2, 2), qRgb(0, 0, 255));
  }
  // Deleted, view and all, with the rendering's news on its way.
  {
    Shown shown;
    ASSERT_NE(shown.widget, nullptr);
    ASSERT_TRUE(shown.view->SetDocument(Slow("#0000ff")));
    shown.widget->repaint();
    shown.view.reset();
    QTest::qWait(400);
  }
}

}  // namespace
