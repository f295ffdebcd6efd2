// The store's schema, step by step (store/Migrations.h).
#include <array>

#include "store/Migrations.h"

namespace tallyhawk {

namespace {

// The players log's events, the admins' notes and watch list and the record of their actions,
// and the three roles the clan's owner grants: readers see the history; moderators also read
// and add notes, watch flags and actions, and change or remove only their own notes; admins
// do anything. A row's author is always the role that wrote it (only the other columns may be
// given).
constexpr std::string_view kFirst = R"sql(
-- A line as the log writes it: the eleven columns, a twelfth when there is a detail.
CREATE FUNCTION tallyhawk.log_line(stamp text, server_name text, server text, kind text,
        number text, name text, team text, address text, kills text, deaths text,
        online text, detail text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN stamp || E'\t' || server_name || E'\t' || server || E'\t' || kind || E'\t' ||
        number || E'\t' || name || E'\t' || team || E'\t' || address || E'\t' || kills ||
        E'\t' || deaths || E'\t' || online || coalesce(E'\t' || detail, '');

-- A line's identity: its text and how many lines just like it came before it in the same
-- second of the same server, so a line read twice is one event and two alike are two. The
-- database is UTF-8, so the conversion cannot vary.
CREATE FUNCTION tallyhawk.line_key(line text, ordinal integer) RETURNS bytea
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN sha256(convert_to(line || E'\n' || ordinal::text, 'UTF8'));

CREATE TABLE tallyhawk.events (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    at timestamptz NOT NULL,
    stamp text NOT NULL,
    server_name text NOT NULL,
    server text NOT NULL,
    kind text NOT NULL,
    number text NOT NULL,
    name text NOT NULL,
    folded_name text NOT NULL,
    team text NOT NULL,
    address text NOT NULL,
    kills text NOT NULL,
    deaths text NOT NULL,
    online text NOT NULL,
    detail text,
    ordinal integer NOT NULL CHECK (ordinal >= 0),
    line_key bytea NOT NULL UNIQUE GENERATED ALWAYS AS (tallyhawk.line_key(
        tallyhawk.log_line(stamp, server_name, server, kind, number, name, team, address,
                           kills, deaths, online, detail), ordinal)) STORED
);
CREATE INDEX events_folded_name ON tallyhawk.events (folded_name);
CREATE INDEX events_address ON tallyhawk.events (address);
CREATE INDEX events_server_at ON tallyhawk.events (server, at);

CREATE TABLE tallyhawk.notes (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    subject_kind text NOT NULL CHECK (subject_kind IN ('name', 'address')),
    subject text NOT NULL,
    folded_subject text NOT NULL,
    body text NOT NULL,
    author text NOT NULL DEFAULT current_user,
    at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX notes_subject ON tallyhawk.notes (folded_subject, at);

CREATE TABLE tallyhawk.watch (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    subject_kind text NOT NULL CHECK (subject_kind IN ('name', 'address')),
    subject text NOT NULL,
    folded_subject text NOT NULL,
    watched boolean NOT NULL,
    author text NOT NULL DEFAULT current_user,
    at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX watch_subject ON tallyhawk.watch (folded_subject, at);

CREATE TABLE tallyhawk.actions (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    author text NOT NULL DEFAULT current_user,
    at timestamptz NOT NULL DEFAULT now(),
    server text NOT NULL,
    player text NOT NULL,
    command text NOT NULL,
    answer text NOT NULL
);
CREATE INDEX actions_server_at ON tallyhawk.actions (server, at);
CREATE INDEX actions_player ON tallyhawk.actions (player);

-- Roles belong to the cluster: another database's store may have made them already.
DO $$
DECLARE
    role text;
BEGIN
    FOREACH role IN ARRAY ARRAY['tallyhawk_reader', 'tallyhawk_moderator', 'tallyhawk_admin']
    LOOP
        BEGIN
            EXECUTE format('CREATE ROLE %I NOLOGIN', role);
        EXCEPTION WHEN duplicate_object OR unique_violation THEN
            NULL;
        END;
    END LOOP;
END
$$;
GRANT tallyhawk_reader TO tallyhawk_moderator;
GRANT tallyhawk_moderator TO tallyhawk_admin;

GRANT USAGE ON SCHEMA tallyhawk TO tallyhawk_reader;
GRANT SELECT ON tallyhawk.events, tallyhawk.schema_version TO tallyhawk_reader;
GRANT SELECT ON tallyhawk.notes, tallyhawk.watch, tallyhawk.actions TO tallyhawk_moderator;
GRANT INSERT (subject_kind, subject, folded_subject, body), UPDATE (body), DELETE
    ON tallyhawk.notes TO tallyhawk_moderator;
GRANT INSERT (subject_kind, subject, folded_subject, watched)
    ON tallyhawk.watch TO tallyhawk_moderator;
GRANT INSERT (server, player, command, answer) ON tallyhawk.actions TO tallyhawk_moderator;
GRANT INSERT ON tallyhawk.events TO tallyhawk_admin;
GRANT ALL ON tallyhawk.notes, tallyhawk.watch, tallyhawk.actions TO tallyhawk_admin;

ALTER TABLE tallyhawk.notes ENABLE ROW LEVEL SECURITY;
ALTER TABLE tallyhawk.watch ENABLE ROW LEVEL SECURITY;
ALTER TABLE tallyhawk.actions ENABLE ROW LEVEL SECURITY;
CREATE POLICY read ON tallyhawk.notes FOR SELECT TO tallyhawk_moderator USING (true);
CREATE POLICY add ON tallyhawk.notes FOR INSERT TO tallyhawk_moderator
    WITH CHECK (author = current_user);
CREATE POLICY change_own ON tallyhawk.notes FOR UPDATE TO tallyhawk_moderator
    USING (author = current_user) WITH CHECK (author = current_user);
CREATE POLICY remove_own ON tallyhawk.notes FOR DELETE TO tallyhawk_moderator
    USING (author = current_user);
CREATE POLICY read ON tallyhawk.watch FOR SELECT TO tallyhawk_moderator USING (true);
CREATE POLICY add ON tallyhawk.watch FOR INSERT TO tallyhawk_moderator
    WITH CHECK (author = current_user);
CREATE POLICY read ON tallyhawk.actions FOR SELECT TO tallyhawk_moderator USING (true);
CREATE POLICY add ON tallyhawk.actions FOR INSERT TO tallyhawk_moderator
    WITH CHECK (author = current_user);
CREATE POLICY anything ON tallyhawk.notes TO tallyhawk_admin USING (true) WITH CHECK (true);
CREATE POLICY anything ON tallyhawk.watch TO tallyhawk_admin USING (true) WITH CHECK (true);
CREATE POLICY anything ON tallyhawk.actions TO tallyhawk_admin USING (true) WITH CHECK (true);
)sql";

// The history's questions by index: a name or an address containing a text, by trigrams
// (pg_trgm, which a role with CREATE on the database may add: it is a trusted extension) over
// the names and addresses met, each once; and a server's lines before and after a given one, and
// its stretches of polling (`seen`, `gap`).
constexpr std::string_view kSecond = R"sql(
CREATE EXTENSION IF NOT EXISTS pg_trgm WITH SCHEMA tallyhawk;
CREATE TABLE tallyhawk.names (folded_name text PRIMARY KEY);
CREATE TABLE tallyhawk.addresses (address text PRIMARY KEY);
INSERT INTO tallyhawk.names SELECT DISTINCT folded_name FROM tallyhawk.events;
INSERT INTO tallyhawk.addresses
    SELECT DISTINCT address FROM tallyhawk.events WHERE address <> '';
-- It may have been added to another schema before: its operator class is looked up there.
DO $$
DECLARE
    ops text := (SELECT quote_ident(n.nspname) || '.gin_trgm_ops'
                 FROM pg_extension x JOIN pg_namespace n ON n.oid = x.extnamespace
                 WHERE x.extname = 'pg_trgm');
BEGIN
    EXECUTE format('CREATE INDEX names_trgm ON tallyhawk.names USING gin (folded_name %s)', ops);
    EXECUTE format('CREATE INDEX addresses_trgm ON tallyhawk.addresses USING gin (address %s)',
                   ops);
END
$$;
CREATE INDEX events_server_id ON tallyhawk.events (server, id);
CREATE INDEX events_server_stretch ON tallyhawk.events (server, id)
    WHERE kind IN ('seen', 'gap');
GRANT SELECT ON tallyhawk.names, tallyhawk.addresses TO tallyhawk_reader;
GRANT INSERT ON tallyhawk.names, tallyhawk.addresses TO tallyhawk_admin;
)sql";

// Every change of a note or a watch flag is told on the channel tallyhawk_notes with its subject
// ("name Rusty"), so the other admins' copies read them again at once. A notice waits for its
// transaction's commit, and its text is cut well below the channel's 8000 bytes.
constexpr std::string_view kThird = R"sql(
CREATE FUNCTION tallyhawk.notes_changed() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        PERFORM pg_notify('tallyhawk_notes', OLD.subject_kind || ' ' || left(OLD.subject, 1000));
    ELSE
        PERFORM pg_notify('tallyhawk_notes', NEW.subject_kind || ' ' || left(NEW.subject, 1000));
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER notes_changed AFTER INSERT OR UPDATE OR DELETE ON tallyhawk.notes
    FOR EACH ROW EXECUTE FUNCTION tallyhawk.notes_changed();
CREATE TRIGGER watch_changed AFTER INSERT OR UPDATE OR DELETE ON tallyhawk.watch
    FOR EACH ROW EXECUTE FUNCTION tallyhawk.notes_changed();
)sql";

constexpr std::array kSteps{Migration{1, kFirst}, Migration{2, kSecond}, Migration{3, kThird}};

}  // namespace

std::span<const Migration> StoreMigrations() {
    return kSteps;
}

}  // namespace tallyhawk
