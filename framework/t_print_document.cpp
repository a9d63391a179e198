/*
 * Lays a print document out on paged devices, and writes it as PDF into memory or sends it to a
 * printer chosen in the toolkit's print dialog. Pages::Paint measures everything first, so the
 * page total is known before any page is drawn and each footer can say page n of total. It then
 * draws the text pages, the table pages and the picture page, each opened by Begin, which draws
 * the header and footer. PdfOf and PrintWithDialog share the same A4 layout in points.
 */
#include "framework/t_print_document.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdio>

#include "framework/detail/text.h"
#include "framework/detail/toolkit_texts.h"
#include "framework/detail/window_impl.h"
#include "framework/t_window.h"

namespace framework {

namespace {

// The PDF's unit is the point: the writer's resolution is 72 dots an inch.
constexpr int kResolution = 72;
constexpr double kMarginMm = 20;
constexpr double kTextPoints = 9;
constexpr double kTablePoints = 7;
constexpr double kHeaderPoints = 8;
// Added to both sides of each column's width and once to each row's height.
constexpr double kCellPadding = 4;

// Without the twin the family name Courier is asked for, and the font system picks what matches.
QFont Monospace(double points) {
  // As the dialogs resolve "Courier": its metric twin from fonts-liberation.
  const QString twin = QStringLiteral("Liberation Mono");
  QFont font(QFontDatabase::hasFamily(twin) ? twin : QStringLiteral("Courier"));
  font.setPointSizeF(points);
  return font;
}

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The text's lines, each cut into pieces of at most `columns` characters.
QStringList TextLines(const std::string& text, int columns) {
  QStringList lines;
  const QString all = detail::ToQtLines(text);
  // An empty line stays as one empty line, keeping its space; a 25-character line at 20 columns
  // gives pieces of 20 and 5.
  for (const QString& line : all.split(QLatin1Char('\n'))) {
    if (line.isEmpty()) {
      lines.append(QString());
      continue;
    }
    for (qsizetype at = 0; at < line.size(); at += columns)
      lines.append(line.mid(at, columns));
  }
  // Drops trailing empty lines, such as the one split leaves after a final line end, so they take
  // no page.
  while (!lines.isEmpty() && lines.back().isEmpty())
    lines.removeLast();
  return lines;
}

// The pages on a PDF writer or a printer: both are paged devices.
class Pages {
 public:
  Pages(QPagedPaintDevice& writer, const TPrintDocument& document)
      : writer_(writer), document_(document) {}

  // False when the device cannot be painted on (a printer that is not
  // there, a file that cannot be written).
  bool Paint() {
    const QRectF page = writer_.pageLayout().paintRect(QPageLayout::Point);
    // The body starts three header heights down and ends three above the page's foot, leaving
    // bands for the header and the footer.
    body_ = QRectF(0, kHeaderPoints * 3, page.width(), page.height() - kHeaderPoints * 6);

    const QFont text = Monospace(kTextPoints);
    const QFontMetricsF textMetrics(text, &writer_);
    // How many 'M' widths fit across the body, at least 20: a 482-point body at 5.4 points a
    // character gives 89.
    const int columns = std::max(
        20, static_cast<int>(body_.width() / textMetrics.horizontalAdvance(QLatin1Char('M'))));
    const QStringList lines = TextLines(document_.text, columns);
    const int perPage = std::max(1, static_cast<int>(body_.height() / textMetrics.lineSpacing()));
    // Rounds up: 95 lines at 60 a page make 2 pages.
    const int textPages =
        lines.isEmpty() ? 0 : static_cast<int>((lines.size() + perPage - 1) / perPage);

    const QFont table = Monospace(kTablePoints);
    const QFontMetricsF tableMetrics(table, &writer_);
    const double rowHeight = tableMetrics.lineSpacing() + kCellPadding;
    // The title and header rows take two row heights, and one more comes off for the header row
    // every table page repeats; at least one data row fits.
    const std::size_t rowsPerPage = static_cast<std::size_t>(
        std::max(1, static_cast<int>((body_.height() - 2 * rowHeight) / rowHeight) - 1));
    const auto& rows = document_.table.rows;
    // A table with a header takes at least one page even with no rows.
    const int tablePages =
        document_.table.header.empty()
            ? 0
            : std::max(1, static_cast<int>((rows.size() + rowsPerPage - 1) / rowsPerPage));

    QSvgRenderer picture;
    // The picture page counts only when the SVG loads.
    const bool hasPicture = !document_.svg.empty() &&
                            picture.load(QByteArray(document_.svg.data(),
                                                    static_cast<qsizetype>(document_.svg.size())));
    // Never below one, matching the blank page drawn when there is nothing else.
    total_ = std::max(1, textPages + tablePages + (hasPicture ? 1 : 0));

    QPainter painter;
    // Returns false before any page is begun when the device cannot be opened.
    if (!painter.begin(&writer_))
      return false;
    // Begin and PaintTable draw through this pointer, so it is set before the first page.
    painter_ = &painter;
    for (int p = 0; p < textPages; ++p) {
      Begin();
      painter.setFont(text);
      // drawText takes a baseline, so the first line sits one ascent below the body's top.
      double y = body_.top() + textMetrics.ascent();
      for (qsizetype i = static_cast<qsizetype>(p) * perPage;
           i < std::min<qsizetype>(lines.size(), static_cast<qsizetype>(p + 1) * perPage); ++i) {
        painter.drawText(QPointF(body_.left(), y), lines.at(i));
        y += textMetrics.lineSpacing();
      }
    }
    for (int p = 0; p < tablePages; ++p) {
      Begin();
      PaintTable(table, tableMetrics, rowHeight, static_cast<std::size_t>(p) * rowsPerPage,
                 rowsPerPage);
    }
    if (hasPicture) {
      Begin();
      QSizeF size = picture.viewBoxF().size();
      // Grows or shrinks the view box to the largest size that fits the body, keeping its
      // proportions.
      size.scale(body_.size(), Qt::KeepAspectRatio);
      picture.render(&painter, QRectF(body_.topLeft(), size));
    }
    // An empty document still gets one page with header and footer, as total_ counted.
    if (number_ == 0)
      Begin();
    // The result of end is what Paint returns.
    return painter.end();
  }

 private:
  // A new page with its header and footer.
  void Begin() {
    // The first page exists once painting begins; only later pages need newPage.
    if (number_ > 0)
      writer_.newPage();
    ++number_;
    QPainter& painter = *painter_;
    const QRectF page = writer_.pageLayout().paintRect(QPageLayout::Point);
    QFont header = Monospace(kHeaderPoints);
    painter.setFont(header);
    painter.setPen(Qt::black);
    const QRectF top(0, 0, page.width(), kHeaderPoints * 2);
    painter.drawText(top, Qt::AlignLeft | Qt::AlignTop, detail::ToQt(document_.title));
    painter.drawText(top, Qt::AlignRight | Qt::AlignTop, detail::ToQt(document_.date));
    painter.drawLine(QPointF(0, kHeaderPoints * 2), QPointF(page.width(), kHeaderPoints * 2));
    const QRectF bottom(0, page.height() - kHeaderPoints * 2, page.width(), kHeaderPoints * 2);
    // The footer's %1 gets this page's number and %2 the total counted in Paint.
    painter.drawText(bottom, Qt::AlignHCenter | Qt::AlignBottom,
                     detail::ToQt(document_.pageOf).arg(number_).arg(total_));
  }

  void PaintTable(const QFont& font, const QFontMetricsF& metrics, double rowHeight,
                  std::size_t first, std::size_t count) {
    QPainter& painter = *painter_;
    const TPrintTable& table = document_.table;
    // Widths come from every row, not only this page's, so columns line up across pages.
    std::vector<double> widths(table.header.size(), 0);
    auto measure = [&](const std::vector<std::string>& row) {
      // Cells beyond the header's columns are ignored; a short row leaves the later widths as they
      // are.
      for (std::size_t c = 0; c < widths.size() && c < row.size(); ++c)
        widths[c] =
            std::max(widths[c], metrics.horizontalAdvance(FromUtf8(row[c])) + 2 * kCellPadding);
    };
    measure(table.header);
    for (const auto& row : table.rows)
      measure(row);
    double total = 0;
    for (double w : widths)
      total += w;
    // A table wider than the page is drawn narrower, as a whole.
    const double shrink = total > body_.width() ? body_.width() / total : 1;
    painter.save();
    painter.translate(body_.topLeft());
    painter.scale(shrink, shrink);
    painter.setFont(Monospace(kTextPoints));
    // The title uses the body text's size, with its baseline one row down.
    painter.drawText(QPointF(0, rowHeight), detail::ToQt(table.title));
    painter.setFont(font);
    double y = 2 * rowHeight;
    auto drawRow = [&](const std::vector<std::string>& row, bool bold) {
      QFont f = font;
      f.setBold(bold);
      painter.setFont(f);
      double x = 0;
      for (std::size_t c = 0; c < widths.size(); ++c) {
        const QRectF cell(x, y, widths[c], rowHeight);
        painter.drawRect(cell);
        // A row shorter than the header still gets empty boxes for the missing cells.
        if (c < row.size()) {
          painter.drawText(cell.adjusted(kCellPadding, 0, -kCellPadding, 0),
                           Qt::AlignVCenter | Qt::AlignLeft, FromUtf8(row[c]));
        }
        x += widths[c];
      }
      y += rowHeight;
    };
    drawRow(table.header, true);
    // Stops at the end of the rows, so the last page may hold fewer than count.
    for (std::size_t r = first; r < table.rows.size() && r < first + count; ++r) {
      drawRow(table.rows[r], false);
    }
    painter.restore();
  }

  QPagedPaintDevice& writer_;
  const TPrintDocument& document_;
  QPainter* painter_ = nullptr;
  QRectF body_;
  int number_ = 0;
  int total_ = 1;
};

QPageLayout A4WithMargins() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                     QPageLayout::Millimeter);
}

}  // namespace

std::string PdfOf(const TPrintDocument& document) {
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&bytes);
    // At 72 dots an inch one device unit is one point, so the point constants apply unchanged.
    writer.setResolution(kResolution);
    writer.setPageLayout(A4WithMargins());
    writer.setTitle(detail::ToQt(document.title));
    writer.setCreator(QStringLiteral("Fotovuelo"));
    Pages(writer, document).Paint();
  }
  return bytes.data().toStdString();
}

// QGuiApplication keeps references to argc and argv; declared before it, they are made before it
// and outlive it.
struct TToolkitWithoutWindows::Started {
  int argc = 1;
  char name[10] = "fotovuelo";
  char* argv[2] = {name, nullptr};
  QGuiApplication application{argc, argv};
};

TToolkitWithoutWindows::TToolkitWithoutWindows() {
  // A toolkit already running is used as it is, and started_ stays empty.
  if (QCoreApplication::instance() != nullptr)
    return;
  // A PDF needs no display, and the command line may have none.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The toolkit's notes on its surroundings (no runtime folder, no session)
  // are no concern of a command that writes a file; its errors still are.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Only critical and fatal messages reach stderr; warnings and informational notes are dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg)
      std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  });
  // The platform variable is set above, before the application object that reads it at start.
  started_ = std::make_unique<Started>();
}

TToolkitWithoutWindows::~TToolkitWithoutWindows() = default;

TPrintOutcome PrintWithDialog(TWindow* owner, const TPrintDocument& document,
                              const std::string& pdfPath) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(A4WithMargins());
  printer.setDocName(detail::ToQt(document.title));
  printer.setCreator(QStringLiteral("Fotovuelo"));
  // An empty path leaves the dialog no file to propose.
  if (!pdfPath.empty())
    printer.setOutputFileName(QFile::decodeName(QByteArray::fromStdString(pdfPath)));
  // The dialog proposes the file, but starts on a printer when there is one.
  if (!QPrinterInfo::availablePrinterNames().isEmpty())
    printer.setOutputFormat(QPrinter::NativeFormat);
  {
    const detail::SpanishToolkitTexts spanish;
    // With no owner, or an owner without a widget, the dialog has no parent.
    QWidget* parent = owner != nullptr ? owner->GetImpl().widget.data() : nullptr;
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir el informe"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile);
    // Any answer but acceptance is a cancel: nothing printed, nothing written.
    if (dialog.exec() != QDialog::Accepted)
      return {};
  }
  // Printing to a file is not done here: the chosen name goes back in the system's encoding for
  // the caller to write PdfOf's bytes.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    return {TPrintOutcome::kToFile, QFile::encodeName(printer.outputFileName()).toStdString()};
  // The layout speaks points, whatever the printer's dots.
  printer.setResolution(kResolution);
  // The 72-dot resolution set just above makes device units points again; false here means the
  // printer could not be painted on.
  if (!Pages(printer, document).Paint())
    return {TPrintOutcome::kFailed, {}};
  return {TPrintOutcome::kPrinted, {}};
}

}  // namespace framework
