#include "framework/detail/dialog_builder.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <vector>

#include "framework/detail/edit_widgets.h"
#include "framework/detail/text.h"
#include "framework/detail/window_impl.h"

namespace framework::detail {

namespace {

// Rounds a * b / c to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
  const long long p = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return static_cast<int>(p >= 0 ? (p + half) / c : (p - half) / c);
}

bool Has(std::uint32_t styleBits, std::uint32_t bit) {
  return (styleBits & bit) != 0;
}

// The object name that marks a dialog's status line.
constexpr char kStatusLineName[] = "framework_status_line";

// Check boxes and radio buttons answer a click anywhere in their rectangle,
// not only on the indicator and the text.
template <class Button>
class WholeAreaButton : public Button {
 public:
  WholeAreaButton(const QString& text, QWidget* parent) : Button(text, parent) {}

 protected:
  bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// Makes one dialog's controls in template order: one builder per kind of
// control, then what every kind shares (place, focus, tab order, mnemonics).
class Builder {
 public:
  explicit Builder(QDialog& dialog) : dialog_(dialog), units_(DialogUnits::Of(dialog.font())) {}

  std::map<int, QPointer<QWidget>> Build(const TDialogTemplate& dialogTemplate) {
    for (const TControlTemplate& c : dialogTemplate.controls) {
      if (Has(c.style, style::kGroup))
        radios_ = nullptr;
      Place(Make(c, ToQt(c.text)), c);
    }
    for (const TControlTip& tip : dialogTemplate.tips) {
      const auto found = byId_.find(tip.id);
      if (found != byId_.end() && found->second != nullptr)
        found->second->setToolTip(ToQtLines(tip.text));
    }
    Finish();
    return std::move(byId_);
  }

 private:
  QWidget* Make(const TControlTemplate& c, const QString& text) {
    switch (c.kind) {
      case TControlKind::Edit:
        return Has(c.style, style::kMultiline) ? MultiLineEdit(c, text) : LineEdit(c, text);
      case TControlKind::PushButton:
        return PushButton(c, text);
      case TControlKind::CheckBox:
        return ClearsStatus(new WholeAreaButton<QCheckBox>(text, &dialog_));
      case TControlKind::RadioButton:
        return RadioButton(text);
      case TControlKind::ListBox:
        return ListBox(c);
      case TControlKind::GroupBox:
        return Backdrop(new QGroupBox(text, &dialog_));
      case TControlKind::Static:
        return Static(c, text);
    }
    return nullptr;
  }

  QWidget* MultiLineEdit(const TControlTemplate& c, const QString& text) {
    auto* edit = new TextEdit(&dialog_);
    edit->setLineWrapMode(Has(c.style, style::kAutoHScroll) ? QPlainTextEdit::NoWrap
                                                            : QPlainTextEdit::WidgetWidth);
    edit->setVerticalScrollBarPolicy(Has(c.style, style::kVScroll) ? Qt::ScrollBarAlwaysOn
                                                                   : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setFrameShape(Has(c.style, style::kBorder) ? QFrame::StyledPanel : QFrame::NoFrame);
    edit->setPlainText(text);
    if (Has(c.style, style::kReadOnly)) {
      edit->setReadOnly(true);
      // Read-only, a plain text edit is selectable by the mouse only; the
      // keyboard's selection (Shift+arrows, Ctrl+A) and Ctrl+C stay.
      edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    return edit;
  }

  QWidget* LineEdit(const TControlTemplate& c, const QString& text) {
    auto* edit = new detail::LineEdit(&dialog_, !Has(c.style, style::kAutoHScroll));
    edit->setFrame(Has(c.style, style::kBorder));
    edit->SetTextAsGiven(text);
    return edit;
  }

  // Sends its number as a command to the dialog's window object.
  QWidget* PushButton(const TControlTemplate& c, const QString& text) {
    auto* button = new QPushButton(text, &dialog_);
    if (Has(c.style, style::kDefault) && (defaultButton_ == nullptr || c.id == IDOK))
      defaultButton_ = button;
    QObject::connect(button, &QPushButton::clicked, &dialog_,
                     [dialog = &dialog_, id = static_cast<unsigned>(c.id)] {
                       if (TWindow* owner = OwnerOf(dialog))
                         owner->RouteCommand(id);
                     });
    return button;
  }

  // Choosing a radio button clears the others of its template group, not
  // the toolkit's siblings. A toolkit button group would also take all but
  // one of its buttons out of the Tab order, which lists every one of them.
  QWidget* RadioButton(const QString& text) {
    auto* radio = new WholeAreaButton<QRadioButton>(text, &dialog_);
    ClearsStatus(radio);
    radio->setAutoExclusive(false);
    if (radios_ == nullptr)
      radios_ = std::make_shared<std::vector<QRadioButton*>>();
    radios_->push_back(radio);
    QObject::connect(radio, &QRadioButton::clicked, radio, [radio, group = radios_] {
      for (QRadioButton* other : *group)
        other->setChecked(other == radio);
    });
    return radio;
  }

  // The user's choice of a check box or radio button clears the status line.
  static QAbstractButton* ClearsStatus(QAbstractButton* button) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button] { ShowStatus(*button, QString()); });
    return button;
  }

  QWidget* ListBox(const TControlTemplate& c) {
    auto* list = new QListWidget(&dialog_);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFrameShape(Has(c.style, style::kBorder) ? QFrame::StyledPanel : QFrame::NoFrame);
    list->setVerticalScrollBarPolicy(Has(c.style, style::kVScroll) ? Qt::ScrollBarAsNeeded
                                                                   : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
  }

  // A frame, or a label whose mnemonic leads to the next control that takes
  // the focus.
  QWidget* Static(const TControlTemplate& c, const QString& text) {
    if (Has(c.style, style::kBlackFrame)) {
      auto* frame = new QFrame(&dialog_);
      frame->setFrameStyle(QFrame::Box | QFrame::Plain);
      QPalette palette = frame->palette();
      palette.setColor(QPalette::WindowText, Qt::black);
      frame->setPalette(palette);
      return Backdrop(frame);
    }
    if (Has(c.style, style::kEtchedFrame)) {
      auto* frame = new QFrame(&dialog_);
      frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
      return Backdrop(frame);
    }
    auto* label = new QLabel(text, &dialog_);
    label->setTextFormat(Qt::PlainText);
    if (Has(c.style, style::kStatusLine)) {
      // A sunken line across the dialog's foot; its tooltip repeats a text
      // too long to show whole.
      label->setObjectName(QString::fromLatin1(kStatusLineName));
      label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      label->setIndent(2);
      return label;
    }
    label->setAlignment(Qt::AlignTop | (Has(c.style, style::kRight)    ? Qt::AlignRight
                                        : Has(c.style, style::kCenter) ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (text.contains(u'&'))
      waitingForBuddy_.push_back(label);
    return label;
  }

  // Frames and group boxes stand behind the controls they surround and let
  // clicks through to them.
  static QWidget* Backdrop(QWidget* widget) {
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->lower();
    return widget;
  }

  void Place(QWidget* widget, const TControlTemplate& c) {
    widget->setGeometry(units_.ToPixels(c.rect));
    widget->setProperty(kControlIdProperty, c.id);
    widget->setProperty(kControlKindProperty, static_cast<int>(c.kind));
    widget->setProperty(kControlStyleProperty, static_cast<unsigned>(c.style));
    if (c.kind == TControlKind::Static || c.kind == TControlKind::GroupBox) {
      widget->setFocusPolicy(Qt::NoFocus);
    } else {
      if (Has(c.style, style::kTabStop)) {
        widget->setFocusPolicy(Qt::StrongFocus);
        tabChain_.push_back(widget);
      } else {
        widget->setFocusPolicy(Qt::ClickFocus);
      }
      for (QLabel* label : waitingForBuddy_)
        label->setBuddy(widget);
      waitingForBuddy_.clear();
    }
    if (c.id != kNoControlId && byId_.find(c.id) == byId_.end())
      byId_[c.id] = widget;
  }

  void Finish() {
    // A mnemonic with no control after it cannot work; show the letter plainly.
    for (QLabel* label : waitingForBuddy_)
      label->setText(StripMnemonic(label->text()));
    for (std::size_t i = 1; i < tabChain_.size(); ++i)
      QWidget::setTabOrder(tabChain_[i - 1], tabChain_[i]);
    if (defaultButton_ != nullptr)
      defaultButton_->setDefault(true);
  }

  QDialog& dialog_;
  const DialogUnits units_;
  std::map<int, QPointer<QWidget>> byId_;
  std::vector<QWidget*> tabChain_;
  std::vector<QLabel*> waitingForBuddy_;
  // The radio buttons of the current template group.
  std::shared_ptr<std::vector<QRadioButton*>> radios_;
  QPushButton* defaultButton_ = nullptr;
};

}  // namespace

DialogUnits DialogUnits::Of(const QFont& font) {
  const QFontMetrics metrics(font);
  static const QString kLetters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  DialogUnits units;
  // The average over the 52 letters, rounded to the nearest pixel.
  units.baseX = (metrics.horizontalAdvance(kLetters) / 26 + 1) / 2;
  units.baseY = metrics.height();
  return units;
}

QRect DialogUnits::ToPixels(const TDialogRect& rect) const {
  return QRect(MulDiv(rect.x, baseX, 4), MulDiv(rect.y, baseY, 8), MulDiv(rect.w, baseX, 4),
               MulDiv(rect.h, baseY, 8));
}

QFont DialogFont(const TDialogTemplate& dialogTemplate) {
  QString family = ToQt(dialogTemplate.font);
  // Templates name the old desktop font "Courier". Its metric twin from
  // fonts-liberation is named outright, so a dialog measures the same on
  // every machine, whichever other font claims the old name there (URW's
  // Nimbus Mono PS answers to "Courier" once ghostscript's fonts are in).
  const QString twin = QStringLiteral("Liberation Mono");
  if (family.compare(QStringLiteral("Courier"), Qt::CaseInsensitive) == 0 &&
      QFontDatabase::hasFamily(twin)) {
    family = twin;
  }
  return QFont(family, dialogTemplate.pointSize);
}

std::map<int, QPointer<QWidget>> BuildControls(QDialog& dialog,
                                               const TDialogTemplate& dialogTemplate) {
  return Builder(dialog).Build(dialogTemplate);
}

QLabel* StatusLineOf(const QWidget& widget) {
  const QWidget* dialog = widget.window();
  return dialog != nullptr ? dialog->findChild<QLabel*>(QString::fromLatin1(kStatusLineName))
                           : nullptr;
}

void ShowStatus(const QWidget& widget, const QString& text) {
  if (QLabel* line = StatusLineOf(widget)) {
    line->setText(text);
    line->setToolTip(text);
  }
}

}  // namespace framework::detail
