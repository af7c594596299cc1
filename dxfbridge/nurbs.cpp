#include "dxfbridge/nurbs.h"

#include <algorithm>
#include <cmath>

namespace dxfbridge {
namespace {

struct Homogeneous {
  double x, y, z, w;
};

// The knot span index k with knots[k] <= u < knots[k + 1], within degree .. n - 1.
size_t find_span(const DxfEntity& s, double u) {
  const size_t p = static_cast<size_t>(s.degree);
  const size_t n = s.control_points.size();
  if (u >= s.knots[n]) {
    size_t k = n - 1;
    while (k > p && s.knots[k] >= s.knots[n]) --k;
    return k;
  }
  const auto it = std::upper_bound(s.knots.begin() + static_cast<long>(p), s.knots.begin() + static_cast<long>(n), u);
  return static_cast<size_t>(it - s.knots.begin()) - 1;
}

} // namespace

bool nurbs_valid(const DxfEntity& s) {
  if (s.degree < 1) return false;
  const size_t p = static_cast<size_t>(s.degree);
  const size_t n = s.control_points.size();
  if (n < p + 1 || s.knots.size() != n + p + 1) return false;
  for (size_t i = 0; i < s.knots.size(); ++i) {
    if (!std::isfinite(s.knots[i])) return false;
    if (i > 0 && s.knots[i] < s.knots[i - 1]) return false;
  }
  for (const ControlPoint& c : s.control_points)
    if (!(c.weight > 0.0) || !std::isfinite(c.weight)) return false;
  return s.knots[n] > s.knots[p];
}

std::pair<double, double> nurbs_domain(const DxfEntity& s) {
  return {s.knots[static_cast<size_t>(s.degree)], s.knots[s.control_points.size()]};
}

Vec3 nurbs_point(const DxfEntity& s, double u) {
  const auto [lo, hi] = nurbs_domain(s);
  u = std::clamp(u, lo, hi);
  const int p = s.degree;
  const size_t k = find_span(s, u);
  // de Boor's algorithm on the weighted control points of the span.
  std::vector<Homogeneous> d(static_cast<size_t>(p) + 1);
  for (int j = 0; j <= p; ++j) {
    const ControlPoint& c = s.control_points[k - static_cast<size_t>(p) + static_cast<size_t>(j)];
    d[static_cast<size_t>(j)] = {c.p.x * c.weight, c.p.y * c.weight, c.p.z * c.weight, c.weight};
  }
  for (int r = 1; r <= p; ++r) {
    for (int j = p; j >= r; --j) {
      const size_t i = k - static_cast<size_t>(p) + static_cast<size_t>(j);
      const double left = s.knots[i];
      const double right = s.knots[i + static_cast<size_t>(p) - static_cast<size_t>(r) + 1];
      const double a = right > left ? (u - left) / (right - left) : 0.0;
      Homogeneous& dj = d[static_cast<size_t>(j)];
      const Homogeneous& dl = d[static_cast<size_t>(j) - 1];
      dj = {(1 - a) * dl.x + a * dj.x, (1 - a) * dl.y + a * dj.y, (1 - a) * dl.z + a * dj.z, (1 - a) * dl.w + a * dj.w};
    }
  }
  const Homogeneous& h = d[static_cast<size_t>(p)];
  return {h.x / h.w, h.y / h.w, h.z / h.w};
}

Vec3 nurbs_tangent(const DxfEntity& s, double u) {
  const auto [lo, hi] = nurbs_domain(s);
  const double h = (hi - lo) * 1e-6;
  const double a = std::max(lo, u - h);
  const double b = std::min(hi, u + h);
  return unit(nurbs_point(s, b) - nurbs_point(s, a));
}

std::vector<double> nurbs_sample_parameters(const DxfEntity& s, int per_span) {
  const auto [lo, hi] = nurbs_domain(s);
  std::vector<double> params;
  const size_t p = static_cast<size_t>(s.degree);
  const size_t n = s.control_points.size();
  for (size_t i = p; i < n; ++i) {
    const double a = s.knots[i];
    const double b = s.knots[i + 1];
    if (!(b > a) || a < lo || b > hi) continue;
    for (int j = 0; j < per_span; ++j) params.push_back(a + (b - a) * j / per_span);
  }
  params.push_back(hi);
  return params;
}

std::vector<Vec3> sample_nurbs(const DxfEntity& s, int per_span) {
  std::vector<Vec3> points;
  if (!nurbs_valid(s)) return points;
  for (double u : nurbs_sample_parameters(s, per_span)) points.push_back(nurbs_point(s, u));
  return points;
}

} // namespace dxfbridge
