// The keys of fotovuelo-calc: one per field of the data form, with the
// field's own character filter and length limit. They are the first keys of
// a flight file, whose table (flightfile/flight_keys.h) this names for the
// command line.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "compute/flight_form.h"
#include "compute/refusal.h"
#include "flightfile/flight_keys.h"

namespace fotovuelo::cli {

// A key that names one of the 25 text fields, or one of the two choices.
using CalcKey = flightfile::FlightKey;

using flightfile::KeyOf;

// One of the 27 keys, or null (also for the keys only a flight file holds).
const CalcKey* FindKey(std::string_view name);

// Every key, in the order of the form.
const CalcKey* KeysBegin();
const CalcKey* KeysEnd();

// Checks `value` for `key` as the form would take it, and stores it in
// `form`. Returns an English error naming the key, the offending character
// or the limit; nothing when the value is accepted.
std::optional<std::string> ApplyKey(const CalcKey& key, std::string_view value, FormTexts& form);

// The text fields the user gave a value for, in a form file or an option.
using GivenFields = std::array<bool, kFormFieldCount>;

// The key a refusal is told under: "ellipsoid" or "camera" for a choice;
// otherwise the first of the refusal's field and its related fields that the
// user gave (so that "--forward-overlap 99" is not blamed on the area
// length of --example), or the field's own key when the user gave none.
std::string_view RefusalKey(const Refusal& refusal, const GivenFields& given);

// "cannot compute the flight: --KEY: MESSAGE".
std::string RefusedMessage(const Refusal& refusal, const GivenFields& given);

}  // namespace fotovuelo::cli
