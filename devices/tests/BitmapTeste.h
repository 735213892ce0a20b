// Writers of small test images, following the published BMP and ZSoft PCX headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A 1-bit bitmap; ALinhas are the rows from the top, each with ceil(AWidth / 8) bytes.
inline std::string BitmapMono(int32_t AWidth, const std::vector<std::vector<uint8_t>> &ALinhas,
                              bool AGravarTamanho = true, int32_t AAltura = 0, uint16_t ABits = 1)
{
    const int32_t altura = AAltura ? AAltura : static_cast<int32_t>(ALinhas.size());
    const size_t passo = ((static_cast<size_t>(AWidth) * ABits + 31) / 32) * 4;
    std::string pixels;
    for (auto it = ALinhas.rbegin(); it != ALinhas.rend(); ++it)
    {
        std::string linha(passo, '\0');
        for (size_t i = 0; i < it->size() && i < passo; ++i)
            linha[i] = static_cast<char>((*it)[i]);
        pixels += linha;
    }
    const uint32_t offset = 14 + 40 + (ABits == 1 ? 8 : 0);
    std::string s;
    auto u16 = [&s](uint16_t v) { s += static_cast<char>(v & 0xFF), s += static_cast<char>(v >> 8); };
    auto u32 = [&s](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    s += "BM";
    u32(offset + static_cast<uint32_t>(pixels.size()));
    u32(0);
    u32(offset);
    u32(40);
    u32(static_cast<uint32_t>(AWidth));
    u32(static_cast<uint32_t>(altura));
    u16(1);
    u16(ABits);
    u32(0);
    u32(AGravarTamanho ? static_cast<uint32_t>(pixels.size()) : 0);
    u32(2835);
    u32(2835);
    u32(ABits == 1 ? 2 : 0);
    u32(0);
    if (ABits == 1)
    {
        u32(0x00000000); // index 0 black
        u32(0x00FFFFFF); // index 1 white
    }
    return s + pixels;
}

// A PCX header (128 bytes) followed by a few data bytes.
inline std::string PCXCabecalho(uint8_t ABitsPorPixel, uint8_t APlanos)
{
    std::string s(128, '\0');
    s[0] = 10;
    s[1] = 5;
    s[2] = 1;
    s[3] = static_cast<char>(ABitsPorPixel);
    s[65] = static_cast<char>(APlanos);
    return s + std::string("\xC2\xFF\x00", 3);
}
