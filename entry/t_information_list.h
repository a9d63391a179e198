// The information list of the data form ("Información:"): its lines are
// data like any other, so the selected one, whichever it is, goes with the
// Delete key; the line after it (or else the one before) is selected next,
// so the key can be pressed again.
#pragma once

#include "framework/t_list_box.h"

class TInformationList : public framework::TListBox {
 public:
  using framework::TListBox::TListBox;

  DECLARE_RESPONSE_TABLE(TInformationList);

 protected:
  void EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags);
};
