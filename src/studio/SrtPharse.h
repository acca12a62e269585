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
    // Blocks in file order. Lines before the first number line are not a sentence and are
    // dropped; a block whose time line cannot be read is dropped too (and logged), rather
    // than given a made-up time.
    static std::vector<SrtBlock> pharseSrtString(const std::string& text);
};
