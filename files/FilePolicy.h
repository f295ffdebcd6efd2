#pragma once
// Which files the program may open at a name, and how far it trusts what stands there.

namespace tallyhawk {

enum class FilePolicy {
    // A file the program makes itself (players.log; actions.cfg and players.notes to come):
    // never a link, dangling or not; a regular file; owned by the effective user. Made readable
    // and writable by its owner only.
    OwnFile,
    // A file the user keeps and may share (config.cfg): a link is followed only where the link
    // itself is the user's (or root's); what is opened in the end must be a regular file; it
    // may belong to another user whose permissions or access list let this user in.
    UserFile,
};

}  // namespace tallyhawk
