// The information list: Delete removes the selected line, whichever it is
// (the six first lines are data like the rest), and "&Close" stores what is
// left; a line too long for the list shows whole in a tooltip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QToolTip>
#include <string>
#include <vector>

#include "entry/t_transfer_dialog.h"
#include "resources/ids.h"
#include "tests/app/program_driver.h"
#include "tests/entry/form_driver.h"

namespace {

using fotovuelo::testing::Click;
using fotovuelo::testing::OpenForm;
using fotovuelo::testing::Program;
using fotovuelo::testing::RunProgram;
using fotovuelo::testing::Type;
using framework::testing::ControlOf;
namespace res = fotovuelo::res;

std::vector<std::string> Lines(TTransferDialog* form) {
  std::vector<std::string> lines;
  for (int i = 0; i < form->ListBox->GetCount(); ++i)
    lines.push_back(form->ListBox->GetString(i));
  return lines;
}

TEST(InformationList, DeleteRemovesTheSelectedLineAndCloseStoresTheRest) {
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    auto* list = qobject_cast<QListWidget*>(ControlOf(*form, res::kListInformacion));
    ASSERT_NE(list, nullptr);
    list->setFocus();
    ASSERT_EQ(form->ListBox->GetString(form->ListBox->GetSelIndex()), "Eje de toma vertical");
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(Lines(form),
              (std::vector<std::string>{"Ampliaci\xF3n hasta 5 veces", "dl=0.05mm", "Formato=SR",
                                        "Planialtimetria", "Restituidor dp=0.002mm"}));
    // The next line is selected, so Delete can go on; the last goes last.
    EXPECT_EQ(form->ListBox->GetSelIndex(), 2);
    form->ListBox->SetSelIndex(4);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(form->ListBox->GetSelIndex(), 3);
    EXPECT_EQ(form->ListBox->GetString(3), "Planialtimetria");
    // Other keys and Delete with a modifier leave the lines alone.
    QTest::keyClick(list, Qt::Key_Backspace);
    QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(form->ListBox->GetCount(), 4);
    for (int k = 0; k < 4; ++k)
      QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(form->ListBox->GetCount(), 0);
    EXPECT_EQ(form->ListBox->GetSelIndex(), -1);
    QTest::keyClick(list, Qt::Key_Delete);  // nothing left, nothing happens
    Type(form, res::kEditDato, "Nueva");
    Click(form, res::kCmAddListBox);
    Click(form, framework::IDOK);
    EXPECT_EQ(p.window.TransferStruct.ListBoxData.Get().Strings, std::vector<std::string>{"Nueva"});
    fotovuelo::testing::CloseDiscarding(p);
  });
}

// The tooltip the list shows at a point of its line `row`; empty for none.
QString TooltipAt(QListWidget* list, int row) {
  QToolTip::hideText();
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
  const QPoint at = list->visualItemRect(list->item(row)).center();
  QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
  QApplication::sendEvent(list->viewport(), &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(InformationList, ALongLineShowsWholeInATooltipAShortOneDoesNot) {
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    const std::string longLine =
        "Camara RC-30 con objetivo 15/4 UAG-S, filtro 525 nm, pelicula pancromatica doble";
    Type(form, res::kEditDato, longLine.c_str());
    Click(form, res::kCmAddListBox);
    auto* list = qobject_cast<QListWidget*>(ControlOf(*form, res::kListInformacion));
    ASSERT_NE(list, nullptr);
    int row = -1;
    for (int i = 0; i < list->count(); ++i) {
      if (list->item(i)->text().startsWith("Camara"))
        row = i;
    }
    ASSERT_GE(row, 0);
    ASSERT_GT(list->fontMetrics().horizontalAdvance(list->item(row)->text()),
              list->viewport()->width())
        << "the line is wider than the list";
    EXPECT_EQ(TooltipAt(list, row).toStdString(), longLine.substr(0, 79));
    EXPECT_EQ(TooltipAt(list, 0), QString()) << "a line in full view needs none";
    fotovuelo::testing::CloseDiscarding(p);
  });
}

}  // namespace
