/*
 * Turns a flight into what the computation reads: the texts copied, and each radio pair made into
 * two 0-or-1 flags, both 0 for kNone.
 */
#include "flightfile/flight.h"

namespace fotovuelo::flightfile {

FormTexts Flight::Form() const {
  FormTexts form;
  form.texts = texts;
  form.wgs84 = ellipsoid == Ellipsoid::kWgs84 ? 1 : 0;
  form.hayford = ellipsoid == Ellipsoid::kHayford ? 1 : 0;
  form.analogico = camera == Camera::kAnalog ? 1 : 0;
  form.digital = camera == Camera::kDigital ? 1 : 0;
  return form;
}

}  // namespace fotovuelo::flightfile
