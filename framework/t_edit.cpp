/*
 * Implements the edit control over a single-line or a multi-line widget, chosen per call by
 * casting the bound widget. With neither widget, reads are empty and writes do nothing. Text
 * crosses as Windows-1252, and multi-line text uses CR LF. The limit set in SetupWindow bounds
 * typing, and the owned validator decides IsValid and so CanClose. TransferField moves text
 * between the widget and a buffer field of textLimit bytes.
 */
#include "framework/t_edit.h"

#include <QTextBlock>
#include <algorithm>
#include <cstring>

#include "framework/detail/edit_widgets.h"
#include "framework/detail/text.h"
#include "framework/detail/window_impl.h"

namespace framework {

namespace {

detail::LineEdit* LineOf(const TWindow& w) {
  return dynamic_cast<detail::LineEdit*>(w.GetImpl().widget.data());
}
detail::TextEdit* TextOf(const TWindow& w) {
  return dynamic_cast<detail::TextEdit*>(w.GetImpl().widget.data());
}

// Copies at most size - 1 characters and a terminating NUL; returns the
// characters copied.
int CopyTerminated(const std::string& text, char* out, int size) {
  // Every caller here passes a size of at least 1, so size - 1 does not wrap. For example, a
  // 5-character text into size 4 copies 3 characters and the NUL.
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace

TEdit::TEdit(TWindow* parent, int resourceId, unsigned textLimit)
    : TControl(parent, resourceId), textLimit_(textLimit) {}

TEdit::~TEdit() = default;

void TEdit::SetupWindow() {
  TControl::SetupWindow();
  if (auto* line = LineOf(*this)) {
    // A single-line widget's limit counts characters, so the terminator is taken off: textLimit 11
    // allows 10. Zero stays zero, meaning no limit.
    line->SetLimit(textLimit_ > 0 ? static_cast<int>(textLimit_) - 1 : 0);
  } else if (auto* edit = TextOf(*this)) {
    edit->SetLimit(static_cast<int>(textLimit_));
  }
}

std::string TEdit::GetText() const {
  if (const auto* line = LineOf(*this))
    return detail::FromQt(line->text());
  if (const auto* text = TextOf(*this))
    return detail::FromQtLines(text->toPlainText());
  return {};
}

int TEdit::GetText(char* str, int maxChars) const {
  if (str == nullptr || maxChars <= 0)
    return 0;
  return CopyTerminated(GetText(), str, maxChars);
}

void TEdit::SetText(std::string_view text) {
  if (auto* line = LineOf(*this)) {
    // A limit of 0 means none, so only a positive limit cuts the text.
    if (line->Limit() > 0)
      text = text.substr(0, static_cast<std::size_t>(line->Limit()));
    line->SetTextAsGiven(detail::ToQt(text));
    line->setCursorPosition(0);
  } else if (auto* edit = TextOf(*this)) {
    edit->setPlainText(detail::ToQtLines(text));
    edit->moveCursor(QTextCursor::Start);
  }
}

void TEdit::Insert(std::string_view text) {
  if (auto* line = LineOf(*this)) {
    line->insert(detail::ToQt(text));
  } else if (auto* edit = TextOf(*this)) {
    edit->insertPlainText(edit->Fitting(detail::ToQtLines(text)));
  }
}

bool TEdit::GetLine(char* str, int strSize, int lineNumber) const {
  if (str == nullptr || strSize <= 0)
    return false;
  str[0] = '\0';
  QString line;
  if (const auto* edit = LineOf(*this); edit != nullptr && lineNumber == 0) {
    line = edit->text();
  } else if (const auto* text = TextOf(*this)) {
    const QTextBlock block = text->document()->findBlockByNumber(lineNumber);
    if (!block.isValid())
      return false;
    line = block.text();
  } else {
    return false;
  }
  CopyTerminated(detail::FromQt(line), str, strSize);
  return true;
}

bool TEdit::DeleteLine(int lineNumber) {
  if (auto* line = LineOf(*this)) {
    if (lineNumber != 0)
      return false;
    line->clear();
    return true;
  }
  auto* edit = TextOf(*this);
  const QTextBlock block =
      edit != nullptr ? edit->document()->findBlockByNumber(lineNumber) : QTextBlock();
  if (!block.isValid())
    return false;
  // The line with the break after it; the last line with the break before it.
  QTextCursor cursor(edit->document());
  // end is the last position before the block's own break.
  const int end = block.position() + block.length() - 1;
  if (block.next().isValid()) {
    cursor.setPosition(block.position());
    cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
  } else {
    // Deleting the last line takes the break before it, so no empty line is left. For example,
    // with lines A and B, B at position 2 gives the range 1 to 3 and A remains.
    cursor.setPosition(block.previous().isValid() ? block.position() - 1 : block.position());
    cursor.setPosition(end, QTextCursor::KeepAnchor);
  }
  cursor.removeSelectedText();
  return true;
}

void TEdit::SetValidator(TValidator* validator) {
  validator_.reset(validator);
}

bool TEdit::IsValidInput(std::string_view text) const {
  return validator_ == nullptr || validator_->IsValidInput(text);
}

bool TEdit::IsValid(bool reportError) {
  if (validator_ == nullptr || !IsWindow())
    return true;
  const std::string text = GetText();
  if (validator_->IsValid(text))
    return true;
  if (reportError) {
    // The error is shown over the dialog when there is one, else over the field itself.
    validator_->Error(GetParent() != nullptr ? *GetParent() : *this, text);
    SetFocus();
    if (auto* line = LineOf(*this))
      line->selectAll();
  }
  return false;
}

bool TEdit::CanClose() {
  return IsValid(true);
}

void TEdit::TransferField(void* field, TTransferDirection direction) {
  char* text = static_cast<char*>(field);
  if (direction == tdGetData) {
    // GetText writes at most textLimit - 1 characters and the NUL, so the write stays inside the
    // field.
    GetText(text, static_cast<int>(textLimit_));
  } else {
    // A field without its terminator yields no more than the field's width
    // less one, as a terminated one would.
    SetText(std::string_view(text, strnlen(text, textLimit_ - 1)));
  }
}

}  // namespace framework
