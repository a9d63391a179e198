// The keys of a flight file. The first 27 are those of fotovuelo-calc, one
// per field of the data form with the field's own character filter and
// length limit; the others hold the rest of the record, the planning keys
// of the analysis last (the same names as fotovuelo-calc's options).
//
// A later key is one more row of the table in flight_keys.cpp (in the order
// files are written), a member of Flight that holds it and, when its values
// are of a new sort, a KeyKind with its check, store and text; the reader
// and the writer need no other change.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analysis/planning_inputs.h"
#include "compute/flight_form.h"
#include "flightfile/flight.h"

namespace fotovuelo::flightfile {

enum class KeyKind {
  kFileVersion,  // the format's version; this program writes and reads 1
  kText,         // one of the 25 text fields
  kEllipsoid,    // wgs84, hayford or none
  kCamera,       // analog, digital or none
  kYesNo,        // a check box: yes or no
  kInfo,         // one line of the information list, once per line, in order
  kNote,         // the "Dato:" text
  kPlanning,     // one of the eight texts of the planning analysis
  kAreaDatum,    // wgs84 or ed50: the datum the area was read on; empty: the flight's
  kAreaMargin,   // metres round the survey area, 0 or more; empty: half a footprint
  kAreaRing,     // `outer` or `hole`: a new ring of the area begins
  kAreaPoint,    // `LON LAT`, degrees: the next vertex of the area's ring
};

struct FlightKey {
  std::string_view name;           // "scale", "focal", ...
  std::optional<FormField> field;  // kText: the text field it fills
  KeyKind kind = KeyKind::kText;
  bool Flight::*check = nullptr;                                   // kYesNo: the check box it sets
  std::optional<analysis::PlanningField> planning = std::nullopt;  // kPlanning: the text it fills

  // Whether a file may give the key more than once.
  bool Repeats() const {
    return kind == KeyKind::kInfo || kind == KeyKind::kAreaRing || kind == KeyKind::kAreaPoint;
  }
  // Whether the key's value is free text, which the writer always quotes.
  bool FreeText() const { return kind == KeyKind::kInfo || kind == KeyKind::kNote; }
};

// Why a value is refused: in English for the command line, and in Spanish
// (Windows-1252) for the desktop program.
struct Reason {
  std::string english;
  std::string spanish;
};

// Every key, in the order a file is written.
std::span<const FlightKey> AllKeys();
// The 27 keys of fotovuelo-calc, in the order of the form.
std::span<const FlightKey> FormKeys();

const FlightKey* FindKey(std::string_view name);
std::string_view KeyOf(FormField field);

// Checks a value, in Windows-1252, as the key takes it: the field's filter and
// width, one of the words of a choice, yes or no, or a free text that fits
// "Dato:". Nothing when the value is accepted.
std::optional<Reason> CheckValue(const FlightKey& key, std::string_view value);

// Stores a value that CheckValue accepted; an information line is appended,
// an area ring begun, an area vertex added to the ring begun last (the first
// ring, which needs no `area-ring` line, is begun by its first vertex).
void StoreValue(const FlightKey& key, std::string_view value, Flight& flight);

// The value a file holds for a key that is not an information line or a
// part of the area's rings.
std::string ValueOf(const FlightKey& key, const Flight& flight);

// An area vertex as a file writes it: longitude and latitude in the fewest
// digits that read back to the same doubles.
std::string AreaPointText(const area::LonLat& point);

}  // namespace fotovuelo::flightfile
