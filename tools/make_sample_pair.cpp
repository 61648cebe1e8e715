// Renders the bundled stereo pair: a few shaded spheres over a checkered
// floor, seen from two eye positions with parallel, off-axis views that meet
// at the screen plane, so that near spheres stand out of the picture and far
// ones lie behind it.
#include "core/bmp/BmpWriter.h"
#include "core/picture/Bitmap24.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>

namespace {

struct Vec {
    double x, y, z;
    Vec operator+(Vec o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec operator*(double s) const { return {x * s, y * s, z * s}; }
    double dot(Vec o) const { return x * o.x + y * o.y + z * o.z; }
    Vec unit() const { return *this * (1.0 / std::sqrt(dot(*this))); }
};

struct Sphere {
    Vec centre;
    double radius;
    Vec colour;
};

constexpr int Width = 480;
constexpr int Height = 360;
constexpr double ScreenDistance = 6.0; // where the two views meet
constexpr double EyeSeparation = 0.35;

const Sphere Spheres[] = {
    {{-1.6, -0.4, 4.2}, 0.9, {0.95, 0.25, 0.2}},
    {{0.4, -0.7, 6.0}, 0.6, {0.2, 0.8, 0.3}},
    {{1.9, 0.2, 9.0}, 1.5, {0.25, 0.45, 0.95}},
    {{-0.6, 0.9, 12.0}, 1.3, {0.95, 0.85, 0.3}},
};
constexpr double FloorY = -1.3;
const Vec Light = Vec{-0.5, 1.0, -0.6}.unit();

std::optional<double> hitSphere(const Sphere& s, Vec origin, Vec dir)
{
    const Vec oc = origin - s.centre;
    const double b = oc.dot(dir);
    const double c = oc.dot(oc) - s.radius * s.radius;
    const double disc = b * b - c;
    if (disc < 0)
        return std::nullopt;
    const double t = -b - std::sqrt(disc);
    return t > 1e-6 ? std::optional(t) : std::nullopt;
}

bool inShadow(Vec point)
{
    for (const Sphere& s : Spheres)
        if (hitSphere(s, point, Light))
            return true;
    return false;
}

Vec trace(Vec origin, Vec dir)
{
    double nearest = 1e30;
    const Sphere* hit = nullptr;
    for (const Sphere& s : Spheres)
        if (auto t = hitSphere(s, origin, dir); t && *t < nearest) {
            nearest = *t;
            hit = &s;
        }
    if (hit) {
        const Vec p = origin + dir * nearest;
        const Vec n = (p - hit->centre).unit();
        const double diffuse = std::max(0.0, n.dot(Light));
        const double specular = std::pow(std::max(0.0, (Light - dir).unit().dot(n)), 40);
        return hit->colour * (0.2 + 0.8 * diffuse) + Vec{1, 1, 1} * (0.5 * specular);
    }
    if (dir.y < 0) {
        const double t = (FloorY - origin.y) / dir.y;
        const Vec p = origin + dir * t;
        const bool light =
            (static_cast<int>(std::floor(p.x)) + static_cast<int>(std::floor(p.z))) % 2 == 0;
        const double shade = inShadow(p) ? 0.45 : 1.0;
        const double fade = std::exp(-t * 0.04);
        const Vec tile = light ? Vec{0.9, 0.9, 0.85} : Vec{0.3, 0.3, 0.35};
        return tile * (shade * fade) + Vec{0.7, 0.8, 0.95} * (1 - fade);
    }
    return Vec{0.55, 0.7, 0.95} * (1 - dir.y) + Vec{0.2, 0.35, 0.8} * dir.y;
}

std::uint8_t channel(double v)
{
    return static_cast<std::uint8_t>(
        std::clamp(std::sqrt(std::clamp(v, 0.0, 1.0)) * 255.0 + 0.5, 0.0, 255.0));
}

orva::TBitmap24 renderEye(double eyeX)
{
    orva::TBitmap24 picture(Width, Height);
    const double halfWidth = ScreenDistance * 0.45;
    const double halfHeight = halfWidth * Height / Width;
    const Vec eye{eyeX, 0.3, 0};
    for (int row = 0; row < Height; ++row) {
        std::uint8_t* pixels = picture.Row(row);
        for (int col = 0; col < Width; ++col) {
            Vec sum{0, 0, 0};
            for (int s = 0; s < 4; ++s) { // 2 × 2 samples against jagged edges
                const double u = (col + 0.25 + 0.5 * (s % 2)) / Width * 2 - 1;
                const double v = 1 - (row + 0.25 + 0.5 * (s / 2)) / Height * 2;
                const Vec screenPoint{u * halfWidth, 0.3 + v * halfHeight, ScreenDistance};
                sum = sum + trace(eye, (screenPoint - eye).unit());
            }
            pixels[3 * col] = channel(sum.z / 4);
            pixels[3 * col + 1] = channel(sum.y / 4);
            pixels[3 * col + 2] = channel(sum.x / 4);
        }
    }
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make-sample-pair LEFT.bmp RIGHT.bmp\n";
        return 2;
    }
    orva::WriteBmpFile(renderEye(-EyeSeparation / 2), argv[1]);
    orva::WriteBmpFile(renderEye(EyeSeparation / 2), argv[2]);
    return 0;
}
