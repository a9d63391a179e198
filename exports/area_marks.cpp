/*
 * Copies the area and its per-centre marks onto an exported block and, when trimming, re-plans the
 * flight over only the strips that keep at least one exposure. Each kept strip is cut to the
 * stretch from its first to its last kept exposure, and the new lines are built in the order the
 * block-flight plan flies them, with their ends swapped when flown against the azimuth.
 */
#include <algorithm>

#include "analysis/block_flight.h"
#include "exports/flight_export.h"
#include "geodesy/exact_block.h"

namespace fotovuelo::exports {

void MarkArea(FlightExport& block, const area::AreaOfInterest& area, const area::AreaMarks& marks,
              bool trim) {
  block.area = area;
  block.area_marks = marks;
  block.trimmed_to_area = trim;
  if (marks.in_area.size() != block.centres.size() || marks.kept.size() != block.centres.size())
    return;  // no marks: a block without centres
  for (std::size_t k = 0; k < block.centres.size(); ++k) {
    block.centres[k].in_area = marks.in_area[k] != 0;
    block.centres[k].trimmed = trim && marks.kept[k] == 0;
  }
  if (!trim)
    return;
  // The kept stretch of each strip, in exposure indices.
  const auto exposures = static_cast<std::size_t>(block.exposures_per_strip);
  std::vector<int> kept_strips;
  std::vector<std::pair<std::size_t, std::size_t>> stretch;
  for (int strip = 1; strip <= block.strips; ++strip) {
    const std::size_t begin = static_cast<std::size_t>(strip - 1) * exposures;
    // first starts past the end so that a strip with no kept exposure is recognised and dropped;
    // gaps inside a stretch are flown over, not split.
    std::size_t first = exposures, last = 0;
    for (std::size_t i = 0; i < exposures; ++i) {
      if (marks.kept[begin + i] != 0) {
        first = std::min(first, i);
        last = i;
      }
    }
    if (first < exposures) {
      kept_strips.push_back(strip);
      stretch.emplace_back(begin + first, begin + last);
    }
  }
  const FlightParameters& p = block.parameters();
  const analysis::BlockFlight plan = analysis::PlanBlockFlight(
      static_cast<int>(kept_strips.size()), p.am, block.inputs().Vc / 3.6, block.bank_angle_deg);
  block.turn_radius_m = plan.radius_m;
  block.skip = plan.skip;
  block.skip_fits = plan.skip_fits;
  const double along = geodesy::LineAzimuthFromNorth(p.az);
  const double against = along >= 180 ? along - 180 : along + 180;
  block.lines.clear();
  for (const analysis::FlownLine& flown : plan.order) {
    // The plan numbers strips 1 to kept_strips.size(), so its strip k is kept_strips[k-1], with
    // its stretch in stretch[k-1].
    const auto index = static_cast<std::size_t>(flown.strip - 1);
    const auto [first, last] = stretch[index];
    FlightLine line;
    line.line = static_cast<int>(block.lines.size()) + 1;
    line.strip = kept_strips[index];
    line.along_azimuth = flown.along_azimuth;
    line.first = flown.along_azimuth ? first : last;
    line.last = flown.along_azimuth ? last : first;
    line.heading_deg = flown.along_azimuth ? along : against;
    // The length counts exposure intervals: kept exposures 3 to 7 give 4 times bm.
    line.length_m = static_cast<double>(last - first) * static_cast<double>(p.bm);
    block.lines.push_back(line);
  }
}

}  // namespace fotovuelo::exports
