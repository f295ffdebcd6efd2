#pragma once
// What the program's logic needs of the window: its controls and each feature's own asks. The
// window implements it; tests use a fake.
#include "actions/ActionsView.h"

namespace tallyhawk {

class View : public ActionsView {};

}  // namespace tallyhawk
