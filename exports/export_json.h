// The whole computation as one JSON document (RFC 8259, UTF-8), for programs:
// the inputs as the computation took them and every flight parameter, each
// with its unit, then every exposure centre with its ids, degrees, the
// degrees-minutes-seconds text and grid coordinates. Written as it goes, with
// no tree in memory, so that a block of any size costs one pass.
//
// A refused computation is a document too, with the refusal in place of the
// flight, so that a program reading standard output always gets JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "exports/flight_export.h"

namespace fotovuelo::exports {

std::string Json(const FlightExport& flight);

// {"refusal": {"field": ..., "rule": ..., "message": ...}}: `field` is the
// key of the field to change (null when the refusal names none), `rule` what
// it breaks, `message` the whole English sentence.
std::string JsonRefusal(std::optional<std::string_view> field, std::string_view rule,
                        std::string_view message);

}  // namespace fotovuelo::exports
