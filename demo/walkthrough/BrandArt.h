#pragma once

#include <string>

// The demo publisher's own art, for the walk-through's branded medium: BMP files of the sizes the
// programs take (BackgroundFile 460 x 345, InstallArtFile 200 x 400), a sky over the wind rose of
// Windrose Instruments.
std::string BrandBackgroundFile();
std::string BrandSideArtFile();
