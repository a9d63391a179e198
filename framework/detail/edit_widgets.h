// The widgets behind TEdit: texts stay within Windows-1252 and the text limit,
// a single-line field's within its filter, and a single-line field without
// automatic scrolling holds no more text than it can show.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

#include "framework/detail/window_impl.h"

namespace framework::detail {

class LineEdit : public QLineEdit, public WindowLink {
 public:
  LineEdit(QWidget* parent, bool widthBound);
  // Whether the text fits the visible width; always true when the field scrolls.
  bool Fits(const QString& text) const;

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void CheckOnLeave();
  bool widthBound_;
  bool checking_ = false;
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
