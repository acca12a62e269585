#include "platform/ui/kit/WebTableLayout.h"

#include <algorithm>
#include <numeric>

namespace WebTable {

Widths columnWidths(const std::vector<Cell>& cells, int columnCount, double available, bool fixed) {
    Widths out;
    if (columnCount <= 0) return out;
    const auto n = static_cast<std::size_t>(columnCount);
    available = std::max(0.0, available);
    std::vector<double> minimum(n, 0), maximum(n, 0), asked(n, 0);
    std::vector<bool> set(n, false);
    auto sum = [](const std::vector<double>& v, std::size_t from, std::size_t to) {
        return std::accumulate(v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(to), 0.0);
    };
    // Cells of one column first; then cells over several columns widen the columns they cover
    // by what they lack, shared evenly.
    std::vector<const Cell*> order;
    for (const auto& c : cells)
        if (c.column >= 0 && c.column < columnCount && c.span >= 1) order.push_back(&c);
    std::stable_sort(order.begin(), order.end(), [](const Cell* a, const Cell* b) { return a->span < b->span; });
    for (const Cell* c : order) {
        const std::size_t from = static_cast<std::size_t>(c->column);
        const std::size_t to = std::min(n, from + static_cast<std::size_t>(c->span));
        double wanted = 0;
        if (c->width) wanted = c->width->unit == WebStyle::Length::Unit::Percent ? c->width->value / 100 * available : c->width->value;
        double cellMax = std::max(c->max, c->min);
        if (c->width) cellMax = std::max(c->min, wanted);
        if (to - from == 1) {
            minimum[from] = std::max(minimum[from], c->min);
            maximum[from] = std::max(maximum[from], cellMax);
            if (c->width) {
                asked[from] = std::max(asked[from], wanted);
                set[from] = true;
            }
            continue;
        }
        const double share = static_cast<double>(to - from);
        if (double lack = c->min - sum(minimum, from, to); lack > 0)
            for (std::size_t k = from; k < to; ++k) minimum[k] += lack / share;
        if (double lack = cellMax - sum(maximum, from, to); lack > 0)
            for (std::size_t k = from; k < to; ++k) maximum[k] += lack / share;
    }
    for (std::size_t k = 0; k < n; ++k) {
        if (set[k]) maximum[k] = std::max(minimum[k], asked[k]);
        maximum[k] = std::max(maximum[k], minimum[k]);
    }
    const double sumMin = sum(minimum, 0, n), sumMax = sum(maximum, 0, n);
    out.min = sumMin;
    out.max = sumMax;
    double width = fixed ? available : std::min(available, sumMax);
    out.columns.assign(n, 0);
    if (width >= sumMax) {
        // Room to spare: the columns that asked for no width share it by their width.
        double spare = width - sumMax;
        std::vector<std::size_t> open;
        for (std::size_t k = 0; k < n; ++k)
            if (!set[k]) open.push_back(k);
        if (open.empty())
            for (std::size_t k = 0; k < n; ++k) open.push_back(k);
        double base = 0;
        for (std::size_t k : open) base += maximum[k];
        for (std::size_t k = 0; k < n; ++k) out.columns[k] = maximum[k];
        for (std::size_t k : open) out.columns[k] += base > 0 ? spare * maximum[k] / base : spare / static_cast<double>(open.size());
    } else if (width >= sumMin && sumMax > sumMin) {
        const double f = (width - sumMin) / (sumMax - sumMin);
        for (std::size_t k = 0; k < n; ++k) out.columns[k] = minimum[k] + (maximum[k] - minimum[k]) * f;
    } else {
        for (std::size_t k = 0; k < n; ++k)
            out.columns[k] = sumMin > 0 ? minimum[k] * width / sumMin : width / static_cast<double>(n);
    }
    out.table = sum(out.columns, 0, n);
    return out;
}

}  // namespace WebTable
