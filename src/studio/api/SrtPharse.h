#pragma once
// Cuts an SRT subtitle text into blocks. A block is a dictionary of texts:
//   "index"        the number line as it stood in the file
//   "beginTime"    start in seconds, "%f" (single precision)
//   "endTime"      end in seconds
//   "timeString"   the whole time line
//   "contentLine1" the first text line, "contentLine2" the second,
//   "contentLine3" the last of any later text lines
// A key is absent when the block had no such line.
#include <map>
#include <string>
#include <vector>

using SrtBlock = std::map<std::string, std::string>;

class SrtPharse {
public:
    // Blocks in file order. A number line starts a block where a time line follows it (or
    // where it stands alone after a blank line); a text line holding only a number belongs to
    // its block. Only a block with a readable time line is a sentence: lines before the first
    // block, a block without a time line and one whose time line cannot be read are dropped
    // (and logged), rather than given a made-up time.
    static std::vector<SrtBlock> pharseSrtString(const std::string& text);
};
