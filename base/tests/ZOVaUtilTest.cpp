// Tests of the ZOVa utility units.
#include "base/ZOVaUtil.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(ZOVaUtil, DigitsAndNumbers)
{
    EXPECT_EQ(OnlyNumber("12.345.678/0001-90"), "12345678000190");
    EXPECT_EQ(OnlyNumber("sem números"), "");
    EXPECT_EQ(OnlyAlphaNum("12.ABC.345/01DE-35"), "12ABC34501DE35");
    // Both accented letters are dropped whole, all their UTF-8 bytes included, leaving the plain
    // "o" and the digit.
    EXPECT_EQ(OnlyAlphaNum("ção-1"), "o1"); // accented letters are not ASCII
    EXPECT_TRUE(StrIsNumber("0123"));
    // Empty text has no character that fails the test, so it needs its own rule to be refused.
    EXPECT_FALSE(StrIsNumber(""));
    EXPECT_FALSE(StrIsNumber("12 3"));
    EXPECT_TRUE(StrIsAlphaNum("A1b2"));
    EXPECT_FALSE(StrIsAlphaNum("A-1"));

    struct Case
    {
        const char *name;
        const char *text;
        int expected;
    };
    // The default passed is -1, and no valid row expects that value, so -1 can mean only that the
    // text was refused. 2147483648 is one above the 32-bit maximum and is refused, while the
    // minimum itself is still read.
    const Case cases[] = {
        {"plain", "42", 42},
        {"blanks", " -7 ", -7},
        {"plus", "+5", 5},
        {"letters", "4x", -1},
        {"empty", "", -1},
        {"overflow", "2147483648", -1},
        {"minimum", "-2147483648", INT32_MIN},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StrToIntDef(c.text, -1), c.expected);
    }
    EXPECT_EQ(StrToInt64Def("9223372036854775807", 0), INT64_MAX);
    // One above the 64-bit maximum returns the default instead of clamping or wrapping.
    EXPECT_EQ(StrToInt64Def("9223372036854775808", 0), 0);
}

TEST(ZOVaUtil, PaddingCountsCharacters)
{
    struct Case
    {
        const char *name;
        // The three padding functions share this signature, so one table can drive them all.
        std::string (*fn)(std::string_view, size_t, char);
        const char *text;
        // Length in characters, not bytes. "João" takes five bytes but counts as four, so padding
        // to 6 adds two asterisks.
        size_t len;
        char fill;
        const char *expected;
    };
    // Text that is too long loses its end whichever side is padded: "123456" at 4 becomes "1234".
    // When centring "AB" in 5, three fill characters remain; one goes left and two go right.
    const Case cases[] = {
        {"left zeros", PadLeft, "42", 5, '0', "00042"},
        {"left cut keeps the start", PadLeft, "123456", 4, '0', "1234"},
        {"right blanks", PadRight, "AB", 4, ' ', "AB  "},
        {"right cut", PadRight, "ABCDEF", 3, ' ', "ABC"},
        {"right accented", PadRight, "João", 6, '*', "João**"},
        {"cut inside accents", PadRight, "ção", 2, ' ', "çã"},
        {"centre odd spare right", PadCenter, "AB", 5, '-', "-AB--"},
        {"centre exact", PadCenter, "ABC", 3, '-', "ABC"},
        {"zero length", PadLeft, "X", 0, ' ', ""},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.fn(c.text, c.len, c.fill), c.expected);
    }
    // Four characters in six bytes, since the cedilla and the tilde letter take two bytes each.
    EXPECT_EQ(CountChars("ação"), 4u);
}

TEST(ZOVaUtil, AccentsAndCase)
{
    // The ordinal signs become plain letters, but the euro sign has no base letter and passes
    // through unchanged.
    EXPECT_EQ(TiraAcentos("Ação çÇ áéíóú ÀÈÌÒÙ âêô ãõ ü ñ ªº €"), "Acao cC aeiou AEIOU aeo ao u n ao €");
    EXPECT_EQ(TiraAcentos("São Paulo - SP"), "Sao Paulo - SP");
    EXPECT_EQ(UpperCase("ação é"), "AÇÃO É");
    EXPECT_EQ(LowerCase("AÇÃO É"), "ação é");
    EXPECT_TRUE(SameText("Conceição", "CONCEIÇÃO"));
    // Ignoring case does not mean ignoring accents; callers wanting both must strip the accents
    // first.
    EXPECT_FALSE(SameText("Conceicao", "CONCEIÇÃO"));
}

TEST(ZOVaUtil, TrimAndReplace)
{
    EXPECT_EQ(Trim(" \t\r\n x y \n"), "x y");
    EXPECT_EQ(TrimLeft("  x "), "x ");
    EXPECT_EQ(TrimRight("  x "), "  x");
    EXPECT_TRUE(StartsText("<?XML", "<?xml version"));
    EXPECT_TRUE(EndsText("-NFE.XML", "123-nfe.xml"));
    // A suffix longer than the text has to be refused before any start position is subtracted, as
    // the difference would go below zero.
    EXPECT_FALSE(EndsText("longer than the text", "x"));
    // The replacement itself contains the searched "&", so the search must go on after the
    // inserted text; scanning it again would never end.
    EXPECT_EQ(StringReplace("a&b&c", "&", "&amp;"), "a&amp;b&amp;c");
    EXPECT_EQ(StringReplace("Não nÃo", "NÃO", "sim", true), "sim sim");
    // An empty pattern would match at every position, so it leaves the text as it was.
    EXPECT_EQ(StringReplace("abc", "", "x"), "abc");
}

TEST(ZOVaUtil, Base64Rfc4648Vectors)
{
    // RFC 4648, section 10.
    const std::pair<const char *, const char *> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto &[plain, coded] : vectors)
    {
        SCOPED_TRACE(plain);
        EXPECT_EQ(EncodeBase64(plain), coded);
        // Comparing with plain also requires that decoding succeeded, so empty input must give an
        // empty string and not a failure.
        EXPECT_EQ(DecodeBase64(coded), plain);
    }
    // All 256 byte values, zero and those above 127 included. The length leaves one byte over
    // after 85 groups of three, so the coded text ends in two padding signs.
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes);
    // Line breaks inside the coded text are skipped, whereas the "!" on the next line makes the
    // whole input fail.
    EXPECT_EQ(DecodeBase64("Zm9v\r\nYmFy"), "foobar");
    EXPECT_FALSE(DecodeBase64("Zm9v!"));
    EXPECT_FALSE(DecodeBase64("Zg==Zg"));
    // A single character carries six bits, fewer than one byte, so nothing can be decoded from it.
    EXPECT_FALSE(DecodeBase64("Z"));
}

TEST(ZOVaUtil, Hexadecimal)
{
    // The length is given because the text starts with a zero byte, and a plain literal would end
    // there as an empty string.
    EXPECT_EQ(BinToHex(std::string("\x00\x1f\xab\xff", 4)), "001FABFF");
    EXPECT_EQ(BinToHex("\xab", false), "ab");
    EXPECT_EQ(HexToBin("001fABff"), std::string("\x00\x1f\xab\xff", 4));
    // An odd number of digits leaves half a byte, which is refused instead of being padded.
    EXPECT_FALSE(HexToBin("abc"));
    EXPECT_FALSE(HexToBin("zz"));
}

TEST(ZOVaUtil, CodePages)
{
    // Windows-1252: 0x80 is the euro sign, 0xE7 c-cedilla; ISO-8859-1 maps 0x80 to U+0080.
    EXPECT_EQ(CP1252ToUTF8("\x80 \xe7\xe3o \x93x\x94"), "€ ção “x”");
    // U+0080 is a control character that takes two bytes in UTF-8, written here as C2 80.
    EXPECT_EQ(Latin1ToUTF8("\xe7\x80"), "ç\xc2\x80");
    EXPECT_EQ(UTF8ToCP1252("€ ção “x”"), "\x80 \xe7\xe3o \x93x\x94");
    // The euro sign does not exist in ISO-8859-1 and becomes a question mark; under Windows-1252
    // above it converts.
    EXPECT_EQ(UTF8ToLatin1("ção €"), "\xe7\xe3o ?");
    // One question mark for each character, not for each of its three bytes.
    EXPECT_EQ(UTF8ToCP1252("日本"), "??");
    EXPECT_TRUE(IsUTF8("ação €"));
    EXPECT_TRUE(IsUTF8("plain"));
    // E7 announces a three-byte sequence, but E3 is not a continuation byte.
    EXPECT_FALSE(IsUTF8("\xe7\xe3o"));
    EXPECT_FALSE(IsUTF8("\xc0\xaf"));     // overlong "/"
    EXPECT_FALSE(IsUTF8("\xed\xa0\x80")); // surrogate
    // Stray single-byte text inside UTF-8 is read as Windows-1252 instead of being dropped.
    EXPECT_EQ(TiraAcentos("Jo\xe3o"), "Joao");
}

TEST(ZOVaUtil, XmlText)
{
    // nNFIni stands before nNF on purpose: a search for a mere "<nNF" would stop at the wrong tag.
    // The nNF tag also carries an attribute, which must not end up in its value.
    const std::string xml = "<?xml version=\"1.0\"?><a><nNFIni>1</nNFIni><nNF Id=\"x\">123</nNF><e/></a>";
    EXPECT_EQ(LerTagXML(xml, "nNF"), "123");
    EXPECT_EQ(LerTagXML(xml, "nNFIni"), "1");
    EXPECT_EQ(LerTagXML(xml, "e"), "");
    EXPECT_EQ(LerTagXML(xml, "zz"), "");
    EXPECT_EQ(RetornarConteudoEntre(xml, "<a>", "</a>").substr(0, 8), "<nNFIni>");
    EXPECT_EQ(RetornarConteudoEntre("x[1]y", "[", "]", true), "[1]");
    // Without the closing mark nothing is returned, not even the text found after the opening one.
    EXPECT_EQ(RetornarConteudoEntre("x[1y", "[", "]"), "");
    EXPECT_EQ(RemoverDeclaracaoXML(xml).substr(0, 3), "<a>");
    EXPECT_EQ(RemoverDeclaracaoXML("<a/>"), "<a/>");
}

TEST(ZOVaUtil, StringLists)
{
    EXPECT_EQ(Split("a|b||c", '|'), (std::vector<std::string>{"a", "b", "", "c"}));
    // Splitting always yields at least one item, so empty text gives a list of one empty string
    // and not an empty list.
    EXPECT_EQ(Split("", '|'), (std::vector<std::string>{""}));
    EXPECT_EQ(Join({"a", "b", "c"}, ", "), "a, b, c");

    TStringList l;
    // CR LF, LF and a lone CR each end a line, and the final break does not open a fifth, empty
    // item.
    l.setText("Nome=Ana\r\nCidade=Curitiba\nUF=PR\rvazio\n");
    ASSERT_EQ(l.Count(), 4u);
    EXPECT_EQ(l.Values("cidade"), "Curitiba");
    EXPECT_EQ(l.Values("ausente"), "");
    EXPECT_EQ(l.Names(2), "UF");
    EXPECT_EQ(l.IndexOf("VAZIO"), 3);
    l.setValues("UF", "SC");
    l.setValues("Novo", "1");
    // An empty value removes the whole line, while an unknown name, as in the line above, is added
    // at the end.
    l.setValues("Nome", "");
    EXPECT_EQ(l.Text(), "Cidade=Curitiba\r\nUF=SC\r\nvazio\r\nNovo=1\r\n");
    l.Sort();
    EXPECT_EQ(l[0], "Cidade=Curitiba");
    EXPECT_EQ(l[3], "vazio");
    EXPECT_THROW(l.Strings(9), std::out_of_range);
    // Four items remain, so index 4 is the first one past the end.
    EXPECT_THROW(l.Delete(4), std::out_of_range);
}

TEST(ZOVaUtil, Files)
{
    // The process id in the name keeps test runs going on at the same time from overwriting each
    // other's file.
    auto path = (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_zovautil_test.bin")).string();
    // The explicit length keeps what follows the zero byte. The CR LF pair would show any
    // text-mode translation on the way to disk and back.
    std::string data("a\0b\r\n", 5);
    ASSERT_TRUE(WriteStringToFile(path, data));
    EXPECT_EQ(LoadFileToString(path), data);
    std::remove(path.c_str());
    // A missing file must be distinguishable from an empty one, hence a failed result instead of
    // an empty string.
    EXPECT_FALSE(LoadFileToString(path));
    EXPECT_FALSE(WriteStringToFile("/nonexistent-dir/x", "x"));
    // A name put after the folder: one slash between, none in front of a name in the working folder.
    for (const auto &[pasta, esperado] : std::initializer_list<std::pair<const char *, const char *>>{
             {"", ""}, {"/tmp", "/tmp/"}, {"/tmp/", "/tmp/"}, {"rel/a", "rel/a/"}, {"/", "/"}})
        EXPECT_EQ(PathWithSlash(pasta), esperado) << pasta;
}

namespace
{
struct Item
{
    // Raised by both constructors and lowered by the destructor, so it tells how many items exist
    // as long as the list holds them by pointer and never copies them.
    static inline int alive = 0;
    int value = 0;
    Item() { ++alive; }
    explicit Item(int v) : value(v) { ++alive; }
    ~Item() { --alive; }
};
} // namespace

TEST(TZOVaObjectList, OwnsItsItems)
{
    {
        // The inner scope ends the list's life before the last check, which therefore sees what
        // its destructor did.
        TZOVaObjectList<Item> list;
        list.New().value = 1;
        list.Add().value = 2;
        list.Add(std::make_unique<Item>(3));
        // Inserting at 0 moves the earlier items up by one, so the values run 0, 1, 2, 3 and the
        // loop below can count along.
        list.Insert(0, std::make_unique<Item>(0));
        ASSERT_EQ(list.Count(), 4u);
        EXPECT_EQ(Item::alive, 4);
        int expected = 0;
        for (Item &i : list)
            EXPECT_EQ(i.value, expected++);

        list.setItems(1, std::make_unique<Item>(10)); // frees the item that held index 1
        EXPECT_EQ(Item::alive, 4);
        EXPECT_EQ(list[1].value, 10);
        list.Delete(0);
        EXPECT_EQ(Item::alive, 3);
        Item *third = &list.Items(2);
        EXPECT_EQ(list.IndexOf(third), 2);
        // Ownership passes to taken, so the item leaves the list yet stays alive: the count holds
        // at 3 until reset. This also keeps the address in third valid for the search that must no
        // longer find it.
        auto taken = list.Extract(2);
        EXPECT_EQ(taken.get(), third);
        EXPECT_EQ(list.IndexOf(third), -1);
        EXPECT_EQ(Item::alive, 3);
        taken.reset();
        // Two items are left after the extraction, so index 2 is past the end.
        EXPECT_THROW(list.Items(2), std::out_of_range);
        EXPECT_THROW(list.Delete(5), std::out_of_range);
        list.Clear();
        EXPECT_EQ(Item::alive, 0);
        // One item is left in the list on purpose; the check after the scope proves that
        // destruction frees it without a call to Clear.
        list.New();
    }
    EXPECT_EQ(Item::alive, 0);
}
