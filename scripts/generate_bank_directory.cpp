// Writes the C++ table of the German bank-code directory from the Bundesbank's bank-code file.
//
// Usage: generate_bank_directory <blz_yyyymmdd.txt> <output.cpp>
//
// The file has one fixed-width row per bank office: bank code 1-8, main-office flag 9, name
// 10-67, postcode 68-72, place 73-107, short name 108-134, PAN 135-139, BIC 140-150, check-digit
// method 151-152, record number 153-158, then change marks. The Bundesbank writes it in
// ISO 8859-1; a copy converted to UTF-8 is read as well. Rows without a BIC, and lines that
// are no rows, are left out.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Continuation bytes after a UTF-8 lead byte; -1 for a byte that cannot lead.
int utf8Extra(unsigned char c)
{
    if (c < 0x80)
        return 0;
    if ((c & 0xE0) == 0xC0)
        return 1;
    if ((c & 0xF0) == 0xE0)
        return 2;
    if ((c & 0xF8) == 0xF0)
        return 3;
    return -1;
}

bool isValidUtf8(const std::string& bytes)
{
    for (size_t i = 0; i < bytes.size();) {
        const int extra = utf8Extra(static_cast<unsigned char>(bytes[i]));
        if (extra < 0 || i + extra >= bytes.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

std::u32string decode(const std::string& bytes, bool utf8)
{
    std::u32string text;
    for (size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (!utf8 || c < 0x80) {
            text += char32_t(c);
            ++i;
            continue;
        }
        const int extra = utf8Extra(c);
        char32_t cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        text += cp;
        i += extra + 1;
    }
    return text;
}

// Columns are 1-based and inclusive, as the file's description counts them; blanks trimmed.
std::u32string field(const std::u32string& row, size_t first, size_t last)
{
    if (row.size() < first)
        return {};
    std::u32string value = row.substr(first - 1, last - first + 1);
    const auto begin = value.find_first_not_of(U' ');
    if (begin == std::u32string::npos)
        return {};
    return value.substr(begin, value.find_last_not_of(U' ') - begin + 1);
}

// A C++ string literal of the UTF-8 bytes; non-ASCII bytes as octal escapes, which end after
// three digits and so never swallow a following character.
std::string literal(const std::u32string& value)
{
    std::string out = "\"";
    auto put = [&](unsigned char byte) {
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += char(byte);
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
        } else {
            out += char(byte);
        }
    };
    for (const char32_t cp : value) {
        if (cp < 0x80) {
            put(cp);
        } else if (cp < 0x800) {
            put(0xC0 | (cp >> 6));
            put(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            put(0xE0 | (cp >> 12));
            put(0x80 | ((cp >> 6) & 0x3F));
            put(0x80 | (cp & 0x3F));
        } else {
            put(0xF0 | (cp >> 18));
            put(0x80 | ((cp >> 12) & 0x3F));
            put(0x80 | ((cp >> 6) & 0x3F));
            put(0x80 | (cp & 0x3F));
        }
    }
    return out + "\"";
}

// The digits of a field as a number; -1 when the field is empty or holds anything else.
long number(const std::u32string& digits)
{
    if (digits.empty())
        return -1;
    long value = 0;
    for (const char32_t c : digits) {
        if (c < U'0' || c > U'9')
            return -1;
        value = value * 10 + long(c - U'0');
    }
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: generate_bank_directory <blz file> <output.cpp>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string bytes = buffer.str();
    const std::u32string text = decode(bytes, isValidUtf8(bytes));

    std::ostringstream rows;
    int count = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos)
            end = text.size();
        std::u32string row = text.substr(start, end - start);
        start = end + 1;
        if (!row.empty() && row.back() == U'\r')
            row.pop_back();
        const std::u32string bankCode = field(row, 1, 8);
        const std::u32string bic = field(row, 140, 150);
        const long recordNo = number(field(row, 153, 158));
        if (bankCode.size() != 8 || number(bankCode) < 0 || bic.empty() || recordNo < 0)
            continue;
        rows << "    {" << literal(bankCode) << ", " << literal(bic) << ", "
             << literal(field(row, 151, 152)) << ", " << literal(field(row, 108, 134)) << ", "
             << recordNo << "},\n";
        ++count;
    }
    if (count == 0) {
        std::cerr << argv[1] << " holds no bank code with a BIC\n";
        return 1;
    }

    std::ofstream out(argv[2], std::ios::binary);
    out << "// Generated from " << argv[1] << " when the program is built; do not edit.\n\n"
        << "#include \"base/banking/bank_directory.h\"\n\n"
        << "namespace {\n\nconst QuyBankDirectoryEntry rows[] = {\n"
        << rows.str() << "};\n\n} // namespace\n\n"
        << "std::span<const QuyBankDirectoryEntry> QuyBankDirectory()\n{\n    return rows;\n}\n";
    return out ? 0 : 1;
}
