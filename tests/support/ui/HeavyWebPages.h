#pragma once
// Large web pages of the kinds that strain a page reader and its layout, made to a size in
// bytes: one paragraph of one character, text full of "&" without ";", lists nested deeper
// than any page needs, tables of many rows and cells, paragraphs and list items never closed,
// many scripts, Chinese text, an attribute as long as the page, inline and block elements
// opened and never closed, many small elements, and a style sheet of very long selectors and
// values. The tests bound what the web
// view does with them and the benchmarks time it.
#include <cstddef>
#include <string>
#include <vector>

namespace HeavyWebPages {

struct Kind {
    const char* name;
    std::string (*make)(std::size_t bytes);
};

// Pieces made by `piece(k)` for k = 0, 1, ... until the page (with `head` and `tail`) is `bytes`
// long. The pieces carry their number, so no two paragraphs, cells or items read the same.
template <class Piece>
std::string repeated(const std::string& head, Piece piece, const std::string& tail, std::size_t bytes) {
    std::string html = head;
    html.reserve(bytes + 64);
    for (std::size_t k = 0;; ++k) {
        std::string next = piece(k);
        if (html.size() + next.size() + tail.size() > bytes) break;
        html += next;
    }
    return html + tail;
}

inline std::string oneParagraph(std::size_t bytes) {
    return repeated("<p>", [](std::size_t) { return std::string(4096, 'a'); }, "</p>", bytes);
}
inline std::string ampersands(std::size_t bytes) {
    return repeated("<p>", [](std::size_t k) { return "Tom &amp Jerry & co " + std::to_string(k) + " &lt x &#12 "; }, "</p>", bytes);
}
inline std::string deepLists(std::size_t bytes) {
    return repeated("", [](std::size_t k) { return "<ul><li>" + std::to_string(k); }, "", bytes);
}
inline std::string tableRows(std::size_t bytes) {
    return repeated("<table>", [](std::size_t k) { return "<tr><td>" + std::to_string(k) + "</td><td>abc</td></tr>"; }, "</table>", bytes);
}
inline std::string tableCells(std::size_t bytes) {
    return repeated("<table><tr>", [](std::size_t k) { return "<td>" + std::to_string(k) + "</td>"; }, "</tr></table>", bytes);
}
inline std::string openParagraphs(std::size_t bytes) {
    return repeated("", [](std::size_t k) { return "<p>some text " + std::to_string(k) + " "; }, "", bytes);
}
inline std::string openItems(std::size_t bytes) {
    return repeated("<ul>", [](std::size_t k) { return "<li>item " + std::to_string(k) + " "; }, "</ul>", bytes);
}
inline std::string scripts(std::size_t bytes) {
    return repeated("", [](std::size_t k) { return "<p>" + std::to_string(k) + "</p><script>var a = " + std::to_string(k) + ";</script>"; }, "", bytes);
}
inline std::string chinese(std::size_t bytes) {
    static const char* const words[] = {"中文", "的", "段落", "，", "英语", "配音", "练习", "。"};
    return repeated("<p>", [](std::size_t k) { return std::string(words[k % 8]) + words[(k / 8) % 8]; }, "</p>", bytes);
}
inline std::string longAttribute(std::size_t bytes) {
    return repeated("<div title=\"", [](std::size_t) { return std::string(4096, 'v'); }, "\">shown</div>", bytes);
}

inline std::string openInline(std::size_t bytes) {
    return repeated("", [](std::size_t k) { return "<b>bold " + std::to_string(k) + " <i>slanted <span>"; }, "", bytes);
}
inline std::string nestedDivs(std::size_t bytes) {
    return repeated("", [](std::size_t k) { return "<div class=\"box\">" + std::to_string(k); }, "", bytes);
}
inline std::string smallElements(std::size_t bytes) {
    return repeated("<div>", [](std::size_t k) { return "<p>" + std::to_string(k % 10) + "</p><i>" + std::to_string(k % 7) + "</i>"; },
                    "</div>", bytes);
}
inline std::string openLinks(std::size_t bytes) {
    return repeated("", [](std::size_t k) { return "<a href=\"/page/" + std::to_string(k) + "\">link " + std::to_string(k) + " "; }, "", bytes);
}
// One rule naming the paragraph among ever more selectors, with values of ever more words,
// then a few paragraphs it styles.
inline std::string styleSheet(std::size_t bytes) {
    const std::size_t sheet = bytes > 256 ? bytes - 256 : bytes;
    std::string css = repeated("<style>p", [](std::size_t k) { return ", .c" + std::to_string(k) + " em"; }, "", sheet / 2);
    css += "{color: red; margin: ";
    for (std::size_t k = 0; css.size() + 16 < sheet; ++k) css += std::to_string(k % 9) + "px ";
    css += "; font-weight: bold}</style>";
    return repeated(css, [](std::size_t k) { return "<p>styled " + std::to_string(k) + "</p>"; }, "", bytes);
}

// Every kind, by name (the small elements and open links aside: the benchmark and the test of what
// a page holds add them).
inline const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all{{"one paragraph", oneParagraph}, {"ampersands", ampersands},   {"deep lists", deepLists},
                                       {"table rows", tableRows},       {"table cells", tableCells},  {"open paragraphs", openParagraphs},
                                       {"open items", openItems},       {"scripts", scripts},         {"chinese", chinese},
                                       {"long attribute", longAttribute}, {"open inline", openInline}, {"nested divs", nestedDivs},
                                       {"style sheet", styleSheet}};
    return all;
}

}  // namespace HeavyWebPages
