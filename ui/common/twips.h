#pragma once

// Window geometry is given in twips (1/1440 inch); at 96 dots per inch 15 twips make one
// device-independent pixel, and Qt scales those on high-density screens.

namespace vantelio {

inline constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

struct PixelRect {
    int x;
    int y;
    int width;
    int height;
};

constexpr PixelRect ToPixels(TwipsRect r) {
    return {TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width), TwipsToPixels(r.height)};
}

}  // namespace vantelio
