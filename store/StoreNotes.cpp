/*
 * Reads and writes notes and watch flags in two PostgreSQL tables over the one connection the
 * object owns. Each statement goes through Run, which turns a lost connection or a refusal into
 * NotesError, so the other methods deal only with good results. Changes are inserted as new rows,
 * and the current state is whatever row is newest by time, then by id. Rows are matched on kind
 * and folded subject, so reads and writes must fold a key the same way to meet.
 */
#include "store/StoreNotes.h"

#include <utility>

#include "history/Fold.h"
#include "model/ListingAddress.h"

namespace tallyhawk {

namespace {

// PostgreSQL's SQLSTATE for insufficient privilege; Run compares the result's state with it.
constexpr const char* kDenied = "42501";

// These words are both stored and searched for, and Watch turns "name" back into NoteKind::Name; a
// change here would cut off the rows already stored.
const char* KindText(NoteKind kind) {
    return kind == NoteKind::Name ? "name" : "address";
}

std::string Subject(NoteKind kind, const std::string& key) {
    return kind == NoteKind::Name ? key : ListingIpv4(key);
}

// The latest flag of each subject, and the newest note beside it.
constexpr const char* kWatched = R"sql(
SELECT w.subject_kind, w.subject, coalesce(n.body, '')
FROM (SELECT DISTINCT ON (subject_kind, folded_subject) subject_kind, subject, folded_subject,
             watched
      FROM tallyhawk.watch ORDER BY subject_kind, folded_subject, at DESC, id DESC) w
LEFT JOIN LATERAL (SELECT body FROM tallyhawk.notes n
                   WHERE n.subject_kind = w.subject_kind AND n.folded_subject = w.folded_subject
                   ORDER BY at DESC, id DESC LIMIT 1) n ON true
WHERE w.watched)sql";

// Two scalar subqueries always make exactly one row, with null where a subject has no flag or no
// note, so Find can read row 0 without counting rows.
constexpr const char* kFind = R"sql(
SELECT (SELECT watched FROM tallyhawk.watch WHERE subject_kind = $1 AND folded_subject = $2
        ORDER BY at DESC, id DESC LIMIT 1),
       (SELECT body FROM tallyhawk.notes WHERE subject_kind = $1 AND folded_subject = $2
        ORDER BY at DESC, id DESC LIMIT 1))sql";

constexpr const char* kThread = R"sql(
SELECT author, to_char(at AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS"Z"'), body
FROM tallyhawk.notes WHERE subject_kind = $1 AND folded_subject = $2 ORDER BY at, id)sql";

// Neither the author nor the time is passed; both are left to the database, and kThread reads them
// back.
constexpr const char* kAddNote =
    "INSERT INTO tallyhawk.notes (subject_kind, subject, folded_subject, body) "
    "VALUES ($1, $2, $3, $4)";
constexpr const char* kSetWatched =
    "INSERT INTO tallyhawk.watch (subject_kind, subject, folded_subject, watched) "
    "VALUES ($1, $2, $3, $4)";

}  // namespace

std::string FoldedSubject(NoteKind kind, const std::string& key) {
    return kind == NoteKind::Name ? FoldForSearch(key) : ListingIpv4(key);
}

StoreNotes::StoreNotes(PgConnection conn) : conn_(std::move(conn)) {}

PgResult StoreNotes::Run(const std::string& what, const char* sql,
                         const std::vector<PgParam>& params) {
    if (!conn_.Ok()) {
        throw NotesError("The store cannot be reached: " + conn_.Error());
    }
    PgResult result = conn_.Exec(sql, params);
    if (result.Ok()) {
        return result;
    }
    // Only a missing privilege gets wording of its own; other refusals carry the server's message.
    // The caller's words complete the sentence, as in "The store refused the note: your role may
    // only read."
    if (result.State() == kDenied) {
        throw NotesError("The store refused " + what + ": your role may only read.");
    }
    throw NotesError("The store refused " + what + ": " + result.Error());
}

std::optional<Note> StoreNotes::Find(NoteKind kind, const std::string& key) {
    const PgResult found =
        Run("to show the note", kFind, {KindText(kind), FoldedSubject(kind, key)});
    // Both null means the subject was never noted nor flagged. Either one alone is enough for a
    // Note.
    if (found.IsNull(0, 0) && found.IsNull(0, 1)) {
        return std::nullopt;
    }
    // PostgreSQL writes a true boolean as "t" in text form, and a null flag counts as not watched.
    return Note{kind, Subject(kind, key), !found.IsNull(0, 0) && found.Text(0, 0) == "t",
                found.Text(0, 1)};
}

std::vector<NoteEntry> StoreNotes::Thread(NoteKind kind, const std::string& key) {
    const PgResult rows =
        Run("to show the notes", kThread, {KindText(kind), FoldedSubject(kind, key)});
    std::vector<NoteEntry> thread;
    for (int row = 0; row < rows.Rows(); ++row) {
        thread.push_back({rows.Text(row, 0), rows.Text(row, 1), rows.Text(row, 2)});
    }
    return thread;
}

void StoreNotes::AddNote(NoteKind kind, const std::string& key, const std::string& text) {
    Run("the note", kAddNote, {KindText(kind), Subject(kind, key), FoldedSubject(kind, key), text});
}

void StoreNotes::SetWatched(NoteKind kind, const std::string& key, bool watched) {
    Run("the watch flag", kSetWatched,
        {KindText(kind), Subject(kind, key), FoldedSubject(kind, key),
         std::string(watched ? "true" : "false")});
}

bool StoreNotes::SaveEdited(const std::optional<Note>& opened, const Note& mine,
                            const AskNoteChoice&) {
    const std::string openedText = opened ? opened->Text : std::string();
    // An emptied box adds nothing, so the newest stored note stays the current one.
    if (!mine.Text.empty() && mine.Text != openedText) {
        AddNote(mine.Kind, mine.Key, mine.Text);
    }
    // Only a flag the admin changed in the box: another's change meanwhile stands otherwise.
    if ((opened && opened->Watched) != mine.Watched) {
        SetWatched(mine.Kind, mine.Key, mine.Watched);
    }
    return true;
}

WatchNotes StoreNotes::Watch() {
    const PgResult rows = Run("to show the watch list", kWatched, {});
    std::vector<Note> notes;
    for (int row = 0; row < rows.Rows(); ++row) {
        // The query picks each subject's latest flag before it filters on it, so a subject last
        // set to false is absent and every row here is watched.
        const NoteKind kind = rows.Text(row, 0) == "name" ? NoteKind::Name : NoteKind::Address;
        notes.push_back({kind, rows.Text(row, 1), true, rows.Text(row, 2)});
    }
    return {WatchIndex(notes), {}};
}

}  // namespace tallyhawk
