// Pastes into single-line fields, through the real clipboard: a paste keeps
// what the field can hold, loses the line ends a copy brings along, and the
// dialog's status line says what was left out; keystrokes stay silent, and
// the user's next change clears the line. Tooltips come from the template.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>

#include "framework/t_check_box.h"
#include "framework/t_dialog.h"
#include "framework/t_edit.h"
#include "framework/t_validator.h"
#include "framework/testing.h"
#include "tests/framework/modal.h"
#include "text/cp1252.h"

namespace {

using fotovuelo::cp1252::operator""_cp1252;
using framework::TControlKind;
using framework::testing::ControlOf;
using framework::testing::WidgetOf;
namespace st = framework::style;
namespace ds = framework::dialog_style;

enum : int { kNumber = 1, kLetter, kNarrow, kFree, kBox, kStatus };

constexpr std::uint32_t kField = st::kBorder | st::kTabStop;
constexpr framework::TControlTemplate kControls[] = {
    {kNumber, TControlKind::Edit, "", {4, 4, 40, 12}, kField},
    {kLetter, TControlKind::Edit, "", {50, 4, 10, 12}, kField},
    {kNarrow, TControlKind::Edit, "", {4, 20, 28, 12}, kField},
    {kFree, TControlKind::Edit, "", {4, 36, 100, 12}, kField | st::kAutoHScroll},
    {kBox, TControlKind::CheckBox, "Caja", {4, 52, 40, 12}, st::kAuto | st::kTabStop},
    {kStatus, TControlKind::Static, "", {0, 70, 200, 10}, st::kStatusLine},
};
constexpr framework::TControlTip kTips[] = {
    {kNumber, "Un número,\nen milímetros (mm)."_cp1252},
    {kBox, "Una caja."},
};
constexpr framework::TDialogTemplate kTemplate{
    "Pegar", {10, 10, 200, 80}, "Courier", 8, ds::kPopup | ds::kCaption | ds::kSetFont, kControls,
    kTips};

// The same without a status line.
constexpr framework::TControlTemplate kQuietControls[] = {
    {kNumber, TControlKind::Edit, "", {4, 4, 40, 12}, kField},
};
constexpr framework::TDialogTemplate kQuiet{"Sin estado",  {10, 10, 100, 40}, "Courier", 8, 0,
                                            kQuietControls};

enum : framework::TResId { kPasteDialog = 1, kQuietDialog };

const framework::TModule* Module() {
  static const framework::TModule module = [] {
    framework::TModule m;
    m.AddDialog(kPasteDialog, kTemplate);
    m.AddDialog(kQuietDialog, kQuiet);
    return m;
  }();
  return &module;
}

class PasteTest : public testing::Test {
 protected:
  void SetUp() override {
    dialog = std::make_unique<framework::TDialog>(nullptr, kPasteDialog, Module());
    number = new framework::TEdit(dialog.get(), kNumber, 8);  // seven characters
    number->SetValidator(new framework::TFilterValidator("0-9."));
    letter = new framework::TEdit(dialog.get(), kLetter, 2);  // one
    letter->SetValidator(new framework::TFilterValidator("S N"));
    narrow = new framework::TEdit(dialog.get(), kNarrow, 80);  // bound by its width
    free = new framework::TEdit(dialog.get(), kFree, 20);      // nineteen, any text
    box = new framework::TCheckBox(dialog.get(), kBox);
    ASSERT_TRUE(dialog->Create());
    dialog->ShowWindow(framework::SW_SHOW);
    QApplication::setActiveWindow(WidgetOf(*dialog));
  }
  void TearDown() override {
    dialog.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QLineEdit* Line(framework::TEdit* edit) { return qobject_cast<QLineEdit*>(WidgetOf(*edit)); }
  // What the status line shows, as the user reads it.
  QString Status() {
    auto* line = qobject_cast<QLabel*>(ControlOf(*dialog, kStatus));
    return line != nullptr ? line->text() : QStringLiteral("(no status line)");
  }
  // Ctrl+V into a field holding `before`, its whole text selected when
  // `over` is true, else with the caret at the end.
  void Paste(framework::TEdit* edit, const char* before, const QString& clip, bool over = false) {
    edit->SetText(before);
    QLineEdit* line = Line(edit);
    if (over)
      line->selectAll();
    else
      line->end(false);
    QApplication::clipboard()->setText(clip);
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
  }

 public:
  std::unique_ptr<framework::TDialog> dialog;
  framework::TEdit* number = nullptr;
  framework::TEdit* letter = nullptr;
  framework::TEdit* narrow = nullptr;
  framework::TEdit* free = nullptr;
  framework::TCheckBox* box = nullptr;
};

TEST_F(PasteTest, APasteKeepsWhatFitsAndTheStatusLineSaysWhatWasLeftOut) {
  struct Case {
    framework::TEdit* PasteTest::*edit;
    const char* before;
    const char* clip;  // UTF-8
    const char* kept;  // Windows-1252
    const char* said;  // UTF-8; empty: nothing
  };
  const Case cases[] = {
      // The limit.
      {&PasteTest::number, "", "12345678", "1234567",
       "Pegado en parte: el campo admite 7 caracteres y quedó fuera «8»."},
      {&PasteTest::number, "12", "345678901", "1234567",
       "Pegado en parte: el campo admite 7 caracteres y quedaron fuera «8901»."},
      {&PasteTest::letter, "", "SN", "S",
       "Pegado en parte: el campo admite 1 carácter y quedó fuera «N»."},
      // Line ends and blanks around a pasted number go before the filter sees them.
      {&PasteTest::number, "", "15000\n", "15000", ""},
      {&PasteTest::number, "", "  152.4 \r\n", "152.4", ""},
      {&PasteTest::number, "", "\t0.002\r\n\r\n", "0.002", ""},
      {&PasteTest::letter, "", "S\r\n", "S", ""},
      {&PasteTest::letter, "", " ", " ", ""},  // a blank alone is the blank the field admits
      // Characters the filter or Windows-1252 refuses, one by one.
      {&PasteTest::number, "", "12-3", "123", "Pegado en parte: no se admite «-»."},
      {&PasteTest::number, "", "1,5 m", "15",
       "Pegado en parte: no se admiten «,» y 2 caracteres más."},
      {&PasteTest::number, "", "1\n2", "12", "Pegado en parte: no se admite el salto de línea."},
      {&PasteTest::number, "", "12\t3", "123", "Pegado en parte: no se admite el tabulador."},
      {&PasteTest::number, "9", "abc", "9",
       "No se pegó nada: no se admiten «a» y 2 caracteres más."},
      {&PasteTest::free, "", "\xCE\xA9", "", "No se pegó nada: no se admite «Ω»."},
      {&PasteTest::free, "", "Zona \xCE\xA9 norte", "Zona  norte",
       "Pegado en parte: no se admite «Ω»."},
      {&PasteTest::free, "", "\xF0\x9F\x98\x80ok", "ok", "Pegado en parte: no se admite «😀»."},
      // A free field: a trailing line end goes, every other line end, tab or
      // control character becomes a blank.
      {&PasteTest::free, "",
       "a\tb\nc\x01"
       "d\r\n",
       "a b c d", ""},
      {&PasteTest::free, "", "uno\r\ndos\rtres\n\n", "uno dos tres", ""},
      {&PasteTest::free, "x", "\n", "x", ""},
      {&PasteTest::free, "", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80", ""},  // café €
      {&PasteTest::free, "", "0123456789012345678901234", "0123456789012345678",
       "Pegado en parte: el campo admite 19 caracteres y quedaron fuera «901234»."},
      // Limit and refusal together.
      {&PasteTest::number, "", "1a2345678", "1234567",
       "Pegado en parte: no se admite «a»; el campo admite 7 caracteres y quedó fuera «8»."},
  };
  for (const Case& c : cases) {
    framework::TEdit* edit = this->*c.edit;
    dialog->SetStatusText("antes");
    Paste(edit, c.before, QString::fromUtf8(c.clip));
    EXPECT_EQ(edit->GetText(), c.kept) << c.clip;
    const QString said = QString::fromUtf8(c.said);
    // A paste that changes the field clears what the line said before; one
    // that changes nothing leaves it, unless it has something to say.
    const bool changed = edit->GetText() != c.before;
    EXPECT_EQ(Status(), said.isEmpty() && !changed ? QStringLiteral("antes") : said) << c.clip;
  }
}

TEST_F(PasteTest, APasteReplacesTheSelectionOrGoesInAtTheCaret) {
  Paste(number, "999", "1234567", true);
  EXPECT_EQ(number->GetText(), "1234567");
  EXPECT_EQ(Status(), "");
  Paste(number, "999", "123456789", true);
  EXPECT_EQ(number->GetText(), "1234567");
  EXPECT_EQ(Status(), "Pegado en parte: el campo admite 7 caracteres y quedaron fuera «89».");
  // Into the middle: what follows the caret stays, the caret lands after the paste.
  number->SetText("15");
  Line(number)->setCursorPosition(1);
  QApplication::clipboard()->setText(" 000000\n");
  QTest::keyClick(Line(number), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(number->GetText(), "1000005");
  EXPECT_EQ(Line(number)->cursorPosition(), 6);
  EXPECT_EQ(Status(), "Pegado en parte: el campo admite 7 caracteres y quedó fuera «0».");
  // A selection whose text the paste begins with.
  number->SetText("1.5");
  Line(number)->setSelection(0, 2);
  QApplication::clipboard()->setText("1.25");
  QTest::keyClick(Line(number), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(number->GetText(), "1.255");
  // A paste wholly refused over a selection leaves the selection in place.
  number->SetText("42");
  Line(number)->selectAll();
  QApplication::clipboard()->setText("x");
  QTest::keyClick(Line(number), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(number->GetText(), "42");
  EXPECT_EQ(Line(number)->selectedText(), "42");
  EXPECT_EQ(Status(), "No se pegó nada: no se admite «x».");
}

TEST_F(PasteTest, AHundredKilobytesKeepTheLimitAndAreCounted) {
  Paste(free, "", QString(100000, QLatin1Char('x')));
  EXPECT_EQ(free->GetText(), std::string(19, 'x'));
  EXPECT_EQ(Status(),
            "Pegado en parte: el campo admite 19 caracteres y quedaron fuera otros 99981.");
}

TEST_F(PasteTest, AFieldBoundByItsWidthSaysSo) {
  Paste(narrow, "", QString(40, QLatin1Char('W')));
  const std::string kept = narrow->GetText();
  ASSERT_FALSE(kept.empty());
  EXPECT_LT(kept.size(), 40u);
  EXPECT_EQ(kept, std::string(kept.size(), 'W'));
  EXPECT_EQ(Status(),
            QStringLiteral("Pegado en parte: no cabe más en el campo y quedaron fuera otros ") +
                QString::number(40 - static_cast<int>(kept.size())) + ".");
}

TEST_F(PasteTest, EveryWayOfPastingMeetsTheSameGuard) {
  // The context menu's "Paste" and a program's Insert.
  number->SetText("");
  QApplication::clipboard()->setText("12345678\n");
  Line(number)->paste();
  EXPECT_EQ(number->GetText(), "1234567");
  EXPECT_EQ(Status(), "Pegado en parte: el campo admite 7 caracteres y quedó fuera «8».");
  free->SetText("");
  free->Insert("l\xEDnea\r\nsegunda\r\n");
  EXPECT_EQ(free->GetText(), "l\xEDnea segunda");
  // An input method's commit of several characters is a paste; of one, a keystroke.
  number->SetText("");
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("1a2"));
  QApplication::sendEvent(Line(number), &commit);
  EXPECT_EQ(number->GetText(), "12");
  EXPECT_EQ(Status(), "Pegado en parte: no se admite «a».");
  QInputMethodEvent one;
  one.setCommitString(QStringLiteral("b"));
  QApplication::sendEvent(Line(number), &one);
  EXPECT_EQ(number->GetText(), "12");
  EXPECT_EQ(Status(), "Pegado en parte: no se admite «a».") << "a refused keystroke says nothing";
}

TEST_F(PasteTest, KeystrokesStaySilentAndTheUsersNextChangeClearsTheLine) {
  Paste(number, "", "12345678");
  ASSERT_FALSE(Status().isEmpty());
  // Refused keystrokes change nothing and say nothing.
  QTest::keyClicks(Line(number), "a-9");
  EXPECT_EQ(number->GetText(), "1234567");
  EXPECT_FALSE(Status().isEmpty());
  // An accepted one clears the line.
  QTest::keyClick(Line(number), Qt::Key_Backspace);
  EXPECT_EQ(Status(), "");
  // So do a check box and the program's own text (but not a transfer).
  dialog->SetStatusText("Vuelo calculado");
  EXPECT_EQ(dialog->GetStatusText(), "Vuelo calculado");
  number->SetText("1");
  EXPECT_EQ(Status(), "Vuelo calculado") << "the program's own change is no user's";
  QTest::mouseClick(ControlOf(*dialog, kBox), Qt::LeftButton);
  EXPECT_EQ(Status(), "");
  dialog->SetStatusText("Se calcul\xF3");
  EXPECT_EQ(Status(), QStringLiteral("Se calculó"));
  dialog->SetStatusText({});
  EXPECT_EQ(Status(), "");
}

TEST_F(PasteTest, TooltipsComeFromTheTemplate) {
  EXPECT_EQ(ControlOf(*dialog, kNumber)->toolTip(), "Un número,\nen milímetros (mm).");
  EXPECT_EQ(ControlOf(*dialog, kBox)->toolTip(), "Una caja.");
  EXPECT_EQ(ControlOf(*dialog, kLetter)->toolTip(), "");
}

TEST(PasteWithoutStatusLine, KeepsWhatFitsAndSaysNothing) {
  framework::TDialog quiet(nullptr, kQuietDialog, Module());
  auto* number = new framework::TEdit(&quiet, kNumber, 4);
  number->SetValidator(new framework::TFilterValidator("0-9"));
  ASSERT_TRUE(quiet.Create());
  QApplication::clipboard()->setText("12a345");
  QTest::keyClick(WidgetOf(*number), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(number->GetText(), "123");
  quiet.SetStatusText("nada");
  EXPECT_EQ(quiet.GetStatusText(), "");
  quiet.Destroy();
}

}  // namespace
