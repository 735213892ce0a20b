// ZOVaImage.cpp
#include "devices/ZOVaImage.h"

#include <cstdint>

namespace
{
// Puts the stream back where it was on every way out of a test, so callers can probe a stream and
// then read it.
class TPosicaoGuardada
{
public:
    explicit TPosicaoGuardada(std::istream &S) : fS(S), fPos(S.tellg()) {}
    ~TPosicaoGuardada()
    {
        // A short read leaves the stream in a failed state, in which seekg would do nothing.
        fS.clear();
        fS.seekg(fPos);
    }

private:
    std::istream &fS;
    std::streampos fPos;
};

bool LerEm(std::istream &S, std::streamoff AOffset, void *ADestino, size_t ATamanho)
{
    S.clear();
    S.seekg(AOffset, std::ios::beg);
    S.read(static_cast<char *>(ADestino), static_cast<std::streamsize>(ATamanho));
    return static_cast<size_t>(S.gcount()) == ATamanho;
}

uint32_t LE32(const unsigned char *b)
{
    // The top byte is cast first because shifting a value of 128 or more by 24 would overflow int.
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}
uint16_t LE16(const unsigned char *b)
{
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t Campo32(std::istream &S, std::streamoff AOffset)
{
    unsigned char b[4];
    if (!LerEm(S, AOffset, b, 4))
        throw EZOVaImage("Erro de leitura da imagem: fim inesperado dos dados");
    return LE32(b);
}
}

bool IsPCX(std::istream &AStream, bool CheckIsMono)
{
    TPosicaoGuardada guarda(AStream);
    unsigned char cab[66];
    if (!LerEm(AStream, 0, cab, CheckIsMono ? 66 : 1))
        return false;
    if (cab[0] != 10)
        return false;
    // Monochrome means one bit per pixel (offset 3) and one plane (offset 65).
    return !CheckIsMono || (cab[3] == 1 && cab[65] == 1);
}

bool IsBMP(std::istream &AStream, bool CheckIsMono)
{
    TPosicaoGuardada guarda(AStream);
    unsigned char cab[30];
    if (!LerEm(AStream, 0, cab, CheckIsMono ? 30 : 2))
        return false;
    if (cab[0] != 'B' || cab[1] != 'M')
        return false;
    // Offset 26 holds the planes and offset 28 the bits per pixel.
    return !CheckIsMono || (LE16(cab + 26) == 1 && LE16(cab + 28) == 1);
}

void BMPMonoToRasterStr(std::istream &ABMPStream, bool InvertImg, int &AWidth, int &AHeight, std::string &ARasterStr)
{
    ARasterStr.clear();
    if (!IsBMP(ABMPStream, true))
        throw EZOVaImage("Imagem não é BMP Monocromática");
    const int64_t O = Campo32(ABMPStream, 10);
    int64_t S = Campo32(ABMPStream, 34);
    const int32_t W = static_cast<int32_t>(Campo32(ABMPStream, 18));
    const int32_t H = static_cast<int32_t>(Campo32(ABMPStream, 22));
    AHeight = H;
    // A negative height marks a bitmap stored top row first, which is refused: the loop below
    // relies on bottom-up rows.
    if (H <= 0)
        throw EZOVaImage("Altura do Bitmap [" + std::to_string(H) + "] inválida");
    if (W <= 0)
        throw EZOVaImage("Largura do Bitmap [" + std::to_string(W) + "] inválida");
    const int B = (W + 7) / 8;
    AWidth = B * 8;
    // Covers the unused low bits of a row's last byte. W = 10 gives B = 2, AWidth = 16 and a mask
    // of 2^6 - 1 = 63.
    const unsigned char mascara = (W % 8) ? static_cast<unsigned char>((1u << (B * 8 - W)) - 1) : 0;
    // Uncompressed bitmaps may leave the image size at 0, so it is taken from the stream's length.
    if (S == 0)
    {
        ABMPStream.clear();
        ABMPStream.seekg(0, std::ios::end);
        S = static_cast<int64_t>(ABMPStream.tellg()) - O;
    }
    // Stored row length including padding: S = 16 and H = 4 give 32 bits, so R = 4, of which only
    // B bytes are kept.
    const int64_t R = ((S * 8 / H) + 7) / 8;
    if (R < B)
        throw EZOVaImage("Erro de leitura da imagem: dados menores que a largura informada");
    std::string linha(static_cast<size_t>(B), '\0');
    // E is the last byte of the current row and moves from the end of the data to its start, which
    // puts the top row first. With O = 62, S = 16 and R = 4 the rows start at 74, 70, 66 and 62.
    for (int64_t E = O + S - 1; E >= O;)
    {
        const int64_t inicio = E - R + 1;
        if (inicio < 0 || !LerEm(ABMPStream, inicio, linha.data(), linha.size()))
            throw EZOVaImage("Erro de leitura da imagem: fim inesperado dos dados");
        // Before the inversion, so with InvertImg the bits past the width end up 0.
        linha.back() = static_cast<char>(static_cast<unsigned char>(linha.back()) | mascara);
        if (InvertImg)
            for (char &c : linha)
                c = static_cast<char>(~static_cast<unsigned char>(c));
        ARasterStr += linha;
        E = inicio - 1;
    }
}
