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

namespace {

// Distance from p to the segment a-b.
double segment_distance(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 ab = b - a;
  const double l2 = dot(ab, ab);
  const double t = l2 > 0.0 ? std::clamp(dot(p - a, ab) / l2, 0.0, 1.0) : 0.0;
  return length(p - (a + t * ab));
}

struct Tracer {
  const DxfEntity& s;
  double tolerance;
  size_t max_points;
  std::vector<double> params;
  bool over = false;

  // Adds the parameters after u0 up to u1 that keep the chords within the tolerance.
  void trace(double u0, const Vec3& p0, double u1, const Vec3& p1, int depth) {
    constexpr int deepest = 40;
    constexpr double checks[] = {0.25, 0.5, 0.75};
    if (over) return;
    bool within = true;
    for (double f : checks)
      within = within && segment_distance(nurbs_point(s, u0 + (u1 - u0) * f), p0, p1) <= tolerance;
    if (within || depth == deepest || !(u1 - u0 > 0.0)) {
      if (params.size() == max_points) {
        over = true;
        return;
      }
      params.push_back(u1);
      return;
    }
    const double um = 0.5 * (u0 + u1);
    const Vec3 pm = nurbs_point(s, um);
    trace(u0, p0, um, pm, depth + 1);
    trace(um, pm, u1, p1, depth + 1);
  }
};

// Values of the basis functions N[span-degree .. span] at u (the Cox-de Boor recursion).
std::vector<double> basis(const std::vector<double>& knots, size_t span, double u, size_t degree) {
  std::vector<double> n(degree + 1), left(degree + 1), right(degree + 1);
  n[0] = 1.0;
  for (size_t j = 1; j <= degree; ++j) {
    left[j] = u - knots[span + 1 - j];
    right[j] = knots[span + j] - u;
    double saved = 0.0;
    for (size_t r = 0; r < j; ++r) {
      const double denominator = right[r + 1] + left[j - r];
      const double t = denominator != 0.0 ? n[r] / denominator : 0.0;
      n[r] = saved + right[r + 1] * t;
      saved = left[j - r] * t;
    }
    n[j] = saved;
  }
  return n;
}

// The direction of the curve at the first (`at_end` false) or last of at least three points,
// from the five-point estimate (Akima's), which weighs the chords on either side by how much
// the neighbouring chords turn.
Vec3 five_point_direction(const std::vector<Vec3>& p, bool at_end) {
  const long n = static_cast<long>(p.size());
  // The chords q(i) = p[i] - p[i-1] for 1 <= i < n, extended linearly beyond both ends.
  auto q = [&](auto&& self, long i) -> Vec3 {
    if (i >= 1 && i <= n - 1) return p[static_cast<size_t>(i)] - p[static_cast<size_t>(i) - 1];
    if (i == 0) return 2.0 * self(self, 1) - self(self, 2);
    if (i == -1) return 2.0 * self(self, 0) - self(self, 1);
    return 2.0 * self(self, i - 1) - self(self, i - 2);
  };
  const long k = at_end ? n - 1 : 0;
  const double v1 = length(cross(q(q, k - 1), q(q, k)));
  const double v2 = length(cross(q(q, k + 1), q(q, k + 2)));
  const double alpha = v1 + v2 > 0.0 ? v1 / (v1 + v2) : 0.5;
  return unit((1.0 - alpha) * q(q, k) + alpha * q(q, k + 1));
}

} // namespace

std::vector<double> nurbs_trace_parameters(const DxfEntity& s, double tolerance, size_t max_points) {
  if (!nurbs_valid(s)) return {};
  const auto [lo, hi] = nurbs_domain(s);
  Tracer t{s, tolerance, max_points, {lo}};
  const size_t p = static_cast<size_t>(s.degree);
  const size_t n = s.control_points.size();
  for (size_t i = p; i < n && !t.over; ++i) {
    const double a = s.knots[i];
    const double b = s.knots[i + 1];
    if (!(b > a)) continue;
    const double m = 0.5 * (a + b);
    const Vec3 pa = nurbs_point(s, a);
    const Vec3 pm = nurbs_point(s, m);
    t.trace(a, pa, m, pm, 0);
    t.trace(m, pm, b, nurbs_point(s, b), 0);
  }
  if (t.over) return {};
  return t.params;
}

DxfEntity spline_through_fit_points(const DxfEntity& spline) {
  DxfEntity s = spline;
  s.knots.clear();
  s.control_points.clear();
  s.fit_points.clear();
  for (const Vec3& p : spline.fit_points)
    if (s.fit_points.empty() || length(p - s.fit_points.back()) > 0.0) s.fit_points.push_back(p);
  const std::vector<Vec3>& q = s.fit_points;
  if (q.size() < 2) return s;
  const size_t n = q.size() - 1;
  // Parameters by chord length, from 0 to 1.
  std::vector<double> u(n + 1, 0.0);
  double total = 0.0;
  for (size_t k = 1; k <= n; ++k) total += length(q[k] - q[k - 1]);
  for (size_t k = 1; k <= n; ++k) u[k] = u[k - 1] + length(q[k] - q[k - 1]) / total;
  u[n] = 1.0;
  // The derivatives at the ends in the parameter from 0 to 1: the tangents given, or their
  // estimate, both as long as the chords together.
  auto end_direction = [&](const Vec3& given, bool at_end) {
    if (length(given) > 0.0) return unit(given);
    if (n == 1) return unit(q[1] - q[0]);
    return five_point_direction(q, at_end);
  };
  const Vec3 d0 = total * end_direction(spline.start_tangent, false);
  const Vec3 dn = total * end_direction(spline.end_tangent, true);
  s.degree = 3;
  s.knots.assign(4, 0.0);
  for (size_t k = 1; k < n; ++k) s.knots.push_back(u[k]);
  s.knots.insert(s.knots.end(), 4, 1.0);
  // Control points P0 .. Pn+2: the ends and their neighbours from the end derivatives, the
  // others from the interpolation at the inner parameters (a tridiagonal system).
  std::vector<Vec3> p(n + 3);
  p[0] = q[0];
  p[1] = q[0] + (s.knots[4] / 3.0) * d0;
  p[n + 1] = q[n] - ((1.0 - s.knots[n + 2]) / 3.0) * dn;
  p[n + 2] = q[n];
  // Row k (1 .. n-1): N_k P_k + N_k+1 P_k+1 + N_k+2 P_k+2 = Q_k, unknowns P_2 .. P_n.
  const size_t rows = n - 1;
  std::vector<double> a(rows), b(rows), c(rows);
  std::vector<Vec3> r(rows);
  for (size_t k = 1; k < n; ++k) {
    const std::vector<double> nb = basis(s.knots, k + 3, u[k], 3);
    const size_t i = k - 1;
    a[i] = nb[0];
    b[i] = nb[1];
    c[i] = nb[2];
    r[i] = q[k];
    if (k == 1) r[i] = r[i] - nb[0] * p[1];
    if (k == n - 1) r[i] = r[i] - nb[2] * p[n + 1];
  }
  // The Thomas algorithm.
  for (size_t i = 1; i < rows; ++i) {
    const double m = a[i] / b[i - 1];
    b[i] -= m * c[i - 1];
    r[i] = r[i] - m * r[i - 1];
  }
  for (size_t i = rows; i-- > 0;) {
    Vec3 v = r[i];
    if (i + 1 < rows) v = v - c[i] * p[i + 3];
    p[i + 2] = (1.0 / b[i]) * v;
  }
  for (const Vec3& v : p) s.control_points.push_back({v, 1.0});
  return s;
}

} // namespace dxfbridge
