// The widgets behind TEdit: texts stay within Windows-1252 and the text limit,
// a single-line field's within its filter, and a single-line field without
// automatic scrolling holds no more text than it can show.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QValidator>

#include "framework/detail/window_impl.h"

namespace framework::detail {

// A single-line field. Every text it would hold passes its guard (LineGuard
// in edit_widgets.cpp), which tells a keystroke from a paste:
// - a keystroke (and an input method's commit of one character) is taken
//   whole or refused, without a word;
// - a paste (by keys, menu, mouse or drag, an input method's longer commit,
//   TEdit::Insert) is cleaned and keeps what the field can hold: a field
//   with a validator loses the blanks and line ends around the pasted text;
//   one without loses a trailing line end and holds every other line end,
//   tab or control character as a blank. What the characters Windows-1252
//   lacks, the validator, the limit or the width then leave out is said in
//   the dialog's status line, in Spanish.
// The program's own texts (SetTextAsGiven) stand as given.
class LineEdit : public QLineEdit, public WindowLink {
 public:
  LineEdit(QWidget* parent, bool widthBound);
  // Whether the text fits the visible width; always true when the field scrolls.
  bool Fits(const QString& text) const;
  // The most characters the field holds; 0: no limit but the toolkit's.
  void SetLimit(int limit) { limit_ = limit; }
  int Limit() const { return limit_; }
  // Sets the text without cleaning or cutting it, as the program gives it.
  void SetTextAsGiven(const QString& text);

  // The guard's decision on the text a change would leave, with the caret
  // after the change at pos; it may change both.
  QValidator::State Guard(QString& input, int& pos);

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  enum class Source { Key, Paste, Program };
  class SourceScope;

  void CheckOnLeave();
  // Whether the field may hold text as it is.
  bool Holds(const QString& text) const;
  // Whether text may stand in the field, its owner's validator asked.
  bool Admits(const QString& text) const;
  QValidator::State GuardPaste(QString& input, int& pos);

  bool widthBound_;
  bool checking_ = false;
  int limit_ = 0;
  Source source_ = Source::Paste;
  // The text and the start of the selection (or the caret) as the last
  // change left them: what a change being validated started from.
  QString shown_;
  int anchor_ = 0;
  // A text the guard put in place itself, which the toolkit validates once more.
  QString settling_;
  bool isSettling_ = false;
  // What the change being made left out, said once the change is made.
  QString pending_;
};

class TextEdit : public QPlainTextEdit, public WindowLink {
 public:
  explicit TextEdit(QWidget* parent);
  // Text limit in Windows-1252 characters (0: none), counted as CR LF.
  void SetLimit(int limit) { limit_ = limit; }
  // How much of text fits in place of the selection: cut at the limit,
  // never between CR and LF, without the characters Windows-1252 lacks.
  QString Fitting(const QString& text) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  int limit_ = 0;
};

}  // namespace framework::detail
