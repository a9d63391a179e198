#include "framework/t_list_box.h"

#include <QCollator>
#include <QListWidget>
#include <QLocale>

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
