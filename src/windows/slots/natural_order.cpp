// SPDX-License-Identifier: MIT
#include "windows/slots/natural_order.hpp"

namespace morvane::ui {
namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

int sign(qsizetype value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

}  // namespace

int naturalCompare(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    int tieBreak = 0;  // the first difference that does not decide on its own
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Leading zeros are skipped first, so "007" and "7" compare as the same number and the
            // zeros only break a tie.
            const qsizetype startA = i, startB = j;
            while (i < a.size() && a[i] == u'0') ++i;
            while (j < b.size() && b[j] == u'0') ++j;
            const qsizetype digitsA = i, digitsB = j;
            while (i < a.size() && isDigit(a[i])) ++i;
            while (j < b.size() && isDigit(b[j])) ++j;
            // More digits after the leading zeros: the larger number.
            if (const qsizetype longer = (i - digitsA) - (j - digitsB); longer != 0)
                return sign(longer);
            // Runs of equal length compare digit by digit, which for equal length is their numeric
            // order.
            if (const int order = QStringView(a)
                                      .sliced(digitsA, i - digitsA)
                                      .compare(QStringView(b).sliced(digitsB, j - digitsB));
                order != 0)
                return order;
            // "02" against "2": one leading zero against none sets the tie break to 1, used only
            // if nothing later differs.
            if (tieBreak == 0) tieBreak = sign((digitsA - startA) - (digitsB - startB));
            continue;
        }
        const QChar x = a[i].toCaseFolded(), y = b[j].toCaseFolded();
        if (x != y) return x < y ? -1 : 1;
        // Only the first case difference is kept: "Castle" against "castle" gives -1 from 'C'
        // before 'c'.
        if (tieBreak == 0 && a[i] != b[j]) tieBreak = a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    // When one name runs out first, it comes first, ahead of any tie break: "a" before "A1".
    if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;  // the shorter first
    return tieBreak;
}

}  // namespace morvane::ui
