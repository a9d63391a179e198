// The printed document: A4 pages with margins, a header (the document's
// title at the left, its date at the right) and the page's number in the
// footer; pages of monospace text in the program's own "Courier" (its metric
// twin, as the dialogs resolve it), then a table, then a picture on a page of
// its own. Written as PDF by the toolkit's PDF writer, which needs no
// printer and works on every platform, the offscreen one included; or sent
// to a printer the person chooses in the toolkit's print dialog.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace framework {

class TWindow;

struct TPrintTable {
  std::string title;                           // Windows-1252, above the table
  std::vector<std::string> header;             // UTF-8
  std::vector<std::vector<std::string>> rows;  // UTF-8, each as long as the header
};

struct TPrintDocument {
  std::string title;  // Windows-1252: the header's left
  std::string date;   // Windows-1252: the header's right
  // Windows-1252, lines ending in CR LF or LF; a line too long for the page
  // goes on in the next line.
  std::string text;
  TPrintTable table;  // none when it has no header
  std::string svg;    // UTF-8 SVG; empty: no picture
  // Windows-1252: the footer, %1 the page's number and %2 the pages'.
  std::string pageOf = "P\xE1gina %1 de %2";
};

// The document as the bytes of a PDF file.
std::string PdfOf(const TPrintDocument& document);

// For a program without windows: the toolkit on its offscreen platform, which
// needs no display, while an object of this class lives (unless the program
// has started the toolkit itself); PdfOf lays out its text through it.
class TToolkitWithoutWindows {
 public:
  TToolkitWithoutWindows();
  ~TToolkitWithoutWindows();
  TToolkitWithoutWindows(const TToolkitWithoutWindows&) = delete;
  TToolkitWithoutWindows& operator=(const TToolkitWithoutWindows&) = delete;

 private:
  struct Started;
  std::unique_ptr<Started> started_;
};

// What became of the document in the print dialog.
struct TPrintOutcome {
  enum Kind {
    kCancelled,  // nothing printed, nothing written
    kPrinted,    // sent to the printer chosen
    kToFile,     // printing to a PDF file was chosen: `path`, not yet written
    kFailed,     // the printer could not be opened
  };
  Kind kind = kCancelled;
  std::string path;  // for kToFile, as the system spells it
};

// Shows the toolkit's print dialog (owner may be null), where the person
// chooses a printer, the paper and the pages, or printing to a PDF file
// (proposed: pdfPath), and prints the document on the printer chosen, in
// the paper's size with the same margins. A PDF file is left to the caller,
// who writes PdfOf's bytes the careful way: whole or not at all.
TPrintOutcome PrintWithDialog(TWindow* owner, const TPrintDocument& document,
                              const std::string& pdfPath);

}  // namespace framework
