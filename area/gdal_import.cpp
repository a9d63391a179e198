// The importer plugin: OGR reads the file, GEOS (through OGR) repairs and
// unites its polygons, PROJ carries them to the flight's datum. Nothing
// outside this file includes GDAL or PROJ.
#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "area/area_data.h"
#include "area/area_plugin.h"

namespace {

using fotovuelo::area::AreaPolygon;
using fotovuelo::area::Datum;
using fotovuelo::area::ImportedArea;
using fotovuelo::area::LonLat;

// A refusal: the reason, without the file's name (the caller adds it).
struct Refused {
  // Reads as a predicate after the file's name, as in "does not exist".
  std::string reason;
};

// Lets every return after the open close the dataset.
struct DatasetCloser {
  void operator()(GDALDataset* d) const { GDALClose(d); }
};
struct GeometryDeleter {
  void operator()(OGRGeometry* g) const { OGRGeometryFactory::destroyGeometry(g); }
};
using GeometryPtr = std::unique_ptr<OGRGeometry, GeometryDeleter>;

// Returns GDAL's last message, or `otherwise` when there is none. Some callers reset the error
// state just before a step so an older message is not reported.
std::string LastGdalError(const char* otherwise) {
  const char* message = CPLGetLastErrorMsg();
  return message != nullptr && *message != '\0' ? message : otherwise;
}

// What a layer holds, by kind of geometry.
struct LayerKinds {
  int polygons = 0;
  int lines = 0;
  int points = 0;
  int others = 0;
  int features = 0;
};

void Count(const OGRGeometry* g, LayerKinds& kinds) {
  // Counted before the emptiness check, so a feature with a null or empty geometry makes the layer
  // non-empty but adds to no kind.
  ++kinds.features;
  if (g == nullptr || g->IsEmpty())
    return;
  // wkbFlatten drops the Z and M flags, so 3D polygons count as polygons.
  switch (wkbFlatten(g->getGeometryType())) {
    case wkbPolygon:
    case wkbMultiPolygon:
    case wkbCurvePolygon:
    case wkbMultiSurface:
    case wkbPolyhedralSurface:
    case wkbTIN:
      ++kinds.polygons;
      break;
    case wkbLineString:
    case wkbMultiLineString:
    case wkbCircularString:
    case wkbCompoundCurve:
    case wkbMultiCurve:
      ++kinds.lines;
      break;
    case wkbPoint:
    case wkbMultiPoint:
      ++kinds.points;
      break;
    default:
      ++kinds.others;
  }
}

LayerKinds KindsOf(OGRLayer& layer) {
  LayerKinds kinds;
  // Resets before and after the scan, so the scan starts at the first feature and leaves the layer
  // ready for ReadPolygons.
  layer.ResetReading();
  for (auto& feature : layer)
    Count(feature->GetGeometryRef(), kinds);
  layer.ResetReading();
  return kinds;
}

bool IsGpx(GDALDataset& dataset) {
  return EQUAL(dataset.GetDriverName(), "GPX");
}

// The layer to read: the one named, or the one that holds polygons (in a GPX
// file the tracks, else the routes).
std::variant<OGRLayer*, Refused> ChooseLayer(GDALDataset& dataset, const std::string& name) {
  // A named layer wins. An unknown name is refused with every layer listed, joined by ", ".
  if (!name.empty()) {
    OGRLayer* layer = dataset.GetLayerByName(name.c_str());
    if (layer == nullptr) {
      std::string names;
      for (auto* l : dataset.GetLayers())
        names += (names.empty() ? "" : ", ") + std::string(l->GetName());
      return Refused{"has no layer \"" + name + "\" (its layers: " + names + ")"};
    }
    return layer;
  }
  // In GPX, tracks are preferred over routes, and a layer with no features is passed over.
  if (IsGpx(dataset)) {
    for (const char* gpx_layer : {"tracks", "routes"}) {
      OGRLayer* layer = dataset.GetLayerByName(gpx_layer);
      if (layer != nullptr && layer->GetFeatureCount() > 0)
        return layer;
    }
    return Refused{"holds no track or route to take as the area's boundary"};
  }
  // A single layer is taken without scanning; ReadPolygons judges what it holds.
  if (dataset.GetLayerCount() == 1)
    return dataset.GetLayer(0);
  // Each layer is read in full by KindsOf, which is the costly path for files with many layers.
  std::vector<OGRLayer*> with_polygons;
  for (auto* layer : dataset.GetLayers()) {
    if (KindsOf(*layer).polygons > 0)
      with_polygons.push_back(layer);
  }
  if (with_polygons.size() > 1) {
    std::string names;
    for (auto* l : with_polygons)
      names += (names.empty() ? "" : ", ") + std::string(l->GetName());
    return Refused{"has several layers with polygons (" + names +
                   "): choose one with --area-layer"};
  }
  if (with_polygons.size() == 1)
    return with_polygons.front();
  if (dataset.GetLayerCount() == 0)
    return Refused{"holds no layer"};
  // When no layer holds polygons, the first one is taken so that ReadPolygons refuses it with the
  // lines or points message.
  return dataset.GetLayer(0);  // refused below for what it holds
}

// A GPX track or route as a ring: its points in order, when it comes back to
// where it started.
std::optional<GeometryPtr> ClosedLineAsPolygon(const OGRGeometry& g) {
  // Points of every line of a multiline are joined in order, so a track split into segments
  // becomes one ring.
  std::vector<OGRPoint> points;
  const auto take = [&](const OGRLineString& line) {
    for (int i = 0; i < line.getNumPoints(); ++i) {
      OGRPoint p;
      line.getPoint(i, &p);
      points.push_back(p);
    }
  };
  const auto type = wkbFlatten(g.getGeometryType());
  if (type == wkbLineString) {
    take(*g.toLineString());
  } else if (type == wkbMultiLineString) {
    for (const auto* line : *g.toMultiLineString())
      take(*line);
  } else {
    return std::nullopt;
  }
  // A closed ring needs three distinct points plus the repeated start.
  if (points.size() < 4)
    return std::nullopt;
  // A track logged round a field ends within a few metres of its start; a
  // gap of 1e-6 degree (about 0.1 m) or less is closed, anything more is a
  // line.
  const OGRPoint& first = points.front();
  const OGRPoint& last = points.back();
  // The tolerance is per coordinate, in the layer's units.
  if (std::fabs(first.getX() - last.getX()) > 1e-6 || std::fabs(first.getY() - last.getY()) > 1e-6)
    return std::nullopt;
  auto ring = std::make_unique<OGRLinearRing>();
  for (const OGRPoint& p : points)
    ring->addPoint(p.getX(), p.getY());
  // closeRings appends the start again when the last point is near it but not equal.
  ring->closeRings();
  auto polygon = std::make_unique<OGRPolygon>();
  // addRingDirectly takes ownership of the ring, hence the release.
  polygon->addRingDirectly(ring.release());
  return GeometryPtr(polygon.release());
}

// Adds the polygons of `g` to `out`.
void CollectPolygons(const OGRGeometry& g, OGRMultiPolygon& out) {
  const auto type = wkbFlatten(g.getGeometryType());
  if (type == wkbPolygon) {
    // addGeometry copies g, so `out` owns its own polygons.
    out.addGeometry(&g);
  } else if (type == wkbMultiPolygon || type == wkbGeometryCollection) {
    // Collections are flattened recursively; lines and points inside them are dropped.
    for (const auto* part : *g.toGeometryCollection())
      CollectPolygons(*part, out);
  } else if (type == wkbCurvePolygon || type == wkbMultiSurface || type == wkbPolyhedralSurface ||
             type == wkbTIN) {
    // Curved and surface kinds are linearised and then forced to a multipolygon.
    // forceToMultiPolygon consumes its argument, hence the release.
    GeometryPtr linear(g.getLinearGeometry());
    if (linear) {
      GeometryPtr polygons(OGRGeometryFactory::forceToMultiPolygon(linear.release()));
      if (polygons)
        CollectPolygons(*polygons, out);
    }
  }
}

// The layer's polygons, each made valid, as one multipolygon in the layer's
// coordinates.
std::variant<GeometryPtr, Refused> ReadPolygons(OGRLayer& layer, bool gpx) {
  LayerKinds kinds;
  const std::string layer_name = layer.GetName();
  auto all = std::make_unique<OGRMultiPolygon>();
  layer.ResetReading();
  // This is the 1-based position among all features, empty ones included, for the messages.
  int feature_number = 0;
  for (auto& feature : layer) {
    ++feature_number;
    const OGRGeometry* g = feature->GetGeometryRef();
    Count(g, kinds);
    if (g == nullptr || g->IsEmpty())
      continue;
    GeometryPtr own;
    // One open track or route refuses the whole layer.
    if (gpx) {
      auto closed = ClosedLineAsPolygon(*g);
      if (!closed) {
        return Refused{"layer \"" + layer_name + "\": feature " + std::to_string(feature_number) +
                       " is a track or route that does not come back to its start, so it "
                       "bounds no area"};
      }
      own = std::move(*closed);
      // `own` keeps the converted polygon alive while g points at it.
      g = own.get();
    }
    OGRMultiPolygon polygons;
    CollectPolygons(*g, polygons);
    if (polygons.IsEmpty())
      continue;  // a point or line beside the polygons adds nothing to the area
    // MakeValid (through GEOS) may return a collection with lines, so its polygons are collected
    // again. The repair must be non-empty and valid.
    if (!polygons.IsValid()) {
      CPLErrorReset();
      GeometryPtr valid(polygons.MakeValid());
      OGRMultiPolygon repaired;
      if (valid)
        CollectPolygons(*valid, repaired);
      if (!valid || repaired.IsEmpty() || !repaired.IsValid()) {
        return Refused{"layer \"" + layer_name + "\": the polygon of feature " +
                       std::to_string(feature_number) + " is invalid and cannot be made valid (" +
                       LastGdalError("it encloses no area") + ")"};
      }
      for (const auto* p : repaired)
        all->addGeometry(p);
    } else {
      for (const auto* p : polygons)
        all->addGeometry(p);
    }
  }
  // The refusals come in order: no features, then (outside GPX) no polygons, with lines named
  // before points, then only empty polygons.
  if (kinds.features == 0)
    return Refused{"layer \"" + layer_name + "\" is empty"};
  // GPX is exempt because its tracks count as lines; its polygons came from ClosedLineAsPolygon.
  if (kinds.polygons == 0 && !gpx) {
    if (kinds.lines > 0)
      return Refused{"layer \"" + layer_name + "\" holds lines, not a polygon"};
    if (kinds.points > 0)
      return Refused{"layer \"" + layer_name + "\" holds points, not a polygon"};
    return Refused{"layer \"" + layer_name + "\" holds no polygon"};
  }
  if (all->IsEmpty())
    return Refused{"layer \"" + layer_name + "\" holds no polygon with an area"};
  // Both returns hand back a multipolygon, which Import relies on with toMultiPolygon.
  if (all->getNumGeometries() == 1)
    return GeometryPtr(all.release());
  // The union merges overlapping or touching polygons; its result is recollected so that only
  // polygons remain.
  GeometryPtr united(all->UnionCascaded());
  if (!united)
    return Refused{"the union of its polygons failed (" + LastGdalError("GEOS said nothing") + ")"};
  OGRMultiPolygon polygons;
  CollectPolygons(*united, polygons);
  if (polygons.IsEmpty())
    return Refused{"the union of its polygons encloses no area"};
  return GeometryPtr(polygons.clone());
}

struct ProjContext {
  // Import declares this before the operation, so the operation's PJ objects are destroyed first,
  // while the context still lives.
  PJ_CONTEXT* ctx = proj_context_create();
  ~ProjContext() { proj_context_destroy(ctx); }
};
struct ProjObject {
  PJ* pj = nullptr;
  explicit ProjObject(PJ* p) : pj(p) {}
  // Copying is deleted so each PJ is destroyed once.
  ProjObject(const ProjObject&) = delete;
  ProjObject& operator=(const ProjObject&) = delete;
  ~ProjObject() {
    if (pj != nullptr)
      proj_destroy(pj);
  }
};

// The chosen operation from the file's system to the datum, in longitude,
// latitude (or easting, northing) order at both ends.
struct Operation {
  std::unique_ptr<ProjObject> op;
  std::string name;
  // Stays -1 when PROJ gives no accuracy for the operation.
  double accuracy_m = -1;
};

std::variant<Operation, Refused> ChooseOperation(PJ_CONTEXT* ctx, const OGRSpatialReference& from,
                                                 int to_epsg, const OGREnvelope& lonlat_box) {
  char* wkt = nullptr;
  // WKT2_2019 gives PROJ the full description of the system.
  const char* options[] = {"FORMAT=WKT2_2019", nullptr};
  if (from.exportToWkt(&wkt, options) != OGRERR_NONE) {
    CPLFree(wkt);
    return Refused{"its coordinate system cannot be written for PROJ"};
  }
  ProjObject source(proj_create(ctx, wkt));
  CPLFree(wkt);
  ProjObject target(proj_create(ctx, ("EPSG:" + std::to_string(to_epsg)).c_str()));
  if (source.pj == nullptr || target.pj == nullptr)
    return Refused{"PROJ does not know its coordinate system"};
  PJ_OPERATION_FACTORY_CONTEXT* factory = proj_create_operation_factory_context(ctx, nullptr);
  // Ballpark operations, which may ignore the datum shift, are never candidates.
  proj_operation_factory_context_set_allow_ballpark_transformations(ctx, factory, 0);
  // The area of interest is given as west, south, east, north in degrees. With strict containment,
  // only operations whose area of use holds the whole box remain.
  proj_operation_factory_context_set_area_of_interest(
      ctx, factory, lonlat_box.MinX, lonlat_box.MinY, lonlat_box.MaxX, lonlat_box.MaxY);
  proj_operation_factory_context_set_spatial_criterion(ctx, factory,
                                                       PROJ_SPATIAL_CRITERION_STRICT_CONTAINMENT);
  // Operations whose grids are not installed are dropped, so the one chosen can run.
  proj_operation_factory_context_set_grid_availability_use(
      ctx, factory, PROJ_GRID_AVAILABILITY_DISCARD_OPERATION_IF_MISSING_GRID);
  PJ_OBJ_LIST* list = proj_create_operations(ctx, source.pj, target.pj, factory);
  proj_operation_factory_context_destroy(factory);
  const int count = list != nullptr ? proj_list_get_count(list) : 0;
  if (count == 0) {
    if (list != nullptr)
      proj_list_destroy(list);
    return Refused{"PROJ knows no transformation to EPSG:" + std::to_string(to_epsg) +
                   " for this area other than a ballpark one, which is not accepted"};
  }
  // PROJ sorts the candidates best first.
  ProjObject chosen(proj_list_get(ctx, list, 0));
  proj_list_destroy(list);
  Operation op;
  op.name = proj_get_name(chosen.pj) != nullptr ? proj_get_name(chosen.pj) : "unnamed";
  op.accuracy_m = proj_coordoperation_get_accuracy(ctx, chosen.pj);
  // Normalising puts both ends in longitude-latitude or easting-northing order. This matches the
  // traditional GIS axis order set on the source and the lon, lat fields TransformRing fills.
  op.op = std::make_unique<ProjObject>(proj_normalize_for_visualization(ctx, chosen.pj));
  if (op.op->pj == nullptr)
    return Refused{"PROJ cannot put the operation \"" + op.name +
                   "\" in longitude, latitude order"};
  return op;
}

// The box of the geometry in longitude and latitude, for PROJ to choose the
// operation that suits the area; any transformation will do for that.
std::optional<OGREnvelope> LonLatBox(const OGRGeometry& g, const OGRSpatialReference& from) {
  OGREnvelope box;
  g.getEnvelope(&box);
  OGRSpatialReference wgs84;
  wgs84.importFromEPSG(4326);
  // Traditional GIS order makes x the longitude in the box.
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  std::unique_ptr<OGRCoordinateTransformation> ct(OGRCreateCoordinateTransformation(&from, &wgs84));
  if (!ct)
    return std::nullopt;
  double w = 0, s = 0, e = 0, n = 0;
  // TransformBounds densifies each edge with 21 points, so an extreme reached mid-edge after
  // projection is still caught.
  if (!ct->TransformBounds(box.MinX, box.MinY, box.MaxX, box.MaxY, &w, &s, &e, &n, 21))
    return std::nullopt;
  OGREnvelope out;
  out.MinX = w;
  out.MinY = s;
  out.MaxX = e;
  out.MaxY = n;
  return out;
}

std::variant<std::vector<LonLat>, Refused> TransformRing(PJ* op, const OGRLinearRing& ring) {
  std::vector<LonLat> points;
  const int n = ring.getNumPoints();
  points.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    points.push_back({ring.getX(i), ring.getY(i)});
  // The closing repeat is dropped; rings are kept open.
  if (points.size() > 1 && points.front().lon == points.back().lon &&
      points.front().lat == points.back().lat)
    points.pop_back();
  if (!points.empty()) {
    // The error state is reset so the message reflects this ring.
    proj_errno_reset(op);
    const std::size_t stride = sizeof(LonLat);
    // The transform runs in place: a stride of one LonLat steps from each point's lon and lat to
    // the next point's.
    proj_trans_generic(op, PJ_FWD, &points[0].lon, stride, points.size(), &points[0].lat, stride,
                       points.size(), nullptr, 0, 0, nullptr, 0, 0);
    for (const LonLat& p : points) {
      // A failed point comes back non-finite. Any such point, or a latitude beyond 90, refuses the
      // whole import.
      if (!std::isfinite(p.lon) || !std::isfinite(p.lat) || std::fabs(p.lat) > 90)
        return Refused{"a point of the area cannot be transformed (" +
                       std::string(proj_errno_string(proj_errno(op)) != nullptr
                                       ? proj_errno_string(proj_errno(op))
                                       : "outside the operation's domain") +
                       ")"};
    }
  }
  return points;
}

// Hayford coordinates outside ED50's area of use are not ED50 at all.
std::optional<Refused> OutsideEd50(PJ_CONTEXT* ctx, const OGREnvelope& box) {
  // The bounds come from PROJ's database for EPSG:4230, and any part of the box beyond them
  // refuses.
  ProjObject ed50(proj_create(ctx, "EPSG:4230"));
  double w = 0, s = 0, e = 0, n = 0;
  if (ed50.pj == nullptr || !proj_get_area_of_use(ctx, ed50.pj, &w, &s, &e, &n, nullptr))
    return Refused{"PROJ does not give the area of use of ED50 (EPSG:4230)"};
  if (box.MinX < w || box.MaxX > e || box.MinY < s || box.MaxY > n) {
    char bounds[160];
    std::snprintf(bounds, sizeof bounds, "longitude %.2f to %.2f, latitude %.2f to %.2f", w, e, s,
                  n);
    return Refused{"lies outside the area of use of ED50 (" + std::string(bounds) +
                   "), where Hayford coordinates are not ED50: choose WGS 84"};
  }
  return std::nullopt;
}

std::variant<ImportedArea, Refused> Import(const std::string& path, const std::string& layer_name,
                                           Datum datum) {
  std::error_code ec;
  // The error_code overload does not throw; a path that cannot be checked reads as missing.
  if (!std::filesystem::exists(path, ec))
    return Refused{"does not exist"};
  GDALAllRegister();
  // The reset lets the refusal below report only this open's message.
  CPLErrorReset();
  std::unique_ptr<GDALDataset, DatasetCloser> dataset(GDALDataset::Open(
      path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
  if (!dataset)
    return Refused{"cannot be read as a vector file (" + LastGdalError("no driver recognises it") +
                   ")"};
  auto chosen = ChooseLayer(*dataset, layer_name);
  if (auto* refused = std::get_if<Refused>(&chosen))
    return *refused;
  OGRLayer& layer = *std::get<OGRLayer*>(chosen);
  auto read = ReadPolygons(layer, IsGpx(*dataset));
  if (auto* refused = std::get_if<Refused>(&read))
    return *refused;
  const GeometryPtr& polygons = std::get<GeometryPtr>(read);

  const OGRSpatialReference* declared = layer.GetSpatialRef();
  if (declared == nullptr)
    return Refused{"layer \"" + std::string(layer.GetName()) +
                   "\" declares no coordinate reference system"};
  // The layer's reference system is copied so the axis order is set without changing the layer's
  // own object.
  OGRSpatialReference from(*declared);
  from.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  const auto box = LonLatBox(*polygons, from);
  if (!box)
    return Refused{"its coordinates cannot be placed on the Earth (" +
                   LastGdalError("no transformation to longitude and latitude") + ")"};
  // Any datum other than kWgs84 is taken as ED50 (EPSG:4230).
  const int to_epsg = datum == Datum::kWgs84 ? 4326 : 4230;

  ProjContext proj;
  // Checked before an operation is looked for, so an area outside ED50 gets a refusal that points
  // to WGS 84.
  if (datum == Datum::kEd50) {
    if (auto refused = OutsideEd50(proj.ctx, *box))
      return *refused;
  }
  auto operation = ChooseOperation(proj.ctx, from, to_epsg, *box);
  if (auto* refused = std::get_if<Refused>(&operation))
    return *refused;
  const Operation& op = std::get<Operation>(operation);

  ImportedArea area;
  area.source = path;
  area.layer = layer.GetName();
  area.source_crs = from.GetName() != nullptr ? from.GetName() : "unnamed";
  area.operation = op.name;
  area.accuracy_m = op.accuracy_m;
  for (const auto* polygon : *polygons->toMultiPolygon()) {
    AreaPolygon part;
    for (const auto* ring : *polygon) {
      auto points = TransformRing(op.op->pj, *ring);
      if (auto* refused = std::get_if<Refused>(&points))
        return *refused;
      // A ring left with fewer than three points is skipped, and a polygon left with no rings is
      // skipped too.
      if (std::get<std::vector<LonLat>>(points).size() >= 3)
        part.rings.push_back(std::move(std::get<std::vector<LonLat>>(points)));
    }
    if (!part.rings.empty())
      area.parts.push_back(std::move(part));
  }

  return area;
}

std::variant<std::vector<std::string>, Refused> PolygonLayers(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec))
    return Refused{"does not exist"};
  GDALAllRegister();
  CPLErrorReset();
  std::unique_ptr<GDALDataset, DatasetCloser> dataset(GDALDataset::Open(
      path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
  if (!dataset)
    return Refused{"cannot be read as a vector file (" + LastGdalError("no driver recognises it") +
                   ")"};
  std::vector<std::string> names;
  // A GPX file lists no layers, since its boundary is found among the tracks or routes.
  if (IsGpx(*dataset))
    return names;
  for (auto* layer : dataset->GetLayers()) {
    if (KindsOf(*layer).polygons > 0)
      names.emplace_back(layer->GetName());
  }
  return names;
}

}  // namespace

extern "C" {

// Default visibility exports the plain C name so that dlsym finds it.
__attribute__((visibility("default"))) int fotovuelo_area_plugin_version() {
  // Returns the constant as this plugin was compiled, for a program to compare with its own.
  return kAreaPluginVersion;
}

__attribute__((visibility("default"))) int fotovuelo_area_import(
    const char* path, const char* layer, int datum, fotovuelo::area::ImportedArea* area,
    std::string* error) {
  // GDAL's own complaints would go to standard error; the refusal says them.
  CPLPushErrorHandler(CPLQuietErrorHandler);
  int ok = 0;
  // Exceptions become the error text instead of crossing the C boundary.
  try {
    // A null layer becomes empty, which selects the automatic choice; the datum comes back from
    // its int.
    auto result = Import(path, layer != nullptr ? layer : "", static_cast<Datum>(datum));
    if (auto* imported = std::get_if<ImportedArea>(&result)) {
      *area = std::move(*imported);
      ok = 1;
    } else {
      *error = std::get<Refused>(result).reason;
    }
  } catch (const std::exception& e) {
    *error = e.what();
  }
  // Popped after the try block, so the quiet handler is removed on every path.
  CPLPopErrorHandler();
  return ok;
}

__attribute__((visibility("default"))) int fotovuelo_area_polygon_layers(
    const char* path, std::vector<std::string>* names, std::string* error) {
  CPLPushErrorHandler(CPLQuietErrorHandler);
  int ok = 0;
  try {
    // Follows the same pattern as fotovuelo_area_import: a quiet handler, a result or reason, and
    // exceptions turned into text.
    auto result = PolygonLayers(path);
    if (auto* found = std::get_if<std::vector<std::string>>(&result)) {
      *names = std::move(*found);
      ok = 1;
    } else {
      *error = std::get<Refused>(result).reason;
    }
  } catch (const std::exception& e) {
    *error = e.what();
  }
  CPLPopErrorHandler();
  return ok;
}
}
