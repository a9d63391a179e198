#include "framework/detail/edit_widgets.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <algorithm>

#include "framework/detail/dialog_builder.h"
#include "framework/detail/text.h"
#include "framework/t_edit.h"

namespace framework::detail {

namespace {

// The toolkit's fixed gap between a line edit's frame and its text, on each side.
constexpr int kLineEditInnerMargin = 2;
// The toolkit cuts whatever enters a line edit to this many characters before
// the guard sees it; a longer paste is only known to be at least this long.
constexpr int kToolkitCeiling = 1 << 20;
// A left-out text of up to this many characters is quoted in the message; a
// longer one is counted.
constexpr qsizetype kQuotedMost = 12;

TEdit* EditOf(const WindowLink& widget) {
  return dynamic_cast<TEdit*>(widget.owner);
}

// The one gate of a line edit: every text it would hold, typed, pasted,
// dropped or composed by an input method, passes here, with the caret after
// the change. The field decides (LineEdit::Guard): a refused text leaves the
// field as it was; a changed one takes its place.
class LineGuard : public QValidator {
 public:
  explicit LineGuard(LineEdit* edit) : QValidator(edit), edit_(edit) {}
  State validate(QString& input, int& pos) const override { return edit_->Guard(input, pos); }

 private:
  LineEdit* edit_;
};

// Length of a text as Windows-1252 with CR LF line breaks: each LF counts two.
int Cp1252Length(const QString& text) {
  return static_cast<int>(text.size() + text.count(QLatin1Char('\n')));
}

// A character as the user sees it: one code unit, or a surrogate pair.
qsizetype CharacterLength(QStringView text, qsizetype at) {
  return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2
                                                                                             : 1;
}

char32_t CodePoint(QStringView character) {
  return character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                               : character[0].unicode();
}

qsizetype CharacterCount(QStringView text) {
  qsizetype count = 0;
  for (qsizetype i = 0; i < text.size(); i += CharacterLength(text, i))
    ++count;
  return count;
}

bool IsLineEnd(char32_t c) {
  return c == u'\n' || c == u'\r' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Control characters, and the line ends Unicode adds to them.
bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || IsLineEnd(c);
}

bool HasControl(QStringView text) {
  return std::any_of(text.begin(), text.end(), [](QChar ch) { return IsControl(ch.unicode()); });
}

// A pasted text for a field with a validator: without the blanks and line
// ends around it, unless it is nothing else.
QString TrimmedPaste(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? text : trimmed;
}

// A pasted text for a free field: without its trailing line ends, and a
// blank for every other line end (CR LF is one), tab or control character.
QString FreedPaste(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && IsLineEnd(text[end - 1].unicode()))
    --end;
  QString out;
  out.reserve(end);
  for (qsizetype i = 0; i < end; ++i) {
    if (text[i] == u'\r' && i + 1 < end && text[i + 1] == u'\n')
      ++i;
    out.append(IsControl(text[i].unicode()) ? QChar(u' ') : text[i]);
  }
  return out;
}

// Where a change put new text: the text before it and after it, and the
// caret after it. The part before the caret that was not there begins at
// the start of the selection or the caret before the change (anchor) when
// that agrees with both texts; else the longest common ends decide.
struct Change {
  qsizetype start = 0;
  qsizetype length = 0;  // of the new text in `after`
};

Change Diff(QStringView before, QStringView after, int cursor, int anchor) {
  qsizetype tail = after.size() - cursor;
  if (cursor < 0 || tail < 0 || tail > before.size() || before.right(tail) != after.right(tail)) {
    const qsizetype most = std::min(after.size(), before.size());
    tail = 0;
    while (tail < most && after[after.size() - 1 - tail] == before[before.size() - 1 - tail])
      ++tail;
  }
  const qsizetype room = std::min(after.size(), before.size()) - tail;
  qsizetype start = 0;
  if (anchor >= 0 && anchor <= room && before.left(anchor) == after.left(anchor)) {
    start = anchor;
  } else {
    while (start < room && after[start] == before[start])
      ++start;
  }
  return {start, after.size() - tail - start};
}

// What a paste left out.
struct Loss {
  qsizetype refused = 0;  // characters refused one by one
  QString firstRefused;   // the first of them
  QString overflow;       // what the limit or the width left, from where it began
  bool byWidth = false;   // the width, not the limit, left it
  bool capped = false;    // the toolkit's ceiling had already cut the paste
  bool Any() const { return refused > 0 || !overflow.isEmpty(); }
};

// A character by its name, or in quotes.
QString Named(QStringView character) {
  const char32_t c = CodePoint(character);
  if (c == u'\t')
    return QStringLiteral("el tabulador");
  if (IsLineEnd(c))
    return QStringLiteral("el salto de línea");
  if (IsControl(c)) {
    return QStringLiteral("el carácter de control U+") +
           QString::number(c, 16).toUpper().rightJustified(4, u'0');
  }
  return QStringLiteral("«") + character.toString() + QStringLiteral("»");
}

QString Characters(qsizetype count) {
  return QString::number(count) +
         (count == 1 ? QStringLiteral(" carácter") : QStringLiteral(" caracteres"));
}

// "Pegado en parte: el campo admite 6 caracteres y quedó fuera «7»."
QString LossMessage(const Loss& loss, bool nothingKept, int limit) {
  QStringList parts;
  if (loss.refused > 0) {
    const QString first = Named(loss.firstRefused);
    parts << (loss.refused == 1 ? QStringLiteral("no se admite ") + first
                                : QStringLiteral("no se admiten ") + first + QStringLiteral(" y ") +
                                      Characters(loss.refused - 1) + QStringLiteral(" más"));
  }
  if (!loss.overflow.isEmpty()) {
    const qsizetype count = CharacterCount(loss.overflow);
    QString what;
    if (count == 1) {
      what = QStringLiteral("quedó fuera ") + Named(loss.overflow);
    } else if (count <= kQuotedMost && !HasControl(loss.overflow)) {
      what = QStringLiteral("quedaron fuera «") + loss.overflow + QStringLiteral("»");
    } else {
      what = QStringLiteral("quedaron fuera ") +
             (loss.capped ? QStringLiteral("más de ") : QStringLiteral("otros ")) +
             QString::number(count);
    }
    parts << (loss.byWidth || limit <= 0 ? QStringLiteral("no cabe más en el campo y ")
                                         : QStringLiteral("el campo admite ") + Characters(limit) +
                                               QStringLiteral(" y ")) +
                 what;
  }
  return (nothingKept ? QStringLiteral("No se pegó nada: ") : QStringLiteral("Pegado en parte: ")) +
         parts.join(QStringLiteral("; ")) + QStringLiteral(".");
}

}  // namespace

// Marks, for as long as it lives, where the changes the field sees come from.
class LineEdit::SourceScope {
 public:
  SourceScope(LineEdit& edit, Source source) : edit_(edit), saved_(edit.source_) {
    edit.source_ = source;
  }
  ~SourceScope() { edit_.source_ = saved_; }
  SourceScope(const SourceScope&) = delete;
  SourceScope& operator=(const SourceScope&) = delete;

 private:
  LineEdit& edit_;
  Source saved_;
};

LineEdit::LineEdit(QWidget* parent, bool widthBound) : QLineEdit(parent), widthBound_(widthBound) {
  // The guard cuts to the field's limit itself, after it has seen the whole paste.
  setMaxLength(kToolkitCeiling);
  setValidator(new LineGuard(this));
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
  auto remember = [this] { anchor_ = hasSelectedText() ? selectionStart() : cursorPosition(); };
  connect(this, &QLineEdit::cursorPositionChanged, this, remember);
  connect(this, &QLineEdit::selectionChanged, this, remember);
  // The user's change: the status line says what it left out, or nothing.
  connect(this, &QLineEdit::textEdited, this, [this] {
    ShowStatus(*this, pending_);
    pending_.clear();
  });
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

void LineEdit::SetTextAsGiven(const QString& text) {
  const SourceScope scope(*this, Source::Program);
  setText(text);
}

bool LineEdit::Admits(const QString& text) const {
  const TEdit* edit = EditOf(*this);
  return edit == nullptr || edit->IsValidInput(FromQt(text));
}

bool LineEdit::Holds(const QString& text) const {
  if (limit_ > 0 && text.size() > limit_)
    return false;
  return Representable(text) && !HasControl(text) && Admits(text) && Fits(text);
}

QValidator::State LineEdit::Guard(QString& input, int& pos) {
  if (isSettling_) {
    // The text a paste left, put in place by the guard: validated once more.
    isSettling_ = false;
    if (input == settling_)
      return QValidator::Acceptable;
  }
  if (source_ == Source::Program)
    return Holds(input) ? QValidator::Acceptable : QValidator::Invalid;
  if (Holds(input)) {
    pending_.clear();
    return QValidator::Acceptable;
  }
  if (source_ == Source::Key)
    return QValidator::Invalid;
  return GuardPaste(input, pos);
}

QValidator::State LineEdit::GuardPaste(QString& input, int& pos) {
  const Change change = Diff(shown_, input, pos, anchor_);
  if (change.length == 0)
    return QValidator::Invalid;
  const TEdit* edit = EditOf(*this);
  const QString pasted = input.mid(change.start, change.length);
  const QString clean =
      edit != nullptr && edit->HasValidator() ? TrimmedPaste(pasted) : FreedPaste(pasted);
  const QString head = input.left(change.start);
  const QString tail = input.mid(change.start + change.length);

  QString kept;
  Loss loss;
  loss.capped = input.size() >= kToolkitCeiling;
  for (qsizetype i = 0; i < clean.size();) {
    const qsizetype length = CharacterLength(clean, i);
    const QString character = clean.mid(i, length);
    if (limit_ > 0 && head.size() + kept.size() + length + tail.size() > limit_) {
      loss.overflow = clean.mid(i);
      break;
    }
    const QString candidate = head + kept + character + tail;
    if (!Representable(character) || HasControl(character) || !Admits(candidate)) {
      if (loss.refused++ == 0)
        loss.firstRefused = character;
    } else if (!Fits(candidate)) {
      loss.overflow = clean.mid(i);
      loss.byWidth = true;
      break;
    } else {
      kept += character;
    }
    i += length;
  }

  const QString result = head + kept + tail;
  if ((kept.isEmpty() && loss.Any()) || result == shown_) {
    // Nothing of it fits, or what fits changes nothing: the field stays as
    // it was (with its selection), and says why.
    if (loss.Any())
      ShowStatus(*this, LossMessage(loss, kept.isEmpty(), limit_));
    return QValidator::Invalid;
  }
  pending_ = loss.Any() ? LossMessage(loss, false, limit_) : QString();
  pos = static_cast<int>(head.size() + kept.size());
  if (result != input) {
    settling_ = result;
    isSettling_ = true;
    input = result;
  }
  return QValidator::Acceptable;
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
  const SourceScope scope(*this, event->matches(QKeySequence::Paste) ? Source::Paste : Source::Key);
  QLineEdit::keyPressEvent(event);
}

void LineEdit::inputMethodEvent(QInputMethodEvent* event) {
  // One character composed is a keystroke; more are a paste.
  const SourceScope scope(*this,
                          CharacterCount(event->commitString()) <= 1 ? Source::Key : Source::Paste);
  QLineEdit::inputMethodEvent(event);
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
