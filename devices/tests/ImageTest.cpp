// Monochrome raster: bitmaps written by the test (BITMAPFILEHEADER + BITMAPINFOHEADER, bottom-up rows
// padded to four bytes) and PCX headers.
#include <gtest/gtest.h>

#include <sstream>

#include "BitmapTeste.h"
#include "devices/ZOVaImage.h"

TEST(ZOVaImage, TopRowFirstWithoutRowPadding)
{
    // rows from the top: F0 0F, AA 55; stored bottom row first, each padded to 4 bytes
    std::stringstream bmp(BitmapMono(16, {{0xF0, 0x0F}, {0xAA, 0x55}}));
    int w = 0, h = 0;
    std::string raster;
    BMPMonoToRasterStr(bmp, false, w, h, raster);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(raster, std::string("\xF0\x0F\xAA\x55", 4));
    BMPMonoToRasterStr(bmp, true, w, h, raster);
    EXPECT_EQ(raster, std::string("\x0F\xF0\x55\xAA", 4));
}

TEST(ZOVaImage, BitsPastTheWidthReadAsIndexOne)
{
    std::stringstream bmp(BitmapMono(10, {{0x80, 0x00}, {0x00, 0x40}}));
    int w = 0, h = 0;
    std::string raster;
    BMPMonoToRasterStr(bmp, false, w, h, raster);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(raster, std::string("\x80\x3F\x00\x7F", 4));
    BMPMonoToRasterStr(bmp, true, w, h, raster);
    EXPECT_EQ(raster, std::string("\x7F\xC0\xFF\x80", 4));
}

TEST(ZOVaImage, DataSizeZeroUsesTheStreamSize)
{
    std::stringstream bmp(BitmapMono(8, {{0x01}, {0x02}, {0x03}}, /*gravarTamanho=*/false));
    int w = 0, h = 0;
    std::string raster;
    BMPMonoToRasterStr(bmp, false, w, h, raster);
    EXPECT_EQ(raster, std::string("\x01\x02\x03", 3));
}

TEST(ZOVaImage, RefusedBitmaps)
{
    struct Caso
    {
        const char *nome;
        std::string dados;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"top-down bitmap", BitmapMono(8, {{0x01}, {0x02}}, true, /*altura=*/-2), "Altura do Bitmap [-2] inválida"},
        {"24 bits per pixel", BitmapMono(8, {{0x01}}, true, 0, /*bits=*/24), "Imagem não é BMP Monocromática"},
        {"not a bitmap", std::string("GIF89a and more bytes to fill the header area......"),
         "Imagem não é BMP Monocromática"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        std::stringstream s(c.dados);
        int w, h;
        std::string r;
        try
        {
            BMPMonoToRasterStr(s, false, w, h, r);
            FAIL();
        }
        catch (const EZOVaImage &e)
        {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
}

TEST(ZOVaImage, FormatTestsKeepThePosition)
{
    std::stringstream bmp(BitmapMono(8, {{0x01}}));
    bmp.seekg(5);
    EXPECT_TRUE(IsBMP(bmp, true));
    EXPECT_EQ(bmp.tellg(), 5);
    std::stringstream cor(BitmapMono(8, {{0x01}}, true, 0, 24));
    EXPECT_TRUE(IsBMP(cor, false));
    EXPECT_FALSE(IsBMP(cor, true));

    std::stringstream pcx1(PCXCabecalho(1, 1)), pcx8(PCXCabecalho(8, 1));
    pcx8.seekg(3);
    EXPECT_TRUE(IsPCX(pcx1, true));
    EXPECT_FALSE(IsPCX(pcx8, true));
    EXPECT_TRUE(IsPCX(pcx8, false));
    EXPECT_EQ(pcx8.tellg(), 3);
    EXPECT_FALSE(IsPCX(bmp, false));
}
