// Dialogs from templates, driven as a person would: typing into filtered and
// limited fields, clicking radio pairs and a sorted list, closing with the
// buttons and Esc, and the transfer of a small packed record both ways.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "framework/t_check_box.h"
#include "framework/t_dialog.h"
#include "framework/t_edit.h"
#include "framework/t_list_box.h"
#include "framework/t_validator.h"
#include "framework/testing.h"
#include "tests/framework/modal.h"
#include "text/cp1252.h"

namespace {

// A packed record's 32-bit fields may be misaligned: compare copies, never
// bind a reference to the field itself.
template <class T>
T Value(T field) {
  // EXPECT_EQ takes its arguments by const reference, so each packed 32-bit field is passed
  // through this by-value parameter and compared as an aligned local.
  return field;
}

using fotovuelo::cp1252::operator""_cp1252;
using framework::TControlKind;
using framework::testing::ControlOf;
using framework::testing::WidgetOf;
namespace st = framework::style;
namespace ds = framework::dialog_style;

#pragma pack(push, 1)
// The fields follow the order in which TestDialog's constructor creates its transferring controls:
// Name, Flag, the four radios, Lines, Hemisphere. Notes has no field because its transfer is
// disabled, so the transfer walk fills this record from front to back.
struct SmallRecord {
  char Name[7];
  std::uint32_t Flag;
  std::uint32_t RadioA;
  std::uint32_t RadioB;
  std::uint32_t RadioC;
  std::uint32_t RadioD;
  framework::TPackedListBoxData Lines;
  char Hemisphere[2];
};
#pragma pack(pop)
// The sum has no room for padding, so this fails if pack(1) did not take effect: 7 name bytes,
// five 4-byte states, the list data, and 2 hemisphere bytes.
static_assert(sizeof(SmallRecord) == 7 + 5 * 4 + sizeof(framework::TPackedListBoxData) + 2);

// The ids are consecutive from 101, so kFlag is 102. That is the id the missing-control test
// expects in its "no control 102" message, because kShort holds only kName.
enum : int {
  kName = 101,
  kFlag,
  kRadioA,
  kRadioB,
  kRadioC,
  kRadioD,
  kLines,
  kHemisphere,
  kNotes,
  kLabel,
  kAdd = 120,
};

// kGroup opens a new group, so A and B form one radio pair and C and D another. The entries' order
// is the Tab order over the kTabStop controls. Rectangles are x, y, width and height in dialog
// units.
constexpr framework::TControlTemplate kControls[] = {
    {kLabel, TControlKind::Static, "&Nombre", {4, 6, 24, 8}, st::kGroup},
    {kName, TControlKind::Edit, "", {30, 4, 40, 12}, st::kBorder | st::kTabStop | st::kGroup},
    {kFlag, TControlKind::CheckBox, "Flag", {4, 20, 60, 12}, st::kAuto | st::kTabStop | st::kGroup},
    {kRadioA,
     TControlKind::RadioButton,
     "A",
     {4, 34, 30, 12},
     st::kAuto | st::kTabStop | st::kGroup},
    {kRadioB, TControlKind::RadioButton, "B", {40, 34, 30, 12}, st::kAuto | st::kTabStop},
    {kRadioC,
     TControlKind::RadioButton,
     "C",
     {4, 48, 30, 12},
     st::kAuto | st::kTabStop | st::kGroup},
    {kRadioD, TControlKind::RadioButton, "D", {40, 48, 30, 12}, st::kAuto | st::kTabStop},
    {kLines,
     TControlKind::ListBox,
     "",
     {4, 62, 100, 60},
     st::kBorder | st::kSort | st::kNotify | st::kGroup},
    {kHemisphere, TControlKind::Edit, "", {80, 4, 10, 12}, st::kBorder | st::kTabStop | st::kGroup},
    {kNotes,
     TControlKind::Edit,
     "",
     {110, 20, 100, 60},
     st::kBorder | st::kMultiline | st::kVScroll | st::kTabStop | st::kGroup},
    {kAdd, TControlKind::PushButton, "Add", {110, 90, 40, 14}, st::kTabStop | st::kGroup},
    {framework::IDOK,
     TControlKind::PushButton,
     "&Close",
     {110, 110, 40, 14},
     st::kDefault | st::kTabStop | st::kGroup},
    {framework::IDCANCEL, TControlKind::PushButton, "Cancel", {160, 110, 40, 14}, st::kTabStop},
};

// kSetFont with Courier 8 is the font the dialog-units test measures to convert these 220 by 140
// units into pixels.
constexpr framework::TDialogTemplate kTemplate{
    "Prueba", {10, 10, 220, 140}, "Courier", 8, ds::kPopup | ds::kCaption | ds::kSetFont,
    kControls};

// Templates that lack a control of TestDialog, or have one of another kind.
constexpr framework::TControlTemplate kFew[] = {
    {kName, TControlKind::Edit, "", {30, 4, 40, 12}, st::kBorder},
};
// kShort has kName only, so TestDialog's second control, kFlag (102), is missing and creation must
// fail.
constexpr framework::TDialogTemplate kShort{"Corto", {0, 0, 100, 40}, "Courier", 8, 0, kFew};
constexpr framework::TControlTemplate kWrongKind[] = {
    {kName, TControlKind::CheckBox, "", {30, 4, 40, 12}, 0},
};
// kName is a check box here, so an edit control bound to that id is of the wrong kind.
constexpr framework::TDialogTemplate kWrong{"Mal", {0, 0, 100, 40}, "Courier", 8, 0, kWrongKind};

// Single-line fields without automatic scrolling; the widths are the data
// form's: "Mf" (28 units, six digits), "p" (13 units, two digits), a
// hemisphere letter (10 units).
constexpr framework::TControlTemplate kFields[] = {
    {1, TControlKind::Edit, "", {20, 32, 28, 12}, st::kBorder | st::kTabStop},
    {2, TControlKind::Edit, "", {126, 63, 13, 12}, st::kBorder | st::kTabStop},
    {3, TControlKind::Edit, "", {34, 198, 10, 12}, st::kBorder | st::kTabStop},
    {4, TControlKind::Edit, "", {20, 80, 28, 12}, st::kBorder | st::kTabStop},
    {5, TControlKind::Edit, "", {20, 100, 28, 12}, st::kBorder | st::kTabStop | st::kAutoHScroll},
};
constexpr framework::TDialogTemplate kForm{"Anchos", {0, 0, 330, 380}, "Courier", 8, 0, kFields};

// These ids are the keys under which Module() registers each template.
enum : framework::TResId { kTestDialog = 1, kShortDialog, kWrongDialog, kFormDialog };

// The tests' resources, as a program's module holds its own.
const framework::TModule* Module() {
  // The lambda runs once, on the first call, so every dialog receives the same module pointer. The
  // module is a function-local static and lasts until the program exits.
  static const framework::TModule module = [] {
    framework::TModule m;
    m.AddDialog(kTestDialog, kTemplate);
    m.AddDialog(kShortDialog, kShort);
    m.AddDialog(kWrongDialog, kWrong);
    m.AddDialog(kFormDialog, kForm);
    return m;
  }();
  return &module;
}

class TestDialog : public framework::TDialog {
 public:
  // Controls are created in SmallRecord's field order, since that order is the order of the
  // transfer walk.
  TestDialog(framework::TWindow* parent, SmallRecord& record, unsigned notesLimit = 12,
             framework::TResId resId = kTestDialog)
      : framework::TDialog(parent, resId, Module()) {
    // sizeof record.Name is 7, which leaves six typed characters and the terminator: typing
    // "1234567890" shows "123456".
    Name = new framework::TEdit(this, kName, sizeof record.Name);
    // The filter is a range plus a dot, so '-' and ',' are refused as keystrokes: "12a.-5," shows
    // "12.5".
    Name->SetValidator(new framework::TFilterValidator("0-9."));
    Flag = new framework::TCheckBox(this, kFlag);
    A = new framework::TRadioButton(this, kRadioA);
    B = new framework::TRadioButton(this, kRadioB);
    C = new framework::TRadioButton(this, kRadioC);
    D = new framework::TRadioButton(this, kRadioD);
    Lines = new framework::TListBox(this, kLines);
    // A 2-byte field holds one character.
    Hemisphere = new framework::TEdit(this, kHemisphere, sizeof record.Hemisphere);
    // The allowed set is 'S', space and 'N', matched by case: "sS" keeps only "S".
    Hemisphere->SetValidator(new framework::TFilterValidator("S N"));
    Notes = new framework::TEdit(this, kNotes, notesLimit);
    Notes->DisableTransfer();
    // The record is held, not consumed, so it must outlive the dialog. The fixture declares record
    // before dialog, so the dialog is destroyed first.
    SetTransferBuffer(record);
  }

  // Stores first and unconditionally, then closes if the fields agree.
  void CloseWindow(int retVal) override {
    ++closeCalls;
    // The store runs before the base class decides whether to close, so an invalid text such as
    // "1-2" still reaches the record while the window stays open.
    TransferData(framework::tdGetData);
    framework::TDialog::CloseWindow(retVal);
  }

  framework::TEdit* Name;
  framework::TCheckBox* Flag;
  framework::TRadioButton *A, *B, *C, *D;
  framework::TListBox* Lines;
  framework::TEdit* Hemisphere;
  framework::TEdit* Notes;
  // Counts only calls that reach this override; closing with Esc leaves it unchanged.
  int closeCalls = 0;

  // The table routes the kAdd button's command to CmAdd.
  DECLARE_RESPONSE_TABLE(TestDialog);

 protected:
  // The list is sorted, so the new line goes to its sorted place: "7.25" lands at index 0.
  void CmAdd() { Lines->AddString(Name->GetText()); }
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TestDialog, framework::TDialog)
  EV_COMMAND(kAdd, CmAdd),
END_RESPONSE_TABLE;
// clang-format on

class DialogTest : public testing::Test {
 protected:
  void TearDown() override {
    dialog.reset();
    // Widgets scheduled for deferred deletion are destroyed now, so none of them survive into the
    // next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QWidget* Control(int id) { return ControlOf(*dialog, id); }
  template <class W>
  W* Control(int id) {
    // qobject_cast yields null if the control's widget is of another class.
    return qobject_cast<W*>(ControlOf(*dialog, id));
  }
  // An ASSERT failure inside this helper returns only from Open, and the test body goes on.
  void Open(unsigned notesLimit = 12) {
    dialog = std::make_unique<TestDialog>(nullptr, record, notesLimit);
    ASSERT_TRUE(dialog->Create());
    dialog->ShowWindow(framework::SW_SHOW);
    // The dialog is made the active window so that focus moves and key clicks reach its controls
    // on the offscreen platform.
    QApplication::setActiveWindow(WidgetOf(*dialog));
  }
  void ClickListRow(int row) {
    auto* list = Control<QListWidget>(kLines);
    const QRect r = list->visualItemRect(list->item(row));
    // Mouse events for list items go to the viewport, at the row's visual rectangle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  }
  // Reads the lines through the framework in their displayed, sorted order.
  std::vector<std::string> ListShown() {
    std::vector<std::string> lines;
    for (int i = 0; i < dialog->Lines->GetCount(); ++i)
      lines.push_back(dialog->Lines->GetString(i));
    return lines;
  }

  // Value-initialised, so the strings start empty and every check state starts at 0 unless a test
  // sets it.
  SmallRecord record{};
  std::unique_ptr<TestDialog> dialog;
};

TEST_F(DialogTest, TransferFillsTheControlsAndStoresWhatTheUserChanged) {
  std::strcpy(record.Name, "12.5");
  record.Flag = framework::BF_CHECKED;
  record.RadioB = framework::BF_CHECKED;
  for (const char* line : {"pera", "Ámbar", "oso", "ñandú", "nube"}) {
    record.Lines->AddString(fotovuelo::cp1252::FromUtf8(line).value());
  }
  record.Lines->Select(3);  // "ñandú"
  record.Lines->Select(0);  // a second selection the list cannot show
  std::strcpy(record.Hemisphere, "S");
  Open();

  // Into the controls: the list sorts its lines, and the selection follows
  // the line the first selected position named.
  EXPECT_EQ(dialog->Name->GetText(), "12.5");
  EXPECT_TRUE(Control<QCheckBox>(kFlag)->isChecked());
  EXPECT_FALSE(Control<QRadioButton>(kRadioA)->isChecked());
  EXPECT_TRUE(Control<QRadioButton>(kRadioB)->isChecked());
  EXPECT_EQ(ListShown(), (std::vector<std::string>{std::string("Ámbar"_cp1252), "nube",
                                                   std::string("ñandú"_cp1252), "oso", "pera"}));
  // In insertion order "ñandú" was position 3: pera, Ámbar, oso, ñandú, nube. Sorted as Ámbar,
  // nube, ñandú, oso, pera, it is index 2.
  EXPECT_EQ(dialog->Lines->GetSelIndex(), 2);
  EXPECT_EQ(dialog->Hemisphere->GetText(), "S");

  // The user's changes.
  auto* name = Control<QLineEdit>(kName);
  name->selectAll();
  QTest::keyClicks(name, "7.25");
  QTest::mouseClick(Control(kFlag), Qt::LeftButton);
  QTest::mouseClick(Control(kRadioA), Qt::LeftButton);
  // Before the add, "pera" is row 4. Adding "7.25" pushes it to index 5, which is the selection
  // the record receives.
  ClickListRow(4);                                   // "pera"
  QTest::mouseClick(Control(kAdd), Qt::LeftButton);  // "7.25" sorts first
  auto* hemisphere = Control<QLineEdit>(kHemisphere);
  hemisphere->selectAll();
  QTest::keyClicks(hemisphere, "N");
  // Every field is valid here, so CloseWindow runs once and the window closes.
  QTest::mouseClick(Control(framework::IDOK), Qt::LeftButton);

  EXPECT_EQ(dialog->closeCalls, 1);
  EXPECT_FALSE(dialog->IsWindow());
  EXPECT_STREQ(record.Name, "7.25");
  // Flag started checked, and the click toggled it off.
  EXPECT_EQ(Value(record.Flag), framework::BF_UNCHECKED);
  EXPECT_EQ(Value(record.RadioA), framework::BF_CHECKED);
  // Clicking A cleared B, because both are in the same group.
  EXPECT_EQ(Value(record.RadioB), framework::BF_UNCHECKED);
  EXPECT_EQ(Value(record.RadioC), framework::BF_UNCHECKED);
  EXPECT_EQ(Value(record.RadioD), framework::BF_UNCHECKED);
  EXPECT_EQ(record.Lines->Strings,
            (std::vector<std::string>{"7.25", std::string("Ámbar"_cp1252), "nube",
                                      std::string("ñandú"_cp1252), "oso", "pera"}));
  EXPECT_EQ(record.Lines->SelIndices, std::vector<int>{5});
  EXPECT_STREQ(record.Hemisphere, "N");
}

TEST_F(DialogTest, FieldsRefuseKeystrokesOutsideTheirSetAndBeyondTheirLimit) {
  Open();
  struct Case {
    int id;
    const char* typed;
    const char* shown;
  };
  for (const Case& c : {
           Case{kName, "12a.-5,", "12.5"},       // filter "0-9."
           Case{kName, "1234567890", "123456"},  // field of 7: six characters
           Case{kHemisphere, "sS", "S"},         // filter "S N", one character
           Case{kHemisphere, "-N", "N"},
           Case{kHemisphere, " N", " "},
       }) {
    // Each case starts from an empty field, so the limit applies to that case's typing alone.
    auto* edit = Control<QLineEdit>(c.id);
    edit->clear();
    QTest::keyClicks(edit, c.typed);
    EXPECT_EQ(edit->text().toStdString(), c.shown) << "typed " << c.typed;
  }
  // A character Windows-1252 cannot hold is refused even without a filter.
  auto* notes = WidgetOf(*dialog->Notes);
  // The helper types the text as input events, so the refusal is that of keystrokes, not of
  // SetText.
  fotovuelo::testing::TypeText(notes, QString::fromUtf8("a\xE2\x82\xAC\xE2\x98\x83"
                                                        "b"));  // a € ☃ b
  // € exists in Windows-1252 and is kept; the snowman is not in it and is dropped.
  EXPECT_EQ(dialog->Notes->GetText(), std::string("a€b"_cp1252));
}

TEST_F(DialogTest, RadioButtonsAreExclusiveWithinTheirTemplateGroupOnly) {
  Open();
  auto state = [&] {
    return std::array<std::uint32_t, 4>{dialog->A->GetCheck(), dialog->B->GetCheck(),
                                        dialog->C->GetCheck(), dialog->D->GetCheck()};
  };
  using S = std::array<std::uint32_t, 4>;
  // All four buttons start at 0 because the zeroed record is transferred into them.
  EXPECT_EQ(state(), (S{0, 0, 0, 0})) << "neither pair chosen";
  QTest::mouseClick(Control(kRadioA), Qt::LeftButton);
  EXPECT_EQ(state(), (S{1, 0, 0, 0}));
  QTest::mouseClick(Control(kRadioB), Qt::LeftButton);
  EXPECT_EQ(state(), (S{0, 1, 0, 0}));
  QTest::mouseClick(Control(kRadioC), Qt::LeftButton);
  // C opens a new group, so choosing it leaves B chosen.
  EXPECT_EQ(state(), (S{0, 1, 1, 0})) << "the second pair leaves the first alone";
  QTest::mouseClick(Control(kRadioD), Qt::LeftButton);
  EXPECT_EQ(state(), (S{0, 1, 0, 1}));
  QTest::mouseClick(Control(kRadioD), Qt::LeftButton);
  EXPECT_EQ(state(), (S{0, 1, 0, 1})) << "clicking the chosen button keeps it chosen";
  // A program may clear both buttons of a pair, as a record with neither does.
  dialog->B->SetCheck(framework::BF_UNCHECKED);
  EXPECT_EQ(state(), (S{0, 0, 0, 1}));
}

TEST_F(DialogTest, CloseStoresThenRefusesAnInvalidFieldAndEscClosesWithoutStoring) {
  Open();
  // A paste does not pass through the keystroke filter.
  dialog->Name->SetText("1-2");
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // The handler must be set before the click, because the message box runs modally inside the
  // click handling.
  fotovuelo::testing::OnNextModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    icon = box->icon();
    box->button(QMessageBox::Ok)->click();
  });
  QTest::mouseClick(Control(framework::IDOK), Qt::LeftButton);
  EXPECT_EQ(dialog->closeCalls, 1);
  // The store takes place before the check, so the invalid text is already in the record.
  EXPECT_STREQ(record.Name, "1-2") << "the store comes before the check";
  EXPECT_TRUE(dialog->IsWindow()) << "the form stays open";
  EXPECT_FALSE(title.isEmpty());
  EXPECT_EQ(icon, QMessageBox::Warning);
  // After the warning, focus returns to the field that failed.
  EXPECT_EQ(WidgetOf(*dialog)->focusWidget(), Control(kName));

  dialog->Name->SetText("9");
  // Esc closes the dialog without storing, so "9" never reaches the record.
  QTest::keyClick(WidgetOf(*dialog), Qt::Key_Escape);
  EXPECT_FALSE(dialog->IsWindow());
  EXPECT_EQ(dialog->closeCalls, 1) << "Esc does not call CloseWindow";
  EXPECT_STREQ(record.Name, "1-2") << "Esc stores nothing";
}

TEST_F(DialogTest, LeavingAFieldWithAnInvalidTextReportsItAndReturnsThere) {
  Open();
  dialog->Name->SetFocus();
  // SetText bypasses the keystroke filter, so the comma is in the field and fails the check when
  // focus leaves it.
  dialog->Name->SetText("4,5");
  bool reported = false;
  fotovuelo::testing::OnNextModal([&](QWidget* w) {
    reported = true;
    QTest::keyClick(w, Qt::Key_Escape);
  });
  // Both a click and an explicit focus change are made, so that focus leaves the name field.
  QTest::mouseClick(Control(kHemisphere), Qt::LeftButton);
  Control(kHemisphere)->setFocus(Qt::MouseFocusReason);
  // The report may come after the focus change returns, so the loop waits up to 200 × 5 ms = 1 s,
  // then 20 ms more for focus to return.
  for (int i = 0; i < 200 && !reported; ++i)
    QTest::qWait(5);
  QTest::qWait(20);
  EXPECT_TRUE(reported);
  EXPECT_EQ(WidgetOf(*dialog)->focusWidget(), Control(kName));
}

TEST_F(DialogTest, MovingToOkOrCancelSkipsTheCheckAndCloseReportsOnce) {
  Open();
  // Every box that opens is counted and closed, so an unexpected one cannot
  // hang the test.
  int boxes = 0;
  // The timer fires every 10 ms and closes whatever modal box is active, so a box that should not
  // appear is counted and does not block.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      ++boxes;
      QTest::keyClick(box, Qt::Key_Escape);
    }
  });
  closer.start(10);

  dialog->Name->SetFocus();
  dialog->Name->SetText("4,5");
  for (const int button : {framework::IDCANCEL, framework::IDOK}) {
    // Each move waits 50 ms, long enough for a box to appear if leaving the invalid field were
    // checked.
    Control(button)->setFocus(Qt::TabFocusReason);
    QTest::qWait(50);
    dialog->Name->SetFocus();
  }
  EXPECT_EQ(boxes, 0) << "the way to OK or Cancel is not checked";

  // "&Close" reports the field once, not also as the field is left.
  QTest::mouseClick(Control(framework::IDOK), Qt::LeftButton);
  QTest::qWait(100);
  // The closer timer has already closed that box with Esc, and the dialog stays open because the
  // field is still invalid.
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(dialog->IsWindow());
}

TEST_F(DialogTest, TabFollowsTheTemplateOrderOverTabStops) {
  Open();
  dialog->Name->SetFocus();
  ASSERT_EQ(QApplication::focusWidget(), Control(kName));
  std::vector<int> order;
  // Eleven controls carry kTabStop (kName, kFlag, A to D, kHemisphere, kNotes, kAdd, OK, Cancel),
  // so eleven presses wrap back to kName.
  for (int i = 0; i < 11; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order.push_back(QApplication::focusWidget()->property("framework_control_id").toInt());
  }
  // The list is no tab stop; the multi-line edit passes Tab on.
  EXPECT_EQ(order, (std::vector<int>{kFlag, kRadioA, kRadioB, kRadioC, kRadioD, kHemisphere, kNotes,
                                     kAdd, framework::IDOK, framework::IDCANCEL, kName}));
}

TEST_F(DialogTest, DialogUnitsComeFromTheCourierFont) {
  Open();
  QWidget* window = WidgetOf(*dialog);
  EXPECT_EQ(QFontInfo(window->font()).family(), "Liberation Mono");
  const QFontMetrics metrics(window->font());
  // Rounded half of the average advance of 26 letter pairs. For example, a 364 px string gives 364
  // / 26 = 14 and (14 + 1) / 2 = 7.
  const int baseX =
      (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) /
      2;
  const int baseY = metrics.height();
  // Horizontal units are quarters of baseX and vertical ones eighths of baseY, rounded to nearest:
  // with baseX 7, x = 30 gives (210 + 2) / 4 = 53 px.
  auto px = [](int units, int base, int div) { return (units * base + div / 2) / div; };
  const QRect name = Control(kName)->geometry();
  EXPECT_EQ(name, QRect(px(30, baseX, 4), px(4, baseY, 8), px(40, baseX, 4), px(12, baseY, 8)));
  EXPECT_EQ(window->size(), QSize(px(220, baseX, 4), px(140, baseY, 8)));
  EXPECT_EQ(window->windowTitle(), "Prueba");
}

TEST_F(DialogTest, ModalExecuteReturnsHowTheDialogWasClosed) {
  // Return presses the default button, the kDefault "&Close" with IDOK; Esc yields IDCANCEL.
  for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
    TestDialog modal(nullptr, record);
    fotovuelo::testing::OnNextModal([&](QWidget* w) { QTest::keyClick(w, Qt::Key(key)); });
    const int result = modal.Execute();
    EXPECT_EQ(result, key == Qt::Key_Return ? framework::IDOK : framework::IDCANCEL);
    EXPECT_FALSE(modal.IsWindow());
    // Deferred deletions are flushed before the next loop pass builds another dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(DialogTest, AControlMissingFromTheTemplateStopsCreation) {
  // kShortDialog lacks kFlag, so the second control's lookup fails.
  TestDialog broken(nullptr, record, 12, kShortDialog);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(broken.Create());
  // Execute on a dialog that could not be created returns -1 and opens nothing.
  EXPECT_EQ(broken.Execute(), -1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no control 102"), std::string::npos) << err;
  EXPECT_FALSE(broken.IsWindow());

  // A plain TDialog with a single edit control isolates the kind check from the missing-control
  // case.
  framework::TDialog plain(nullptr, kWrongDialog, Module());
  new framework::TEdit(&plain, kName, 4);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(plain.Create());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not of the kind"), std::string::npos);
}

TEST_F(DialogTest, ATransferBufferTooSmallStopsTheWalkInsteadOfOverrunning) {
  Open();
  std::array<unsigned char, 32> bytes{};
  // Filling with 0xAB makes any byte written past the limit visible.
  bytes.fill(0xAB);
  dialog->Name->SetText("42");
  testing::internal::CaptureStderr();
  // Room for the name (7 bytes) and two more, not for the 4-byte check state.
  const std::size_t walked = dialog->Transfer(bytes.data(), 9, framework::tdGetData);
  const std::string err = testing::internal::GetCapturedStderr();
  // Name's 7 bytes fit in 9, but Flag would need 7 + 4 = 11, so the walk stops after 7 bytes.
  EXPECT_EQ(walked, 7u);
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data()), "42");
  for (std::size_t i = 7; i < bytes.size(); ++i)
    EXPECT_EQ(bytes[i], 0xAB) << "byte " << i;
  EXPECT_NE(err.find("transfer stopped"), std::string::npos) << err;
}

TEST_F(DialogTest, ATransferFromAClosedDialogLeavesTheRecordAlone) {
  std::strcpy(record.Name, "12");
  record.RadioC = framework::BF_CHECKED;
  record.Lines->AddString("uno", true);
  Open();
  QTest::keyClick(WidgetOf(*dialog), Qt::Key_Escape);
  ASSERT_FALSE(dialog->IsWindow());
  // As a store asked for after the window went, before its parent heard.
  EXPECT_EQ(dialog->Transfer(record, framework::tdGetData), sizeof record);
  EXPECT_STREQ(record.Name, "12");
  EXPECT_EQ(Value(record.RadioC), framework::BF_CHECKED);
  EXPECT_EQ(record.Lines->Strings, std::vector<std::string>{"uno"});
  EXPECT_EQ(record.Lines->SelIndices, std::vector<int>{0});
}

TEST_F(DialogTest, MultiLineEditInsertsAtTheCaretAndDeletesLines) {
  Open(0);
  framework::TEdit& notes = *dialog->Notes;
  notes.SetText("report\r\nline 2");
  notes.Insert("summary\r\n");
  EXPECT_EQ(notes.GetText(), "summary\r\nreport\r\nline 2")
      << "setting the text leaves the caret at the start";
  notes.Insert("x");
  EXPECT_EQ(notes.GetText(), "summary\r\nxreport\r\nline 2") << "the caret follows the insertion";
  char line[4];
  EXPECT_TRUE(notes.GetLine(line, sizeof line, 1));
  EXPECT_STREQ(line, "xre");
  EXPECT_FALSE(notes.GetLine(line, sizeof line, 3));
  EXPECT_STREQ(line, "");

  EXPECT_TRUE(notes.DeleteLine(0));
  EXPECT_EQ(notes.GetText(), "xreport\r\nline 2");
  // Deleting the last line also removes the break before it.
  EXPECT_TRUE(notes.DeleteLine(1));
  EXPECT_EQ(notes.GetText(), "xreport");
  EXPECT_FALSE(notes.DeleteLine(5));

  // A single-line field's only line.
  dialog->Name->SetText("12");
  EXPECT_TRUE(dialog->Name->GetLine(line, sizeof line, 0));
  EXPECT_STREQ(line, "12");
  EXPECT_FALSE(dialog->Name->GetLine(line, sizeof line, 1));
  EXPECT_TRUE(dialog->Name->DeleteLine(0));
  EXPECT_EQ(dialog->Name->GetText(), "");
}

TEST_F(DialogTest, MultiLineEditKeepsWithinItsLimit) {
  Open(12);
  framework::TEdit& notes = *dialog->Notes;
  // The text limit bounds an insertion, a line break costing two.
  notes.SetText("report");
  // A limit of 12 leaves 11 characters, as Name's 7 leaves 6: "report" has 6, so only "01234" of
  // the insertion fits.
  notes.Insert("0123456789");
  EXPECT_EQ(notes.GetText(), "01234report");
  notes.SetText("ab");
  // "ab" leaves 9 places. Four breaks cost 8, a fifth would need 10, so four are kept.
  notes.Insert("\r\n\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(notes.GetText(), "\r\n\r\n\r\n\r\nab");
  // One place is left, so only "x" is taken, at the caret after the breaks.
  QTest::keyClicks(WidgetOf(notes), "xyz");
  EXPECT_EQ(notes.GetText(), "\r\n\r\n\r\n\r\nxab") << "typing stops at the limit too";
}

TEST_F(DialogTest, SortedListUsesSpanishCollationAndKeepsDuplicates) {
  Open();
  framework::TListBox& list = *dialog->Lines;
  for (const char* line : {"oso", "Ámbar", "nube", "ñandú", "abeto", "Nube", "zorro", "oso"}) {
    list.AddString(fotovuelo::cp1252::FromUtf8(line).value());
  }
  std::vector<std::string> shown;
  for (const std::string& s : ListShown())
    shown.push_back(fotovuelo::cp1252::ToUtf8(s));
  // The order ignores accents first ("Ámbar" follows "abeto"), puts lowercase before uppercase on
  // a tie ("nube", "Nube"), sorts ñ after n, and keeps both "oso".
  EXPECT_EQ(shown, (std::vector<std::string>{"abeto", "Ámbar", "nube", "Nube", "ñandú", "oso",
                                             "oso", "zorro"}));
  EXPECT_EQ(list.GetString(99), "");
  EXPECT_EQ(list.SetSelIndex(3), 3);
  EXPECT_EQ(list.GetSelIndex(), 3);
  // An out-of-range index returns -1 and also clears the current selection.
  EXPECT_EQ(list.SetSelIndex(99), -1);
  EXPECT_EQ(list.GetSelIndex(), -1);
}

// Single-line fields without automatic scrolling hold what their width shows.
TEST(DialogFieldWidth, NarrowFieldsHoldTheirLimitAndWideTextsAreRefused) {
  framework::TDialog form(nullptr, kFormDialog, Module());
  // The limits 7, 3 and 2 leave 6, 2 and 1 characters, matching the widths described above
  // kFields.
  auto* mf = new framework::TEdit(&form, 1, 7);
  auto* p = new framework::TEdit(&form, 2, 3);
  auto* hemisphere = new framework::TEdit(&form, 3, 2);
  // The limit of 80 is well beyond what 28 units show, so the field's width, not the limit, stops
  // the typing.
  auto* narrow = new framework::TEdit(&form, 4, 80);
  // kAutoHScroll lets the field scroll, so all 16 characters are kept.
  auto* scrolling = new framework::TEdit(&form, 5, 80);
  ASSERT_TRUE(form.Create());
  QTest::keyClicks(WidgetOf(*mf), "1234567");
  QTest::keyClicks(WidgetOf(*p), "123");
  QTest::keyClicks(WidgetOf(*hemisphere), "WW");
  QTest::keyClicks(WidgetOf(*narrow), "1234567890123456");
  QTest::keyClicks(WidgetOf(*scrolling), "1234567890123456");
  EXPECT_EQ(mf->GetText(), "123456");
  EXPECT_EQ(p->GetText(), "12");
  EXPECT_EQ(hemisphere->GetText(), "W");
  // The bounds leave room for font differences: more than 6 characters, fewer than all 16.
  EXPECT_LT(narrow->GetText().size(), 16u) << "a field without scrolling stops at its width";
  EXPECT_GE(narrow->GetText().size(), 6u);
  EXPECT_EQ(scrolling->GetText(), "1234567890123456");
  form.Destroy();
}

}  // namespace
