// Message box flags choose the icon; the one button is OK, which Enter, Esc
// and the button itself all answer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include "framework/t_window.h"
#include "tests/framework/modal.h"

namespace {

// One row of the flag table: the style bits handed to MessageBox, the icon Qt must show for them,
// and the key that closes the box.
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
  // The handler runs while the box is up, so it reads the title, icon and buttons before
  // answering; once the box closes it is gone. An ASSERT inside the lambda only leaves the lambda,
  // so closed stays false when the cast fails and the check below catches it.
  fotovuelo::testing::OnNextModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    icon = box->icon();
    // Every case expects exactly one button, the OK button, whatever the icon flag adds.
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

// Each row closes the box a different way: a click on OK with the information icon, Escape with
// the exclamation flag (shown as Qt's Warning icon), and Return with no icon flag at all.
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
    // Escape closes the box, so MessageBox returns and the test can go on.
    QTest::keyClick(w, Qt::Key_Escape);
  });
  // "  Información" in Windows-1252: the leading blanks stay.
  framework::TWindow(nullptr).MessageBox("x", "  Informaci\xF3n", framework::MB_OK);
  // The caption's Windows-1252 byte F3 arrives as its two-byte UTF-8 form, and the two leading
  // blanks are not trimmed.
  EXPECT_EQ(title, QString::fromUtf8("  Informaci\xC3\xB3n"));
}

// The question boxes: Spanish buttons, each giving its answer; Esc answers
// "Cancelar", or "No" where there is no "Cancelar".
struct AnswerCase {
  unsigned flags;
  QMessageBox::StandardButton press;  // NoButton: Esc
  // The IDYES, IDNO or IDCANCEL value MessageBox should return.
  int answer;
  // How many buttons the box should carry: 3 with Cancelar, 2 without.
  int buttons;
};

class MessageBoxAnswers : public testing::TestWithParam<AnswerCase> {};

TEST_P(MessageBoxAnswers, GiveTheAnswerOfTheButtonPressed) {
  const AnswerCase& c = GetParam();
  QStringList texts;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  fotovuelo::testing::OnNextModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    icon = box->icon();
    // Every button text is kept, with the & that marks its mnemonic letter.
    for (QAbstractButton* b : box->buttons())
      texts.push_back(b->text());
    if (c.press == QMessageBox::NoButton)
      QTest::keyClick(box, Qt::Key_Escape);
    else
      box->button(c.press)->click();
  });
  const int answer = framework::TWindow(nullptr).MessageBox("\xBFSeguro?", "Caja", c.flags);
  EXPECT_EQ(answer, c.answer);
  EXPECT_EQ(texts.size(), c.buttons);
  EXPECT_TRUE(texts.contains(QString::fromUtf8("&S\xC3\xAD")));
  EXPECT_TRUE(texts.contains("&No"));
  // Cancelar is present exactly when the case expects three buttons.
  EXPECT_EQ(texts.contains("&Cancelar"), c.buttons == 3);
  EXPECT_EQ(icon, QMessageBox::Question);
}

constexpr unsigned kYesNoCancel = framework::MB_YESNOCANCEL | framework::MB_ICONQUESTION;
constexpr unsigned kYesNo = framework::MB_YESNO | framework::MB_ICONQUESTION;

// Seven rows. Each row with NoButton presses Escape, which gives IDCANCEL when there are three
// buttons and IDNO when there are two.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MessageBoxAnswers,
    testing::Values(AnswerCase{kYesNoCancel, QMessageBox::Yes, framework::IDYES, 3},
                    AnswerCase{kYesNoCancel, QMessageBox::No, framework::IDNO, 3},
                    AnswerCase{kYesNoCancel, QMessageBox::Cancel, framework::IDCANCEL, 3},
                    AnswerCase{kYesNoCancel, QMessageBox::NoButton, framework::IDCANCEL, 3},
                    AnswerCase{kYesNo, QMessageBox::Yes, framework::IDYES, 2},
                    AnswerCase{kYesNo, QMessageBox::No, framework::IDNO, 2},
                    AnswerCase{kYesNo, QMessageBox::NoButton, framework::IDNO, 2}));

}  // namespace
