#include "framework/detail/edit_widgets.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QValidator>

#include "framework/detail/text.h"
#include "framework/t_edit.h"

namespace framework::detail {

namespace {

// The toolkit's fixed gap between a line edit's frame and its text, on each side.
constexpr int kLineEditInnerMargin = 2;

TEdit* EditOf(const WindowLink& widget) {
  return dynamic_cast<TEdit*>(widget.owner);
}

// The one gate of a line edit: every text it would hold, typed, pasted,
// dropped or composed by an input method, passes here, after the toolkit has
// cut it to the text limit. A refused text leaves the field as it was.
class LineGuard : public QValidator {
 public:
  explicit LineGuard(LineEdit* edit) : QValidator(edit), edit_(edit) {}
  State validate(QString& input, int&) const override {
    if (!Representable(input) || !edit_->Fits(input))
      return Invalid;
    const TEdit* owner = EditOf(*edit_);
    return owner == nullptr || owner->IsValidInput(FromQt(input)) ? Acceptable : Invalid;
  }

 private:
  LineEdit* edit_;
};

// Length of a text as Windows-1252 with CR LF line breaks: each LF counts two.
int Cp1252Length(const QString& text) {
  return static_cast<int>(text.size() + text.count(QLatin1Char('\n')));
}

}  // namespace

LineEdit::LineEdit(QWidget* parent, bool widthBound) : QLineEdit(parent), widthBound_(widthBound) {
  setValidator(new LineGuard(this));
}

bool LineEdit::Fits(const QString& text) const {
  if (!widthBound_)
    return true;
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const QMargins margins = textMargins();
  const int room = contents.width() - margins.left() - margins.right() - 2 * kLineEditInnerMargin;
  // One pixel stays free for the caret after the last character.
  return fontMetrics().horizontalAdvance(text) + 1 <= room;
}

void LineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Switching to another window or opening a menu is not leaving the field.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
    return;
  }
  // Once the focus has arrived where it goes, so the check knows where that is.
  QTimer::singleShot(0, this, [this] { CheckOnLeave(); });
}

void LineEdit::CheckOnLeave() {
  TEdit* edit = EditOf(*this);
  if (edit == nullptr || checking_ || hasFocus())
    return;
  // Only a move to another control of the same dialog counts; a box that
  // already reports (the one of "&Close", say) takes the focus elsewhere.
  const QWidget* now = QApplication::focusWidget();
  if (now == nullptr || now->window() != window())
    return;
  // The dialog's OK and Cancel buttons check (or skip) the fields themselves.
  const int id = now->property(kControlIdProperty).toInt();
  if (id == IDOK || id == IDCANCEL)
    return;
  checking_ = true;
  edit->IsValid(true);
  checking_ = false;
}

TextEdit::TextEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
}

QString TextEdit::Fitting(const QString& text) const {
  QString clean;
  for (const QChar ch : text) {
    if (ch != u'\r' && Representable(ch))
      clean.append(ch);
  }
  if (limit_ <= 0)
    return clean;
  const QTextCursor cursor = textCursor();
  const int kept = Cp1252Length(toPlainText()) -
                   Cp1252Length(cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n'));
  int room = limit_ - 1 - kept;
  QString out;
  for (const QChar ch : clean) {
    const int cost = ch == u'\n' ? 2 : 1;
    if (cost > room)
      break;
    room -= cost;
    out.append(ch);
  }
  return out;
}

void TextEdit::keyPressEvent(QKeyEvent* event) {
  const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
  if (isReturn && !control) {
    // Enter belongs to the dialog's default button.
    event->ignore();
    return;
  }
  const QString text = event->text();
  const bool typing = !text.isEmpty() && text.at(0).isPrint() && !control &&
                      !(event->modifiers() & Qt::MetaModifier);
  const QString typed = isReturn ? QStringLiteral("\n") : text;
  if ((isReturn || typing) && Fitting(typed).size() != typed.size()) {
    // Refused: the field keeps its text.
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TextEdit::insertFromMimeData(const QMimeData* source) {
  if (source != nullptr && source->hasText())
    insertPlainText(Fitting(source->text()));
}

}  // namespace framework::detail
