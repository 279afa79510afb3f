/*
 * Validates in one pass: runs of ASCII are skipped by the word, and other characters are decoded
 * so that their code point can be checked. Empty input is valid.
 */
#include "messaging/Utf8.h"

#include <QtGlobal>

#include <cstring>

namespace Utf8 {

bool isValid(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        // Plain ASCII eight bytes at a time: most of a message is.
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, sizeof word);
            // The mask tests the top bit of each byte, so byte order does not matter. On a hit p
            // stays put and the code below takes single characters.
            if (word & 0x8080808080808080ull)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int length;
        char32_t codePoint;
        // 0xC0 and 0xC1 could only begin overlong forms, so leaving them out spares length 2 the
        // check below.
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
            codePoint = lead & 0x1f;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            codePoint = lead & 0x0f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        if (end - p < length)
            return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xc0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (p[i] & 0x3f);
        }
        // For example, E0 80 AF decodes to 0x2F, which fits in one byte.
        const bool overlong
            = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
        if (overlong || (codePoint >= 0xd800 && codePoint <= 0xdfff) || codePoint > 0x10ffff)
            return false;
        p += length;
    }
    return true;
}

} // namespace Utf8
