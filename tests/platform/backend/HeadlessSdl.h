// What the backend tests share: a scratch art folder with fixture pictures and the game's own art.
#pragma once

#include "platform/backend/sdl/SdlScreenshot.h"

#include <ostream>
#include <string>

namespace farm::test {

// A fresh folder holding copies of content/art/*.svg plus small fixtures whose colours the tests
// know: "square" (100 x 100, white) and "quarters" (100 x 100; top left red, top right blue,
// bottom left green, bottom right white). Made once per test run.
const std::string& artDirectory();

using Pixel = SdlScreenshot::Pixel;

// Channels within `tolerance` of each other (scaling and rasterising blur edges a little).
bool nearWithin(Pixel a, Pixel b, int tolerance);
inline bool near(Pixel a, Pixel b) {
    return nearWithin(a, b, 8);
}
std::string describe(Pixel p);

} // namespace farm::test

namespace farm {
// Lets GoogleTest print pixels in failure messages.
inline void PrintTo(const SdlScreenshot::Pixel& p, std::ostream* os) {
    *os << test::describe(p);
}
} // namespace farm
