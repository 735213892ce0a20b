// ZOVaUtil.h - the ZOVa utility units: small text, encoding, file and list helpers shared by every engine.
//
// Offers (all texts are UTF-8 std::string unless the name says otherwise; a "byte string" holds raw bytes):
//   digits and classes   OnlyNumber, OnlyAlphaNum, StrIsNumber, StrIsAlphaNum, StrToIntDef, StrToInt64Def
//   padding              PadLeft, PadRight, PadCenter (counted in characters, longer texts are cut)
//   accents and case     TiraAcentos, UpperCase, LowerCase (ASCII and the accented Latin-1 letters), SameText
//   trimming and search  Trim, TrimLeft, TrimRight, StartsText, EndsText, StringReplace, CountChars (UTF-8 length)
//   Base64 and hex       EncodeBase64, DecodeBase64, BinToHex, HexToBin
//   code pages           IsUTF8, CP1252ToUTF8, UTF8ToCP1252, Latin1ToUTF8, UTF8ToLatin1
//   XML text             RetornarConteudoEntre, LerTagXML, RemoverDeclaracaoXML
//   string lists         Split, Join, TStringList (Add, Strings, Text, Values by "name=value", Sort ...)
//   files                LoadFileToString, WriteStringToFile, PathWithSlash
//   owned object list    TZOVaObjectList<T> (std::vector<std::unique_ptr<T>> behind New/Add/Items/Count/Delete)
// Dates and times live in DateTime.h, money in Currency.h.
//
// Nothing here raises on outside data: a conversion that cannot be done returns std::nullopt or the default
// given. Only misuse raises: an index outside a list raises std::out_of_range with "Índice fora dos limites".
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// ----- digits and character classes ---------------------------------------------------------------------------

std::string OnlyNumber(std::string_view s);   // the ASCII digits of s, in order
std::string OnlyAlphaNum(std::string_view s); // the ASCII letters and digits of s, in order
bool StrIsNumber(std::string_view s);         // not empty and only ASCII digits
bool StrIsAlphaNum(std::string_view s);       // not empty and only ASCII letters and digits
int StrToIntDef(std::string_view s, int def); // optional sign and digits, blanks around ignored
int64_t StrToInt64Def(std::string_view s, int64_t def);

// ----- padding (lengths in UTF-8 characters) -------------------------------------------------------------------

// Fills on the left up to len characters; a longer text keeps its first len characters.
std::string PadLeft(std::string_view s, size_t len, char fill = ' ');
// Fills on the right up to len characters; a longer text keeps its first len characters.
std::string PadRight(std::string_view s, size_t len, char fill = ' ');
// Centres in len characters (an odd spare goes to the right); a longer text keeps its first len characters.
std::string PadCenter(std::string_view s, size_t len, char fill = ' ');
size_t CountChars(std::string_view utf8);

// ----- accents and case ----------------------------------------------------------------------------------------

// Accented Latin letters become their plain letters (á->a, Ç->C, ñ->n, ...); "º" and "ª" become "o" and "a";
// everything else is kept.
std::string TiraAcentos(std::string_view utf8);
std::string UpperCase(std::string_view utf8); // ASCII and the accented letters of Latin-1 (é->É)
std::string LowerCase(std::string_view utf8);
bool SameText(std::string_view a, std::string_view b); // equal ignoring case as above

// ----- trimming and search -------------------------------------------------------------------------------------

std::string Trim(std::string_view s);          // drops blanks and control characters (<= ' ') at both ends
std::string_view TrimView(std::string_view s); // the same, as a view into the text
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
bool StartsText(std::string_view prefix, std::string_view s); // case-insensitive
bool EndsText(std::string_view suffix, std::string_view s);
// Replaces every occurrence of from (none when from is empty); ignoreCase compares as SameText.
std::string StringReplace(std::string_view s, std::string_view from, std::string_view to, bool ignoreCase = false);

// ----- Base64 and hexadecimal ----------------------------------------------------------------------------------

std::string EncodeBase64(std::string_view bytes); // RFC 4648 alphabet with "=" padding, no line breaks
// Line breaks and blanks are skipped; any other character outside the alphabet gives std::nullopt.
std::optional<std::string> DecodeBase64(std::string_view text);
std::string BinToHex(std::string_view bytes, bool upper = true);
std::optional<std::string> HexToBin(std::string_view hex); // even count of hex digits, either case

// ----- code pages ----------------------------------------------------------------------------------------------

bool IsUTF8(std::string_view s); // well-formed UTF-8 (plain ASCII included)
std::string CP1252ToUTF8(std::string_view bytes);
std::string Latin1ToUTF8(std::string_view bytes);
// Characters without a place in the code page become `substituto` ("?"; '\0' drops them); ill-formed input bytes
// are taken as Windows-1252.
std::string UTF8ToCP1252(std::string_view utf8, char substituto = '?');
std::string UTF8ToLatin1(std::string_view utf8, char substituto = '?');

// ----- XML text ------------------------------------------------------------------------------------------------

// Text between the first `inicio` and the next `fim` after it; "" when either is missing. With
// incluiInicioFim the two markers are part of the result.
std::string RetornarConteudoEntre(std::string_view texto, std::string_view inicio, std::string_view fim,
                                  bool incluiInicioFim = false);
// Content of the first element named tag ("<tag>" or "<tag attr...>" up to "</tag>"); "" when absent.
std::string LerTagXML(std::string_view xml, std::string_view tag);
// Removes a leading "<?xml ... ?>" declaration (and blanks before it).
std::string RemoverDeclaracaoXML(std::string_view xml);

// ----- string lists --------------------------------------------------------------------------------------------

std::vector<std::string> Split(std::string_view s, char delim); // "" gives one empty item
std::string Join(const std::vector<std::string> &items, std::string_view delim);

// An ordered list of lines, in the manner of the string lists the ported units use.
class TStringList
{
public:
    size_t Count() const { return fItems.size(); }
    void Add(std::string s) { fItems.push_back(std::move(s)); }
    void Insert(size_t index, std::string s);
    void Delete(size_t index);
    void Clear() { fItems.clear(); }
    const std::string &Strings(size_t index) const;
    void setStrings(size_t index, std::string s);
    const std::string &operator[](size_t index) const { return Strings(index); }
    // -1 when absent; IndexOf compares whole lines case-insensitively (the list is never sorted for it).
    int IndexOf(std::string_view s) const;
    int IndexOfName(std::string_view name) const;
    std::string Names(size_t index) const;
    // Value of the first "name=value" line with that name (case-insensitive), "" when absent.
    std::string Values(std::string_view name) const;
    void setValues(std::string_view name, std::string_view value); // "" removes the line
    // Lines joined by "\r\n" with a trailing line break after the last one.
    std::string Text() const;
    // Splits at CR LF, LF or CR; a final line break adds no empty line.
    void setText(std::string_view text);
    void Sort(); // case-insensitive
    const std::vector<std::string> &items() const { return fItems; }
    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }

private:
    std::vector<std::string> fItems;
};

// ----- files ---------------------------------------------------------------------------------------------------

std::optional<std::string> LoadFileToString(const std::string &path);
bool WriteStringToFile(const std::string &path, std::string_view data); // replaces the file
// The folder with one "/" at its end, to put a name after; an empty folder (the working one) stays empty.
std::string PathWithSlash(std::string path);

// ----- owned object list ---------------------------------------------------------------------------------------

// Owns its items: Clear, Delete and setItems free what they remove. Items() outside 0..Count()-1 raises
// std::out_of_range.
template <class T>
class TZOVaObjectList
{
public:
    TZOVaObjectList() = default;
    TZOVaObjectList(TZOVaObjectList &&) noexcept = default;
    TZOVaObjectList &operator=(TZOVaObjectList &&) noexcept = default;
    virtual ~TZOVaObjectList() = default;

    // Creates an item with its default constructor, appends it and returns it.
    T &New() { return Add(std::make_unique<T>()); }
    T &Add() { return New(); }
    T &Add(std::unique_ptr<T> item)
    {
        fItems.push_back(std::move(item));
        return *fItems.back();
    }
    T &Insert(size_t index, std::unique_ptr<T> item)
    {
        if (index > fItems.size())
            outOfRange();
        return **fItems.insert(fItems.begin() + std::ptrdiff_t(index), std::move(item));
    }
    T &Items(size_t index) const
    {
        if (index >= fItems.size())
            outOfRange();
        return *fItems[index];
    }
    T &operator[](size_t index) const { return Items(index); }
    // Puts item at index and frees the item that was there.
    void setItems(size_t index, std::unique_ptr<T> item)
    {
        if (index >= fItems.size())
            outOfRange();
        fItems[index] = std::move(item);
    }
    size_t Count() const { return fItems.size(); }
    bool empty() const { return fItems.empty(); }
    void Delete(size_t index)
    {
        if (index >= fItems.size())
            outOfRange();
        fItems.erase(fItems.begin() + std::ptrdiff_t(index));
    }
    void Clear() { fItems.clear(); }
    // -1 when the object is not in the list.
    int IndexOf(const T *item) const
    {
        for (size_t i = 0; i < fItems.size(); ++i)
            if (fItems[i].get() == item)
                return int(i);
        return -1;
    }
    // Stable sort of the items by a comparison of two items.
    template <class Less>
    void Sort(Less less)
    {
        std::stable_sort(fItems.begin(), fItems.end(),
                         [&](const std::unique_ptr<T> &a, const std::unique_ptr<T> &b) { return less(*a, *b); });
    }
    // Takes the item out of the list without freeing it.
    std::unique_ptr<T> Extract(size_t index)
    {
        if (index >= fItems.size())
            outOfRange();
        auto p = std::move(fItems[index]);
        fItems.erase(fItems.begin() + std::ptrdiff_t(index));
        return p;
    }

    // Iteration yields T& so that range-for reads like the lists of the model.
    class iterator
    {
    public:
        using Base = typename std::vector<std::unique_ptr<T>>::const_iterator;
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T *;
        using reference = T &;
        iterator() = default;
        explicit iterator(Base it) : fIt(it) {}
        T &operator*() const { return **fIt; }
        T *operator->() const { return fIt->get(); }
        iterator &operator++()
        {
            ++fIt;
            return *this;
        }
        iterator operator++(int)
        {
            iterator old = *this;
            ++fIt;
            return old;
        }
        bool operator==(const iterator &o) const { return fIt == o.fIt; }

    private:
        Base fIt{};
    };
    iterator begin() const { return iterator(fItems.cbegin()); }
    iterator end() const { return iterator(fItems.cend()); }

private:
    [[noreturn]] static void outOfRange() { throw std::out_of_range("Índice fora dos limites"); }
    std::vector<std::unique_ptr<T>> fItems;
};
