#pragma once
// The content of players.notes: UTF-8, one note a line under a header line,
//   kind<TAB>name or address<TAB>watched<TAB>note
//   name<TAB>Rusty<TAB>yes<TAB>teamkills
//   address<TAB>192.0.2.14<TAB>no<TAB>shared flat, see Rusty
// kind is "name" or "address", watched "yes" or "no"; name and note are escaped as the players
// log escapes its fields (\\ \t \r \n \xNN). Every other line (the header, comments, lines
// made by hand that cannot be read) is kept byte for byte where it was.
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/LineTally.h"
#include "notes/Note.h"

namespace tallyhawk {

extern const char* const kNotesHeader;

class NotesText {
  public:
    static NotesText Parse(std::string_view bytes);
    // Nothing once the text holds more than mostNotes notes; the rest is not looked at.
    static std::optional<NotesText> Parse(std::string_view bytes, std::size_t mostNotes);
    // The file's bytes: the lines in their order, each ending as the first line did (LF when
    // new); a header first when the text had none.
    std::string Bytes() const;

    std::vector<Note> Notes() const;
    // Numbers (from 1) of the lines that are neither a note, the header, a comment nor blank.
    const std::vector<int>& Unreadable() const { return unreadable_; }
    LineTally UnreadableLines() const;
    std::size_t Count() const { return count_; }  // of notes

    // The first note on the name or the address.
    std::optional<Note> Find(NoteKind kind, std::string_view key) const;
    // Puts the note in place of the first one on its key (which keeps its spelling), or at the
    // end; an empty note that is not watched takes the old one away.
    void Set(const Note& note);

  private:
    struct Line {
        std::optional<Note> note;
        std::string verbatim;  // when it is not a note
    };
    std::vector<Line> lines_;
    std::vector<int> unreadable_;
    std::size_t count_ = 0;
    bool header_ = false;
    bool crlf_ = false;  // a file made on Windows keeps its CR LF line ends
};

// One note as its line, without the line break; and back, nothing when it is not one.
std::string NoteLine(const Note& note);
std::optional<Note> ParseNoteLine(std::string_view line);

}  // namespace tallyhawk
