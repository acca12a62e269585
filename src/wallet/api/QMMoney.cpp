#include "src/wallet/api/QMMoney.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

long long QMMoney::centsFromText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long whole = 0;
    bool digits = false;
    // Amounts beyond this are no money the wallet handles; keep reading without overflowing.
    constexpr long long kLimit = 1'000'000'000'000'000LL;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        digits = true;
        if (whole < kLimit) whole = whole * 10 + (text[i] - '0');
    }
    long long fraction = 0;   // hundredths
    bool roundUp = false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        int place = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++place) {
            digits = true;
            if (place < 2) fraction = fraction * 10 + (text[i] - '0');
            else if (place == 2) roundUp = text[i] >= '5';
        }
        for (; place < 2; ++place) fraction *= 10;
    }
    if (!digits) return 0;
    long long cents = whole * 100 + fraction + (roundUp ? 1 : 0);
    return negative ? -cents : cents;
}

long long QMMoney::centsFromYuan(double yuan) {
    if (!std::isfinite(yuan)) return 0;
    return std::llround(yuan * 100.0);
}

std::string QMMoney::textFromCents(long long cents) {
    const bool negative = cents < 0;
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(cents) : cents;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu", negative ? "-" : "", magnitude / 100, magnitude % 100);
    return buffer;
}

double QMMoney::yuanFromCents(long long cents) {
    // Through the decimal text, so the double is the one nearest to the written amount.
    return std::strtod(textFromCents(cents).c_str(), nullptr);
}
