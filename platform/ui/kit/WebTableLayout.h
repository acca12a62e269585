#pragma once
// How wide the columns of a web page's table are: each column at least as wide as the widest
// word of its cells and, when the page has room, as wide as its cells' whole lines; what is left
// of a table that asks for more width goes to the columns in proportion. A table never gets wider
// than the width it is given: when even the widest words do not fit, the columns shrink in
// proportion and their text wraps inside words.
#include "platform/ui/kit/WebStyle.h"

#include <optional>
#include <vector>

namespace WebTable {

struct Cell {
    int column = 0;           // the first column the cell takes
    int span = 1;             // how many columns it takes
    double min = 0, max = 0;  // its narrowest width (widest word) and its width without wrapping, with padding and borders
    std::optional<WebStyle::Length> width;   // the width the cell asks for, in points or percent of the table
};

struct Widths {
    std::vector<double> columns;
    double table = 0;   // the sum of the columns
    double min = 0, max = 0;   // the narrowest the columns can be together, and their width without wrapping
};

// The columns' widths for `cells` in `columnCount` columns. `available` is the most the columns
// may take together; `fixed` says the table asked for exactly that width (else it takes what
// its content needs up to `available`).
Widths columnWidths(const std::vector<Cell>& cells, int columnCount, double available, bool fixed);

}  // namespace WebTable
