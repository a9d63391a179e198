// An edit control, single-line or multi-line as its template says. Texts go
// in and out as Windows-1252; a multi-line edit's lines are separated by
// CR LF.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/t_control.h"
#include "framework/t_validator.h"

namespace framework {

class TEdit : public TControl {
 public:
  // textLimit is the width of the control's field in a transfer buffer,
  // terminator included: the user can type at most textLimit - 1 characters.
  // 0 means no limit, and then the control takes no part in transfers.
  TEdit(TWindow* parent, int resourceId, unsigned textLimit = 0);
  ~TEdit() override;

  bool MatchesKind(TControlKind kind) const override { return kind == TControlKind::Edit; }

  std::string GetText() const;
  // Copies at most maxChars - 1 characters and a terminating NUL; returns the
  // characters copied.
  int GetText(char* str, int maxChars) const;
  // Replaces the whole text, cut to the text limit but otherwise as given
  // (the validator is not asked); the caret goes to the start.
  void SetText(std::string_view text);
  void Clear() { SetText({}); }
  // Replaces the selection, or inserts at the caret when nothing is selected,
  // and leaves the caret after the new text. The text limit bounds the result:
  // what does not fit is left out. A single-line field takes the text as a
  // paste (see detail/edit_widgets.h): cleaned, kept as far as it fits, and
  // what it left out said in the dialog's status line.
  void Insert(std::string_view text);

  // Copies the line into str (strSize bytes, terminator included), cut to
  // fit; false when there is no such line.
  bool GetLine(char* str, int strSize, int lineNumber) const;
  // Removes the line and the line break after it (before it, for the last
  // line); false when there is no such line.
  bool DeleteLine(int lineNumber);

  // Takes ownership; null removes the validator.
  void SetValidator(TValidator* validator);
  bool HasValidator() const { return validator_ != nullptr; }
  // Whether text may stand in the field as a keystroke would leave it: the
  // validator's IsValidInput.
  bool IsValidInput(std::string_view text) const;
  // Runs the validator over the whole text; with reportError it also tells
  // the user and puts the focus back on the field when the text is not valid.
  bool IsValid(bool reportError = false);
  bool CanClose() override;

 protected:
  void SetupWindow() override;
  std::size_t TransferSize() const override { return textLimit_; }
  void TransferField(void* field, TTransferDirection direction) override;

 private:
  unsigned textLimit_;
  std::unique_ptr<TValidator> validator_;
};

}  // namespace framework
