// A single-selection list box. A list whose template marks it sorted keeps its
// lines in Spanish collation order, ignoring case, inserting each new line
// after the lines that compare equal to it. In a transfer buffer it takes a
// TPackedListBoxData field, which must hold one: the transfer reaches the
// list data through the address the field keeps.
//
// A line too long for the list shows whole in a tooltip. The Delete key is
// sent to the list object as WM_KEYDOWN with VK_DELETE, for a derived class
// to answer (EV_WM_KEYDOWN); unanswered, it does nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/t_control.h"
#include "framework/t_list_box_data.h"

namespace framework {

class TListBox : public TControl {
 public:
  TListBox(TWindow* parent, int resourceId);
  ~TListBox() override;
  bool MatchesKind(TControlKind kind) const override { return kind == TControlKind::ListBox; }

  // Adds a line in its sorted place, or at the end of an unsorted list;
  // returns its position, or -1 when there is no window.
  int AddString(std::string_view str);
  int GetCount() const;
  // The line at a position; empty for a position out of range.
  std::string GetString(int index) const;
  // -1 when no line is selected.
  int GetSelIndex() const;
  // -1 clears the selection; returns the position selected, or -1.
  int SetSelIndex(int index);
  // Removes the line at a position; returns the lines left, or -1 when there
  // is no such line.
  int DeleteString(int index);

 protected:
  std::size_t TransferSize() const override { return sizeof(TPackedListBoxData); }
  void TransferField(void* field, TTransferDirection direction) override;
  bool CreateWindowObject() override;

 private:
  struct Keys;
  std::unique_ptr<Keys> keys_;
};

}  // namespace framework
