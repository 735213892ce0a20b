// ZOVaImage.h
//   Monochrome image helpers of the label languages: PCX and BMP tests from the first bytes, and the
//   conversion of a one-bit Windows bitmap into the raw raster printers take (whole bytes per row, top row
//   first, the highest bit the leftmost pixel). Fields follow the BITMAPFILEHEADER/BITMAPINFOHEADER layout
//   and the ZSoft PCX header; every multi-byte field is little-endian.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>

class EZOVaImage : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Both tests restore the stream's position.
bool IsPCX(std::istream &AStream, bool CheckIsMono = true);
bool IsBMP(std::istream &AStream, bool CheckIsMono = true);

// AWidth (a multiple of 8), AHeight and ARasterStr are outputs. A set bit is palette index 1 unless
// InvertImg; the bits past the width read as index 1 before any inversion. Raises EZOVaImage.
void BMPMonoToRasterStr(std::istream &ABMPStream, bool InvertImg, int &AWidth, int &AHeight, std::string &ARasterStr);
