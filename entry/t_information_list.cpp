/*
 * Deletes the selected line on the Delete key and selects a neighbour.
 */
#include "entry/t_information_list.h"

#include <algorithm>

// clang-format off
DEFINE_RESPONSE_TABLE1(TInformationList, framework::TListBox)
  EV_WM_KEYDOWN,
END_RESPONSE_TABLE;
// clang-format on

void TInformationList::EvKeyDown(unsigned key, unsigned, unsigned) {
  if (key != framework::VK_DELETE)
    return;
  const int selected = GetSelIndex();
  if (selected < 0)
    return;
  const int left = DeleteString(selected);
  SetSelIndex(left > 0 ? std::min(selected, left - 1) : -1);
}
