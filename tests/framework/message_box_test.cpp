// Message box flags choose the icon; the one button is OK, which Enter, Esc
// and the button itself all answer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include "framework/t_window.h"
#include "tests/framework/modal.h"

namespace {

struct BoxCase {
  unsigned flags;
  QMessageBox::Icon icon;
  int key;  // 0: press the button
};

class MessageBoxFlags : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxFlags, ShowTheIconAndOneOkButton) {
  const BoxCase& c = GetParam();
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = -1;
  bool closed = false;
  fotovuelo::testing::OnNextModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    icon = box->icon();
    buttons = static_cast<int>(box->buttons().size());
    if (c.key == 0) {
      box->button(QMessageBox::Ok)->click();
    } else {
      QTest::keyClick(box, Qt::Key(c.key));
    }
    closed = true;
  });
  framework::TWindow owner(nullptr);  // no window yet, so the box has no owner
  owner.MessageBox("Texto", "Caja", c.flags);
  EXPECT_TRUE(closed);
  EXPECT_EQ(title, QStringLiteral("Caja"));
  EXPECT_EQ(icon, c.icon);
  EXPECT_EQ(buttons, 1);
}

INSTANTIATE_TEST_SUITE_P(Flags, MessageBoxFlags,
                         testing::Values(BoxCase{framework::MB_OK | framework::MB_ICONINFORMATION,
                                                 QMessageBox::Information, 0},
                                         BoxCase{framework::MB_OK | framework::MB_ICONEXCLAMATION,
                                                 QMessageBox::Warning, Qt::Key_Escape},
                                         BoxCase{framework::MB_OK, QMessageBox::NoIcon,
                                                 Qt::Key_Return}));

TEST(MessageBox, CaptionIsWindows1252WithItsBlanks) {
  QString title;
  fotovuelo::testing::OnNextModal([&](QWidget* w) {
    title = w->windowTitle();
    QTest::keyClick(w, Qt::Key_Escape);
  });
  // "  Información" in Windows-1252: the leading blanks stay.
  framework::TWindow(nullptr).MessageBox("x", "  Informaci\xF3n", framework::MB_OK);
  EXPECT_EQ(title, QString::fromUtf8("  Informaci\xC3\xB3n"));
}

}  // namespace
