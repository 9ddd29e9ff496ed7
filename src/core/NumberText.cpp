// Thousands separators by language.
#include "core/NumberText.h"

namespace farm {

std::string numberText(long long value, bool vietnamese) {
    const bool negative = value < 0;
    // Digits of the magnitude, built without negating (the lowest value has no positive twin).
    std::string digits;
    do {
        const long long d = value % 10;
        digits.insert(digits.begin(), static_cast<char>('0' + (d < 0 ? -d : d)));
        value /= 10;
    } while (value != 0);
    const char sep = vietnamese ? '.' : ',';
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

} // namespace farm
