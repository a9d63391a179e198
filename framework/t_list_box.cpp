#include "framework/t_list_box.h"

#include <QCollator>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QToolTip>

#include "framework/detail/text.h"
#include "framework/detail/window_impl.h"

namespace framework {

namespace {

QListWidget* ListOf(const TWindow& w) {
  return qobject_cast<QListWidget*>(w.GetImpl().widget.data());
}

const QCollator& SpanishCollator() {
  static const QCollator collator = [] {
    QCollator c(QLocale(QLocale::Spanish, QLocale::Spain));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator;
}

}  // namespace

// Watches the list's keys and its tooltips. Owned by the list object, so it
// never outlives it; a widget that outlives the object is hidden by then.
struct TListBox::Keys : QObject {
  explicit Keys(TListBox& owner) : list(owner) {}
  TListBox& list;

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = ListOf(list);
    if (widget == nullptr)
      return false;
    if (watched == widget && event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier &&
          list.Find(TEventKind::Message, WM_KEYDOWN) != nullptr) {
        list.SendMessage(WM_KEYDOWN, VK_DELETE, 1);
        return true;
      }
    }
    if (watched == widget->viewport() && event->type() == QEvent::ToolTip) {
      const auto* help = static_cast<QHelpEvent*>(event);
      const QListWidgetItem* item = widget->itemAt(help->pos());
      // Only a line the list cuts: the others are already whole in view. The
      // few pixels are the margin the style leaves before a line's text.
      const int needed =
          item != nullptr ? widget->fontMetrics().horizontalAdvance(item->text()) + 6 : 0;
      if (item != nullptr && needed > widget->viewport()->width()) {
        QToolTip::showText(help->globalPos(), item->text(), widget->viewport(),
                           widget->visualItemRect(item));
      } else {
        QToolTip::hideText();
      }
      return true;
    }
    return false;
  }
};

TListBox::TListBox(TWindow* parent, int resourceId)
    : TControl(parent, resourceId), keys_(std::make_unique<Keys>(*this)) {}

TListBox::~TListBox() = default;

bool TListBox::CreateWindowObject() {
  if (!TControl::CreateWindowObject())
    return false;
  if (QListWidget* list = ListOf(*this)) {
    list->installEventFilter(keys_.get());
    list->viewport()->installEventFilter(keys_.get());
  }
  return true;
}

int TListBox::AddString(std::string_view str) {
  QListWidget* list = ListOf(*this);
  if (list == nullptr)
    return -1;
  const QString text = detail::ToQt(str);
  const bool sorted = (list->property(detail::kControlStyleProperty).toUInt() & style::kSort) != 0;
  // After every line that does not sort after the new one, so equal lines
  // keep the order they came in.
  int position = list->count();
  for (int i = 0; sorted && i < list->count(); ++i) {
    if (SpanishCollator().compare(text, list->item(i)->text()) < 0) {
      position = i;
      break;
    }
  }
  list->insertItem(position, text);
  return position;
}

int TListBox::GetCount() const {
  const QListWidget* list = ListOf(*this);
  return list != nullptr ? list->count() : 0;
}

std::string TListBox::GetString(int index) const {
  const QListWidget* list = ListOf(*this);
  if (list == nullptr || index < 0 || index >= list->count())
    return {};
  return detail::FromQt(list->item(index)->text());
}

int TListBox::GetSelIndex() const {
  const QListWidget* list = ListOf(*this);
  if (list == nullptr)
    return -1;
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.front());
}

int TListBox::SetSelIndex(int index) {
  QListWidget* list = ListOf(*this);
  if (list == nullptr)
    return -1;
  if (index < 0 || index >= list->count()) {
    list->clearSelection();
    return -1;
  }
  list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  return index;
}

int TListBox::DeleteString(int index) {
  QListWidget* list = ListOf(*this);
  if (list == nullptr || index < 0 || index >= list->count())
    return -1;
  delete list->takeItem(index);
  return list->count();
}

void TListBox::TransferField(void* field, TTransferDirection direction) {
  QListWidget* list = ListOf(*this);
  TListBoxData& data = TPackedListBoxData::At(field);
  if (direction == tdGetData) {
    data.Clear();
    for (int i = 0; i < list->count(); ++i)
      data.Strings.push_back(GetString(i));
    if (const int selected = GetSelIndex(); selected >= 0)
      data.SelIndices.push_back(selected);
    return;
  }
  list->clear();
  // The list may sort the lines as they come; follow the one the first
  // selected position names to wherever it lands. One selection only, so
  // later positions are not used.
  const int wanted = data.SelIndices.empty() ? -1 : data.SelIndices.front();
  QListWidgetItem* selectedItem = nullptr;
  for (std::size_t i = 0; i < data.Strings.size(); ++i) {
    const int at = AddString(data.Strings[i]);
    if (static_cast<int>(i) == wanted)
      selectedItem = list->item(at);
  }
  SetSelIndex(selectedItem != nullptr ? list->row(selectedItem) : -1);
}

}  // namespace framework
