/*
 * Turns the bytes of the notes file into a list of lines and back. Parse keeps each line either as
 * a note or verbatim, so Bytes can rebuild the file in its order with hand-made lines intact. Find
 * and Set work on the note lines and stop at the first match. count_ must follow every note added
 * or erased, since the limit on saving is checked against it.
 */
#include "notes/NotesText.h"

#include "model/ListingAddress.h"
#include "notes/NoteField.h"

namespace tallyhawk {

const char* const kNotesHeader = "kind\tname or address\twatched\tnote";

namespace {

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (true) {
        const std::size_t tab = line.find('\t', at);
        // For the last field tab is npos; the length is then far too large and substr cuts it at
        // the end of the line. "a\t" gives two fields, the second one empty.
        fields.push_back(line.substr(at, tab - at));
        if (tab == std::string_view::npos) {
            return fields;
        }
        at = tab + 1;
    }
}

std::optional<NoteKind> KindOf(std::string_view word) {
    if (word == "name") {
        return NoteKind::Name;
    }
    if (word == "address") {
        return NoteKind::Address;
    }
    return std::nullopt;
}

bool Ignorable(std::string_view line) {
    return line.empty() || line == "\r" || line.front() == '#';
}

}  // namespace

std::string NoteLine(const Note& note) {
    return std::string(note.Kind == NoteKind::Name ? "name" : "address") + '\t' +
           EscapeNoteField(note.Key) + '\t' + (note.Watched ? "yes" : "no") + '\t' +
           EscapeNoteField(note.Text);
}

std::optional<Note> ParseNoteLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    const std::vector<std::string_view> fields = Fields(line);
    // Tabs inside a key or text are escaped, so a note has exactly three raw ones. A raw tab typed
    // into the text makes five fields and the line is kept as unreadable.
    if (fields.size() != 4) {
        return std::nullopt;
    }
    const std::optional<NoteKind> kind = KindOf(fields[0]);
    std::optional<std::string> key = UnescapeNoteField(fields[1]);
    std::optional<std::string> text = UnescapeNoteField(fields[3]);
    if (!kind || !key || key->empty() || !text || (fields[2] != "yes" && fields[2] != "no")) {
        return std::nullopt;
    }
    if (*kind == NoteKind::Address && ListingIpv4(*key) != *key) {
        return std::nullopt;
    }
    return Note{*kind, std::move(*key), fields[2] == "yes", std::move(*text)};
}

NotesText NotesText::Parse(std::string_view bytes) {
    // The count cannot exceed this limit, so there is always a value to dereference.
    return *Parse(bytes, std::numeric_limits<std::size_t>::max());
}

std::optional<NotesText> NotesText::Parse(std::string_view bytes, std::size_t mostNotes) {
    NotesText text;
    std::size_t at = 0;
    int number = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find('\n', at);
        const std::string_view line = bytes.substr(at, end - at);
        // A last line without a line break ends the loop here; without this case npos + 1 would
        // wrap to 0 and parsing would start over.
        at = end == std::string_view::npos ? bytes.size() : end + 1;
        ++number;
        std::optional<Note> note = ParseNoteLine(line);
        const std::string_view bare =
            !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
        const bool header = bare == kNotesHeader;
        text.header_ = text.header_ || header;
        // Only the first line decides the line ends for the notes that Bytes writes.
        text.crlf_ = number == 1 ? !line.empty() && line.back() == '\r' : text.crlf_;
        if (!note && !header && !Ignorable(line)) {
            text.unreadable_.push_back(number);
        }
        if (note && ++text.count_ > mostNotes) {
            return std::nullopt;
        }
        // Copied, because line only points into bytes, which the NotesText may outlive. A CR at
        // its end stays in the copy.
        std::string verbatim = note ? std::string() : std::string(line);
        text.lines_.push_back({std::move(note), std::move(verbatim)});
    }
    return text;
}

LineTally NotesText::UnreadableLines() const {
    LineTally tally;
    for (const int number : unreadable_) {
        tally.Add(number);
    }
    return tally;
}

std::string NotesText::Bytes() const {
    const std::string end = crlf_ ? "\r\n" : "\n";
    std::string bytes = header_ ? std::string() : kNotesHeader + end;
    for (const Line& line : lines_) {
        // A verbatim line still has its own CR if it had one, so it gets a bare LF; adding end
        // would double the CR in a CR LF file. A note line is written anew and needs the full end.
        bytes += line.note ? NoteLine(*line.note) + end : line.verbatim + '\n';
    }
    return bytes;
}

std::vector<Note> NotesText::Notes() const {
    std::vector<Note> notes;
    for (const Line& line : lines_) {
        if (line.note) {
            notes.push_back(*line.note);
        }
    }
    return notes;
}

std::optional<Note> NotesText::Find(NoteKind kind, std::string_view key) const {
    for (const Line& line : lines_) {
        if (line.note && Matches(*line.note, kind, key)) {
            return line.note;
        }
    }
    return std::nullopt;
}

void NotesText::Set(const Note& note) {
    const bool keep = note.Watched || !note.Text.empty();
    for (auto it = lines_.begin(); it != lines_.end(); ++it) {
        if (it->note && Matches(*it->note, note.Kind, note.Key)) {
            if (keep) {
                // Copied first, since the assignment below overwrites the whole note, key
                // included.
                const std::string key = it->note->Key;  // as the admin first wrote it
                it->note = note;
                it->note->Key = key;
            } else {
                lines_.erase(it);
                --count_;
            }
            // Leaving at once is required after erase, which makes the iterator invalid.
            return;
        }
    }
    if (keep) {
        lines_.push_back({note, {}});
        ++count_;
    }
}

}  // namespace tallyhawk
