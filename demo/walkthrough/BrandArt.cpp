/*
 * Computes two BMP pictures pixel by pixel, a gradient between two blues with a white wind rose
 * blended over it. For each pixel Mix gives the sky's colour, RoseCover says how far the rose
 * covers the point, and a second Mix lays that share, scaled down, over the sky.
 */
#include "demo/walkthrough/BrandArt.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

#include "launcher/tests/LabelBitmap.h"

namespace {

struct Colour {
    double red, green, blue;
};

Colour Mix(const Colour& a, const Colour& b, double share)
{
    share = std::clamp(share, 0.0, 1.0);
    return {a.red + (b.red - a.red) * share, a.green + (b.green - a.green) * share, a.blue + (b.blue - a.blue) * share};
}

COLORREF Pixel(const Colour& colour)
{
    return RGB(static_cast<int>(colour.red), static_cast<int>(colour.green), static_cast<int>(colour.blue));
}

const Colour kDeepSky = {14, 58, 104};
const Colour kLightSky = {196, 224, 242};
const Colour kRose = {255, 255, 255};

// How much of the wind rose of `radius` around (cx, cy) covers a point: its ring and its star of
// four long and four short points, drawn with soft edges.
double RoseCover(double x, double y, double cx, double cy, double radius)
{
    const double dx = x - cx;
    const double dy = y - cy;
    const double distance = std::sqrt(dx * dx + dy * dy);
    const double angle = std::atan2(dy, dx);
    // Full at 0.82 of the radius, fading to nothing 1.5 pixels to either side.
    const double ring = 1.0 - std::abs(distance - radius * 0.82) / 1.5;
    const double longPoints = std::pow(std::abs(std::cos(2 * angle)), 12.0);
    const double shortPoints = 0.55 * std::pow(std::abs(std::sin(2 * angle)), 12.0);
    // The high powers narrow the points. With radius 52 the long ones, along the axes, reach 52
    // pixels and the short diagonal ones about 31.
    const double star = radius * (0.12 + 0.88 * std::max(longPoints, shortPoints));
    const double inStar = std::clamp(star - distance, 0.0, 1.0);
    return std::max(std::clamp(ring, 0.0, 1.0), inStar);
}

}  // namespace

std::string BrandBackgroundFile()
{
    return BitmapFile(460, 345, [](int x, int y) {
        // The weights add up to 1, so the sky darkens from the top left corner to the bottom
        // right.
        const Colour sky = Mix(kLightSky, kDeepSky, y / 345.0 * 0.8 + x / 460.0 * 0.2);
        return Pixel(Mix(sky, kRose, 0.35 * RoseCover(x, y, 400, 300, 52)));
    });
}

std::string BrandSideArtFile()
{
    return BitmapFile(200, 400, [](int x, int y) {
        const Colour sky = Mix(kDeepSky, kLightSky, y / 400.0 * 0.9);
        return Pixel(Mix(sky, kRose, 0.85 * RoseCover(x, y, 100, 150, 78)));
    });
}
