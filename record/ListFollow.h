#pragma once
// config.cfg followed while the recorder runs: read at the start, and again whenever its size or
// time of last change moves, so an entry added gets a session and one removed ends its stretch.
#include <string>
#include <vector>

#include "files/FileStamp.h"
#include "model/Controls.h"
#include "program/ProgramState.h"

namespace tallyhawk {

struct ListChange {
    bool Changed = false;
    std::vector<int> Added;  // entries new to the list, by index
};

class ListWatch {
  public:
    // The list and a session per entry, none shown; false with problem when config.cfg cannot
    // be read. Nothing is written to it: the recorder never makes or sets aside the user's list.
    bool Load(ProgramState& state, std::string& problem);
    // After a change on disk: an entry whose host:port is gone ends its stretch (a gap "removed
    // from the list") and goes; one kept keeps its session and takes its new name; a new one is
    // added with a session of its own. A file that cannot be read leaves the list as it was.
    ListChange Follow(ProgramState& state, Controls& out, std::string& problem);

  private:
    FileStamp stamp_;
};

}  // namespace tallyhawk
