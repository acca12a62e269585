#pragma once
// Amounts of money as whole cents. The server and the user write amounts as decimal texts in
// yuan ("12.50", "9.99", "30"); every sum, difference and comparison the wallet makes is done
// on whole cents, so 5.50 + 20 is 25.50 and never 25.499999.
#include <string>
#include <string_view>

class QMMoney {
public:
    // The leading number of a text, read the way a number field reads it (leading spaces, a
    // sign, digits, one point, digits; anything after is ignored; no number gives 0), in whole
    // cents, a third decimal rounding half away from zero.
    static long long centsFromText(std::string_view text);
    // A double amount in yuan (a callback's or a service's value), rounded to the nearest cent.
    static long long centsFromYuan(double yuan);
    // "%.2f" of the amount: "12.50", "-3.00".
    static std::string textFromCents(long long cents);
    // The amount in yuan as the nearest double: 999 cents gives 9.99 exactly as written.
    static double yuanFromCents(long long cents);
    // Two decimal texts of the same amount ("10" and "10.00").
    static bool sameAmount(std::string_view a, std::string_view b) { return centsFromText(a) == centsFromText(b); }
};
