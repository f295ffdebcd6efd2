#pragma once
// config.cfg as bytes. Lines are found exactly as the reader finds them, and an edit touches
// only the bytes of the lines it adds or takes out: every other byte, line breaks of any kind
// and whatever follows a Ctrl-Z, stays where it was.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/CtrlZ.h"

namespace tallyhawk {

// A line ends at LF or CR LF, a CR not followed by LF is dropped, and the bytes from the first
// Ctrl-Z on do not count. An unfinished last line counts only if it holds more than CRs.
std::vector<std::string> SplitLines(std::string_view bytes);

// Where each line of SplitLines lies: from its first byte to just after its LF (or to the end of
// an unfinished last line). The spans follow each other from offset 0.
struct LineSpan {
    std::size_t begin;
    std::size_t end;
};
std::vector<LineSpan> LineSpans(std::string_view bytes);

// The new entry's text and where it goes so that the next read lists it as an entry of its
// own: before the first Ctrl-Z (or at the end), after a line break when the last line lacks
// one, and after the empty lines that an entry cut short is missing. The entry's texts must hold
// no CR, LF or Ctrl-Z.
struct Insertion {
    std::size_t at;
    std::string text;
};
Insertion EntryInsertion(std::string_view bytes, const std::vector<std::string>& entry);

// The bytes without the lines that RemoveServerLines(SplitLines(bytes), k) drops. Throws
// std::out_of_range as RemoveServerLines does.
std::string RemoveEntryBytes(std::string_view bytes, int k);

// The bytes without the entries whose empty name lines lead the file, which the next start
// would otherwise set aside as a file without a first entry.
std::string WithoutLeadingEmptyEntries(std::string bytes);

}  // namespace tallyhawk
