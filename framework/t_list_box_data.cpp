/*
 * Holds a list's lines and selected positions, and lets a packed transfer buffer own one through
 * an address kept as bytes. Store writes the pointer into bytes_; Load and At read it back with
 * memcpy, so no read needs alignment. Construction allocates, a copy allocates a deep copy,
 * assignment copies into the data already owned, and destruction deletes it.
 */
#include "framework/t_list_box_data.h"

#include <algorithm>
#include <cstring>

namespace framework {

void TListBoxData::AddString(std::string_view str, bool isSelected) {
  Strings.emplace_back(str);
  if (isSelected)
    Select(static_cast<int>(Strings.size()) - 1);
}

void TListBoxData::Select(int index) {
  if (index >= 0 && index < static_cast<int>(Strings.size()) &&
      std::find(SelIndices.begin(), SelIndices.end(), index) == SelIndices.end()) {
    SelIndices.push_back(index);
  }
}

void TListBoxData::Clear() {
  Strings.clear();
  SelIndices.clear();
}

TPackedListBoxData::TPackedListBoxData() {
  Store(new TListBoxData());
}

TPackedListBoxData::TPackedListBoxData(const TPackedListBoxData& other) {
  Store(new TListBoxData(other.Get()));
}

TPackedListBoxData& TPackedListBoxData::operator=(const TPackedListBoxData& other) {
  // Copies into the data this holder already owns, so the address in bytes_ stays the same.
  if (this != &other)
    Get() = other.Get();
  return *this;
}

TPackedListBoxData::~TPackedListBoxData() {
  delete Load();
}

TListBoxData& TPackedListBoxData::At(void* field) {
  TListBoxData* data = nullptr;
  std::memcpy(&data, field, sizeof data);
  return *data;
}

TListBoxData* TPackedListBoxData::Load() const {
  TListBoxData* data = nullptr;
  std::memcpy(&data, bytes_, sizeof data);
  return data;
}

void TPackedListBoxData::Store(TListBoxData* data) {
  std::memcpy(bytes_, &data, sizeof data);
}

}  // namespace framework
